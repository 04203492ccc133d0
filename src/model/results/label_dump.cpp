/*
 * Writes a result label as one line of text for diagnosis and holds the rule for what counts as
 * placed. That rule decides both the outcome word and whether a real extent is written, so the two
 * cannot disagree within a line.
 */
#include "model/results/label_dump.h"

#include <ostream>
#include <string_view>

#include "engine/store/label_store.h"
#include "geometry/writers.h"
#include "model/features/feature.h"
#include "model/labels/deletion_reasons.h"
#include "model/results/placed_label.h"
#include "model/style/placement_properties.h"
#include "support/log.h"

namespace pondra {
namespace {

std::string_view Outcome(const PlacedLabel& label) {
  // Tested before the status, so an unplaced label that must not be deleted reads "Placed" and
  // does not reach the Unplaced case.
  if (CountsAsPlaced(label)) return "Placed";
  switch (label.GetResultStatus()) {
    case ResultStatus::Excluded:
      return "Deleted";
    case ResultStatus::Unplaced:
      return "Unplaced";
    default:
      return "StreetConnected";
  }
}

}  // namespace

bool CountsAsPlaced(const PlacedLabel& label) {
  const ResultStatus status = label.GetResultStatus();
  return status == ResultStatus::Placed || (status == ResultStatus::Unplaced && label.properties()->neverDelete);
}

std::ostream& DumpLabel(std::ostream& out, PlacedLabel& label) {
  const Feature& feature = *label.GetFeature();
  const EDelLabReason code = Lab_DelCode(label.engine(), label.ilab);
  // A label that does not count as placed gets zeros. For the others GetBoundingBox recomputes the
  // stored bounds, which is why the label is not const.
  const Envelope extent = CountsAsPlaced(label) ? label.GetBoundingBox() : Envelope{};

  out << "ilab(" << label.ilab << "),\tiftr(" << feature.number() << "),\tlab(";
  StreamWideString(out, label.CurrentText()) << "),\t";
  out << Outcome(label) << '(' << static_cast<int32_t>(code) << ':' << DelReason(code) << ")\tftr(";
  WriteEnvelope(out, FeatureEnvelope(feature)) << ')';
  return out << "\tlab((" << extent.xmin << ',' << extent.ymin << "),(" << extent.xmax << ',' << extent.ymax << "))";
}

}  // namespace pondra
