/*
 * Collects the features of a run into one sequence and gives them and their labels their numbers
 * in the engine's arrays. The constructor takes over the lists of the input table, or lets a
 * RouteMap join the lines, and LoadFeatures then fills the arrays in that sequence.
 * AddLineFeatureToTable appends a line to the run later. It has to extend the table and the arrays
 * by the same step, so that a number means the same feature in both.
 */
#include "model/features/placement_table.h"

#include "engine/engine_objects.h"
#include "engine/labels/label_status.h"
#include "engine/run/callbacks.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_registration.h"
#include "engine/store/label_store.h"
#include "features/network/route_map.h"
#include "model/features/area/area_feature.h"
#include "model/features/feature_tables.h"
#include "model/features/line_feature.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"

namespace pondra {
namespace {

constexpr double c_wholePercent = 100.0;

/// Placement types and feature types have the codes of their kinds.
PlacementKind KindAtLoading(const Feature& feature) {
  // The first label's placement type outranks the feature's own: an area whose first label has
  // line properties is loaded with the line kind.
  const RawLabel* label = feature.GetLabel(0);
  const LabelPlacementProperties* properties = label ? label->properties() : nullptr;
  return properties ? static_cast<PlacementKind>(properties->GetPlacementType())
                    : static_cast<PlacementKind>(feature.type());
}

/// Numbers the labels of `copy`, which stand in the same order as those of `source`.
void RegisterCopiedLabels(Eng& eng, const Feature& copy, const Feature& source) {
  for (int index = 0; index < copy.GetNumLabels(); ++index) {
    const int model = source.GetLabel(index)->ilab;
    // The entry is made for the next number before AddLabelSlot takes that number: with 7 labels
    // so far, the first copy becomes label 8.
    SetLabelListEntry(eng.labelStore().labelList, LabelCount(eng) + 1, copy.GetLabel(index));
    const int ilab = AddLabelSlot(eng, GetLabelCharRange(eng, model), copy.number());
    if (IsLabelInactive(eng, model)) SetLabelDelCode(eng, ilab, Lab_DelCode(eng, model));
  }
}

bool CutsIntoSegment(double percent) { return percent > 0.0 && percent < c_wholePercent; }

void ShortenEndSegments(Path& path, double startPercent, double endPercent) {
  const int count = path.count();
  const bool cutsPassEachOther = count == 2 && startPercent + endPercent > c_wholePercent;
  if (count < 2 || cutsPassEachOther) return;
  // Both points are worked out before either is set, since with two vertices they lie on the same
  // segment. Cutting 20 and 30 percent from (0,0)-(10,0) gives x = 2 and x = 7; moving the start
  // first would put the end at 7.6.
  const Point2D start = path.PointAtPercentBetween(1, 2, startPercent);
  const Point2D end = path.PointAtPercentBetween(count - 1, count, c_wholePercent - endPercent);
  if (CutsIntoSegment(startPercent)) path.SetVertex(0, start);
  if (CutsIntoSegment(endPercent)) path.SetVertex(count - 1, end);
}

void CutToPart(Path& path, const LinePart& part) {
  // The percentages count on the end segments of the range that is left, so the range is cut
  // first. Vertices 2 to 4 become KeepRange(1, 4).
  if (part.firstVertex != 0 && part.lastVertex != 0 && path.count() > 2) {
    path.KeepRange(part.firstVertex - 1, part.lastVertex);
  }
  ShortenEndSegments(path, part.startPercent, part.endPercent);
}

}  // namespace

PlacementFtrTable::PlacementFtrTable(Eng& eng, NodeBranchGraph& graph, const FtrTable& input, bool connect,
                                     int32_t labellingMode)
    : FtrTable(eng, TableRole::Placement) {
  m_pointList.CopyFrom(input.pointList());
  m_areaList.CopyFrom(input.areaList());
  if (connect) {
    auto routeMap = std::make_unique<RouteMap>(eng, labellingMode);
    routeMap->BuildConnectivity(input.lineList(), graph);
    m_lineList = std::move(routeMap);
  } else {
    m_lineList->CopyFrom(input.lineList());
  }
  m_numVertices = input.numVertices();

  // Gathered only now, when the line list is final.
  for (const FtrList* list : lists()) m_features.insert(m_features.end(), list->begin(), list->end());
  for (Feature* feature : m_features) {
    for (RawLabel* label : feature->labels()) label->SetFeature(feature);
    if (AreaFeature* area = AsArea(*feature)) area->ResetPlacementData();
  }
}

void PlacementFtrTable::LoadFeatures() {
  for (Feature* feature : m_features) LoadFeatureIntoArrays(engine(), *feature);
}

void LoadFeatureIntoArrays(Eng& eng, Feature& feature) {
  CheckHalt(eng);
  feature.SetNumber(AddFeatureSlot(eng, KindAtLoading(feature)));
  RegisterFeatureLabels(eng, feature, feature.number());
}

int AddLineFeatureToTable(Eng& eng, int iftr, LabelCopies labels, const LinePart& part) {
  const LineFeature* source = AsLine(FeatureObject(eng, iftr));
  if (!source) return 0;
  LineFeature& copy = *AddEngineObject(eng, std::make_unique<LineFeature>(*source));
  if (labels == LabelCopies::Without) copy.ClearLabels();

  // Not clipped again: the table must grow by exactly one feature, as the arrays do.
  eng.featureTables().m_placementFtrTable->AddFeatureWhole(copy);
  // The kind comes from the slot of the source, because KindAtLoading would fall back to the
  // feature type for a copy without labels.
  AddFeatureSlot(eng, FeatureKind(eng, iftr));
  RegisterCopiedLabels(eng, copy, *source);
  CutToPart(copy.geometry(), part);
  return copy.number();
}

}  // namespace pondra
