/*
 * Runs two passes over the labels. The first deletes each active label whose feature or font rules
 * it out; the second looks at those still active and, if one is to follow its area's boundary, has
 * pairs made for shared boundaries and deletes the labels they replace. The label marks carry the
 * choice of replaced labels from the pairing to the deletion, and each pass reports its changes in
 * a slot of its own.
 */
#include "placement/stages/label_filter.h"

#include <cmath>
#include <optional>

#include "engine/labels/label_marks.h"
#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status.h"
#include "engine/run/callbacks.h"
#include "engine/run/change_tracking.h"
#include "engine/run/map_transforms.h"
#include "engine/run/process_timer.h"
#include "engine/run/run_state.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/unusable_geometry.h"
#include "engine/store/label_parameters.h"
#include "features/shared_boundaries.h"
#include "geometry/path/polyline_measures.h"
#include "model/features/feature_tables.h"
#include "model/style/placement_properties.h"
#include "text/measure/alignment.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

// These two share their numbers with reasons of other stages.
constexpr EDelLabReason c_unusableGeometry{42};
constexpr EDelLabReason c_belowMinimumSize{31};

// A moving pass that looks only near changes reads its own slot and the one before, so one with
// slot 2 would see both of these.
constexpr int c_deletionSlot = 1;
constexpr int c_boundarySlot = 2;

// The sign of a hole's area depends on the direction of its ring, so the absolute value is taken:
// holes of -10 and 5 take 15 off.
double AreaWithoutHoles(const Feature& feature) {
  double area = feature.geometry().Area();
  for (const Polyline& hole : feature.holes()) area -= std::abs(PolylineSignedArea(hole));
  return area;
}

bool IsFeatureTooSmall(const Eng& eng, int ilab, int iftr) {
  const double minimum = rprm_rb_ftr_min_len_lab(eng, iftr);
  if (minimum == 0.0) return false;
  const Feature& feature = FeatureObject(eng, iftr);
  if (Lab_Properties(eng, ilab)->minFeatureLengthFlag == FeatureMeasure::Length) {
    return feature.geometry().Length() < minimum;
  }
  // The minimum was brought to raster units as a length, and an area scales twice.
  return AreaWithoutHoles(feature) < eng.transforms().m_toRaster.MapLength(minimum);
}

std::optional<EDelLabReason> ReasonToDrop(Eng& eng, int ilab, UnusableGeometryTest& isUnusable) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  if (isUnusable(eng, iftr)) return c_unusableGeometry;
  // The font block below is that of the current label, so the label has to be selected before it
  // is read.
  SelectCurrentLabel(eng, ilab);
  const CurrentLabelBlock& font = eng.currentLabel().block;
  if (font.widthUnit * font.textHeight == 0.0) return EDelLabReason::ZeroFontSizeOrFeatureTooSmall;
  if (IsFeatureTooSmall(eng, ilab, iftr)) return c_belowMinimumSize;
  return std::nullopt;
}

void DeleteUnplaceableLabels(Eng& eng) {
  {
    // The inner block ends this pass before the whole map is marked as changed for its slot.
    const UntrackedPass pass(eng, c_deletionSlot);
    UnusableGeometryTest isUnusable(RunShortcuts(eng));
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
      if (!IsLabelActive(eng, ilab)) continue;
      CheckHalt(eng);
      if (const auto reason = ReasonToDrop(eng, ilab, isUnusable)) {
        DeleteLabel(eng, ilab, *reason, Derasterise::No, Refilter::No);
      }
    }
  }
  // Labels are gone from anywhere on the map.
  MarkPassChangedEverywhere(eng, c_deletionSlot);
}

/// Whether some label is to go along the boundary of its area.
bool AnyActiveAreaLabelWithAlg7(const Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelActive(eng, ilab) && LabelFeatureKind(eng, ilab) == PlacementKind::Area &&
        LabelAlgOrDefault(eng, ilab) == c_alignAlongBoundary) {
      return true;
    }
  }
  return false;
}

void ReplaceBoundaryLabelsByPairs(Eng& eng) {
  const int numUnpaired = LabelCount(eng);
  // Cleared because the last loop deletes whatever is marked, and old marks would take unrelated
  // labels with them.
  SetAllLabelMarks(eng, 0);
  // New labels get numbers after the existing ones: with 40 labels, pairs start at 41. If the
  // count is still 40 afterwards, both bounds go back to 0.
  SetPairedLabelFirst(eng, numUnpaired + 1);
  if (AnyActiveAreaLabelWithAlg7(eng)) {
    {
      const UntrackedPass pass(eng, c_boundarySlot);
      LabelSharedAreaBoundaries(eng);
    }
    if (!IsEngineErrorSet(eng)) MarkPassChangedEverywhere(eng, c_boundarySlot);
    SetEngineErrorCode(eng, 0);  // After a failure the run goes on with the pairs that were made.
  }
  if (LabelCount(eng) <= numUnpaired) {
    SetPairedLabelFirst(eng, 0);
    SetPairedLabelLast(eng, 0);
  }
  // Stops at the old count, so the new pairs are not looked at.
  for (int ilab = 1; ilab <= numUnpaired; ++ilab) {
    if (IsLabelMarked(eng, ilab)) DeleteLabelChain(eng, ilab, EDelLabReason::ReplacedByBoundaryLabels);
  }
}

}  // namespace

void FILTER_LABELS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::FilterLabels, "FILTER_LABELS");
  if (IsEngineErrorSet(eng) || LabelCount(eng) == 0) return;
  OpenStage(eng);
  DeleteUnplaceableLabels(eng);
  ReplaceBoundaryLabelsByPairs(eng);
}

}  // namespace pondra
