/*
 * Writes a label's text, feature and trial positions to a stream as tab-separated text.
 * DumpLabelTrialBounds describes the label it is given, while WriteLabelPositionsReport uses that
 * label only to look up the registered one of the same number. Both return the caller's stream, so
 * that further output can be chained.
 */
#include "model/labels/label_trial_dump.h"

#include <ostream>
#include <string_view>

#include "engine/store/label_store.h"
#include "engine/store/log_writers.h"
#include "engine/store/position_dump.h"
#include "geometry/writers.h"
#include "model/features/feature.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "support/text16.h"

namespace pondra {
namespace {

std::string_view KindText(const RawLabel& label, const Feature& feature) {
  if (feature.type() == FeatureType::Area) {
    const bool onBoundary = AreaPlacementCode{label.properties()->placementCode} == AreaPlacementCode::Boundary;
    return onBoundary ? "Area(Boundary)" : "Area";
  }
  if (label.IsStreetLabel()) return "Street";
  return label.IsLineType() ? "Line" : "Point";
}

void DumpFeature(const Feature& feature, std::ostream& out) {
  out << "ftr:\t" << feature.number() << '\t';
  DumpPathCoords(out, feature.geometry()) << "\nftrBnds:\t";
  WriteEnvelope(out, FeatureEnvelope(feature)) << '\n';
  for (const Polyline& hole : feature.holes()) {
    out << "Hole\t";
    WritePointVector(out, hole.points()) << '\n';
  }
}

}  // namespace

std::ostream& DumpLabelTrialBounds(const RawLabel& label, std::ostream& out) {
  out << "ilab:" << label.ilab << "\ttext:'" << WideToAscii(label.OriginalText()) << "'\t'"
      << WideToAscii(label.CurrentText()) << "'\t";
  if (const Feature* feature = label.GetFeature()) {
    out << KindText(label, *feature) << '\t';
    DumpFeature(*feature, out);
  }
  const Envelope& box = label.TrlPsnsBnds;
  // The line is left open after a tab, so the caller can go on writing on it. Without a feature,
  // the bounds follow directly after the two texts.
  return out << "TrlPsnsBnds: <" << box.xmin << ",\t" << box.ymin << ",\t" << box.xmax << ",\t" << box.ymax << ">\t";
}

std::ostream& WriteLabelPositionsReport(const RawLabel& label, std::ostream& out) {
  // The label passed in may be a copy with positions of its own; the ones written are those of the
  // store's object, numbered from 1.
  const RawLabel& registered = LabelObject(label.engine(), label.ilab);
  out << "lpos1:1\tlpos2:" << registered.PositionCount() << "\tlstkp:1\n";
  for (int ipos = 1; ipos <= registered.PositionCount(); ++ipos) {
    out << ipos << '\t';
    WriteTrialPosition(out, registered.Position(ipos));
  }
  return out;
}

}  // namespace pondra
