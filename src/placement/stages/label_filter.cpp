#include "placement/stages/label_filter.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/run/callbacks.h"
#include "engine/run/change_tracking.h"
#include "engine/run/map_transforms.h"
#include "engine/run/process_timer.h"
#include "engine/run/run_state.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "features/shared_boundaries.h"
#include "geometry/path/polyline_measures.h"
#include "model/style/placement_properties.h"
#include "placement/label_marks.h"
#include "placement/label_pairs.h"
#include "placement/label_status.h"
#include "text/measure/alignment.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

// These two share their numbers with reasons of other stages.
constexpr EDelLabReason c_unusableGeometry{42};
constexpr EDelLabReason c_belowMinimumSize{31};

constexpr int c_deletionSlot = 1;
constexpr int c_boundarySlot = 2;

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

/// Whether a feature's geometry can carry no label, found once for all of its labels: the labels repeated along a long
/// line would each scan its vertices again, and nothing in this stage moves a vertex or changes a feature's kind. A
/// plain run asks for each label.
class UnusableFeatures {
 public:
  explicit UnusableFeatures(const Eng& eng) {
    if (!IsPlainRun(eng)) m_known.assign(static_cast<size_t>(FeatureCount(eng)) + 1, Answer::Unknown);
  }

  bool operator()(const Eng& eng, int iftr) {
    if (iftr < 0 || static_cast<size_t>(iftr) >= m_known.size()) return HasUnusableGeometry(eng, iftr);
    Answer& known = m_known[static_cast<size_t>(iftr)];
    if (known == Answer::Unknown) known = HasUnusableGeometry(eng, iftr) ? Answer::Unusable : Answer::Usable;
    return known == Answer::Unusable;
  }

 private:
  enum class Answer : int8_t { Unknown = 0, Usable = 1, Unusable = 2 };
  std::vector<Answer> m_known;  ///< By feature number; empty in a plain run.
};

std::optional<EDelLabReason> ReasonToDrop(Eng& eng, int ilab, UnusableFeatures& unusable) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  if (unusable(eng, iftr)) return c_unusableGeometry;
  SelectCurrentLabel(eng, ilab);
  const CurrentLabelBlock& font = eng.currentLabel().block;
  if (font.widthUnit * font.textHeight == 0.0) return EDelLabReason::ZeroFontSizeOrFeatureTooSmall;
  if (IsFeatureTooSmall(eng, ilab, iftr)) return c_belowMinimumSize;
  return std::nullopt;
}

void DeleteUnplaceableLabels(Eng& eng) {
  {
    const UntrackedPass pass(eng, c_deletionSlot);
    UnusableFeatures unusable(eng);
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
      if (!IsLabelActive(eng, ilab)) continue;
      CheckHalt(eng);
      if (const auto reason = ReasonToDrop(eng, ilab, unusable))
        DeleteLabel(eng, ilab, *reason, Derasterise::No, Refilter::No);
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
  SetAllLabelMarks(eng, 0);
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
