/*
 * Raises a label's cost by its justification, or by a stepped factor for how little of its area's
 * width the text fills.
 */
#include "positions/area/score_raises.h"

#include <array>

#include "engine/records/corner_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/position_accessors.h"
#include "support/numeric.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// Text that takes at most this share of its area's width costs so many times as much.
struct WidthRaise {
  double share;
  double factor;
};
// The shares must ascend, since the first entry that is not exceeded wins.
constexpr std::array<WidthRaise, 7> c_widthRaises{
    {{0.1, 5.0}, {0.25, 4.0}, {0.375, 3.0}, {0.5, 2.0}, {0.625, 1.5}, {0.75, 1.25}, {0.875, 1.125}}};

constexpr int32_t c_flushLeftDivisor = 10;
constexpr int32_t c_flushRightDivisor = 5;

}  // namespace

int32_t RaiseScoreByJustification(int justification, int32_t score) {
  const int justId = JustIdOf(justification);
  if (justId == c_justifyCentre) return SaturateScore(score);
  // A score of 200 becomes 220 flush left and 240 otherwise. Integer division adds nothing to a
  // score below the divisor.
  return SaturatingAdd(score, score / (justId == c_justifyLeft ? c_flushLeftDivisor : c_flushRightDivisor));
}

int32_t RaiseScoreByWidthRatio(int32_t score, double boxWidth, double areaWidth) {
  const double share = boxWidth / areaWidth;
  for (const WidthRaise& raise : c_widthRaises) {
    // A box of 30 in an area of 100 passes 0.25 and stops at 0.375, so its score is tripled.
    if (share <= raise.share) return SaturateScore(TruncateToInt(score * raise.factor));
  }
  return score;
}

int32_t RaiseScoreOfSpreadText(const Eng& eng, int ilab, int32_t score) {
  if (!iprm_rb_lab_stretch_chr_spc(eng, ilab)) return score;
  // The text width comes from the shared search box, not from `ilab`, so the box must be this
  // label's.
  return RaiseScoreByWidthRatio(score, EnvelopeWidth(eng.corners().g_searchBox),
                                FeatureWidth(eng, LabelFeatureIndex(eng, ilab)));
}

}  // namespace pondra
