#include "placement/stages/fallback_classes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/engine_objects.h"
#include "engine/run/run_state.h"
#include "engine/run/working_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_store.h"
#include "geometry/path/offset.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/area_feature_impl.h"
#include "model/features/area/area_pieces.h"
#include "model/features/feature_tables.h"
#include "model/features/placement_table.h"
#include "model/labels/raw_label.h"
#include "model/style/label_class.h"
#include "model/style/placement_properties.h"
#include "model/style/symbol_properties.h"
#include "raster/features/feature_raster.h"
#include "raster/features/feature_raster_state.h"

namespace pondra {
namespace {

/// In raster cells.
constexpr double c_minBandHalfWidth = 1.0;

/// An area without a label is only accepted as an obstacle.
constexpr int32_t c_bandWeight = 1;

/// Placement types have the codes of their kinds.
PlacementKind KindOfClass(const LabelClass& labelClass) {
  return static_cast<PlacementKind>(labelClass.properties()->placementType);
}

/// The outline of a line's symbol, or of a thin band along it when the label's offset does not count from the symbol.
Polyline BandAround(const Feature& line, const LabelPlacementProperties& properties, Shortcuts shortcuts) {
  Polyline thereAndBack;
  AppendPathOutlineToPolyline(thereAndBack, line.geometry());
  const double halfWidth = properties.offset.mode == OffsetMode::FromSymbolEdge ? line.symbol()->GetRadius() : 0.0;
  return OffsetRing(thereAndBack, std::max(halfWidth, c_minBandHalfWidth), shortcuts);
}

/// Adds the last piece that the map leaves of `outline` to the run, and returns its number; 0 when there is none. The
/// host's table does not get it, or the next run would find it as an obstacle.
int AddAreaToRun(Eng& eng, Polyline outline) {
  AreaSymbol* const symbol = AddEngineObject(eng, std::make_unique<AreaSymbol>(0.0));
  symbol->SetInteriorWeight(c_bandWeight);
  AreaFeatureImpl whole(symbol);
  whole.AddRing(0).outerRing = std::move(outline);
  const std::vector<AreaFeature*> pieces = MakeAreaPieces(eng, whole, LabelledPieces::LargestOnly);
  if (pieces.empty()) return 0;

  AreaFeature& area = *pieces.back();
  area.StoreCentroid(area.Centroid());
  eng.featureTables().m_placementFtrTable->AddFeature(area);
  LoadFeatureIntoArrays(eng, area);
  return area.number();
}

void MoveLabelToFeature(Eng& eng, int ilab, int iftr) {
  RawLabel& label = LabelObject(eng, ilab);
  Feature& feature = FeatureObject(eng, iftr);
  SetupMapExtent(eng, iftr);
  // A label that returns to its line is still in that line's list.
  if (feature.IndexOfLabel(&label) == 0) feature.AddLabel(&label);
  label.SetFeature(&feature);
  eng.labelStore().LabelIndexColumns[ilab].iftr = iftr;
}

void ChangeClass(RawLabel& label, LabelClass& labelClass) {
  label.SetLabelClass(&labelClass);
  label.alignmentCode = 0;
}

}  // namespace

void ConvertLineLabelToAreaLabel(Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  LabelClass* const fallback = label.labelClass()->fallback().get();
  if (!fallback || !IsAreaKind(KindOfClass(*fallback))) return;

  const int line = LabelFeatureIndex(eng, ilab);
  const int area = AddAreaToRun(eng, BandAround(FeatureObject(eng, line), *label.properties(), RunShortcuts(eng)));
  if (area == 0) return;
  if (eng.featureStore().m_ftrRasterRefs[line] != 0) {
    DerasteriseFeature(eng, FeatureRasterMode::Erase, line, EraseRecord::None);
  }
  SwitchLabelToSecondaryClass(eng, *fallback, ilab, area);
}

LabelClass* LineFallbackClass(const Eng& eng, int ilab) {
  LabelClass* fallback = LabelObject(eng, ilab).labelClass()->fallback().get();
  while (fallback && !IsLineKind(KindOfClass(*fallback))) fallback = fallback->fallback().get();
  return fallback;
}

void SwitchLabelToSecondaryClass(Eng& eng, LabelClass& labelClass, int ilab, int iftr) {
  DerasteriseFeature(eng, FeatureRasterMode::Erase, iftr, EraseRecord::None);
  eng.featureRaster().erased.Reset();

  RawLabel& label = LabelObject(eng, ilab);
  if (label.labelClass() != &labelClass) {
    eng.runState().m_labelFlagsCached = false;
    ChangeClass(label, labelClass);
  }
  SetFeatureKind(eng, iftr, KindOfClass(labelClass));
  if (LabelFeatureIndex(eng, ilab) != iftr) MoveLabelToFeature(eng, ilab, iftr);
  ResetWorkingState(eng);
}

void RestoreHostLabelClasses(Eng& eng) {
  std::map<const LabelClass*, LabelClass*> hostClassOf;
  for (LabelClass* const hostClass : eng.objects().m_allLabelClasses) {
    for (const LabelClass* fallback = hostClass->fallback().get(); fallback; fallback = fallback->fallback().get()) {
      hostClassOf[fallback] = hostClass;
    }
  }
  for (const Feature* const feature : eng.featureTables().m_ftrTable->features()) {
    for (RawLabel* const label : feature->labels()) {
      if (const auto found = hostClassOf.find(label->labelClass()); found != hostClassOf.end()) {
        ChangeClass(*label, *found->second);
      }
    }
  }
}

}  // namespace pondra
