#include "positions/area/curved/slide_search.h"

#include <algorithm>

#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "model/features/area/area_queries.h"
#include "model/style/feature_symbols.h"
#include "positions/area/area_candidate.h"
#include "positions/area/curved/centre_line.h"
#include "positions/area/curved/curve_search.h"
#include "positions/area/inside/area_filters.h"
#include "raster/cost/position_cost.h"
#include "raster/features/raster_weights.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

/// Steps of the slide, in percent of the run. The fine one is for an area of two text heights at most.
constexpr int c_fineSlideStep = 5;
constexpr int c_coarseSlideStep = 10;
constexpr double c_flatAreaTextHeights = 2.0;

/// The search for cheaper ground takes steps so many times as long.
constexpr int c_cheaperStepFactor = 5;

/// Ground is cheaper when it costs less than the centred label divided by this, and no more than so many characters
/// would on the area itself.
constexpr int c_cheaperDivisor = 4;
constexpr int c_maxCoveredCharacters = 2;

enum class RunEnd { Left, Right };

/// What a slid label must stand on.
enum class Ground { Free, Cheaper };

class SlideSearch {
 public:
  SlideSearch(const CurveSearch& search, const CentredLabel& label)
      : m_eng(search.eng()), m_ilab(search.ilab()), m_iftr(search.iftr()), m_search(search), m_label(label) {}

  void SlideFrom(RunEnd end) const {
    const bool isFlat = c_flatAreaTextHeights * m_eng.currentLabel().block.textHeight >= FeatureHeight(m_eng, m_iftr);
    const int step = isFlat ? c_fineSlideStep : c_coarseSlideStep;
    for (int percent = 0; percent <= 100; percent += step) {
      if (TryPlace(end, percent, Ground::Free)) return;
    }
    for (int percent = 0; percent <= 100; percent += c_cheaperStepFactor * step)
      TryPlace(end, percent, Ground::Cheaper);
  }

 private:
  bool TryPlace(RunEnd end, int percent, Ground ground) const {
    const CentreLineFit fit = SlidFit(end, percent);
    const bool isSplit = m_label.variant != 0;
    if (ground == Ground::Free && !isSplit && !AreEndsOnFreeCells(fit.chord)) return false;

    const int justification = isSplit && end == RunEnd::Right ? c_justifyRight : c_justifyLeft;
    AreaCandidate candidate(m_eng, m_ilab, CentreLineIds(CurveZone::Level, m_label.variant, justification));
    if (!m_search.LayOut(candidate, fit) || !HoldsOnToArea(fit.chord)) return false;
    if (!(ground == Ground::Free ? CoversNothing(candidate.ipos()) : CoversLittle(candidate.ipos()))) return false;

    candidate.SetAreaScore(RasterScorePositionByShape(m_eng, m_ilab, candidate.ipos()));
    candidate.StoreBounds();
    candidate.Keep();
    return true;
  }

  /// The label with its end on that side `percent` of the run inwards from the run's end.
  CentreLineFit SlidFit(RunEnd end, int percent) const {
    const Polyline& run = WorkingPath(m_eng, c_centreLineSlot);
    const double shift = (run.Last().x - run.First().x) * percent / 100.0;
    CentreLineFit fit = m_label.fit;
    Segment& chord = fit.chord;
    const double span = chord.end.x - chord.start.x;
    if (end == RunEnd::Left) {
      chord.start.x = run.First().x + shift;
      chord.end.x = chord.start.x + span;
    } else {
      chord.end.x = run.Last().x - shift;
      chord.start.x = chord.end.x - span;
    }
    return fit;
  }

  bool AreEndsOnFreeCells(const Segment& chord) const {
    const WholeMapScope wholeMap(m_eng, m_iftr);
    const auto isFree = [&](Point2D point) {
      return RasterCellWeight(m_eng, WorldToRasterCol(m_eng, point.x), WorldToRasterRow(m_eng, point.y)) <= 0;
    };
    return isFree(chord.start) && isFree(chord.end);
  }

  bool HoldsOnToArea(const Segment& chord) const {
    return (IsInEnvelopeAndArea(m_eng, m_iftr, chord.start) || IsInEnvelopeAndArea(m_eng, m_iftr, chord.end)) &&
           LabelEdgeCrossesAreaGrid(m_eng, m_ilab, chord.end) &&
           IsLabelWithinOverrun(m_eng, m_ilab, m_search.overrunDistance());
  }

  bool CoversNothing(int ipos) const {
    return FeatureCostOnMap(m_eng, m_ilab, ipos, ScoreMode::FeaturesUncached, FeatureWeights::Actual) == 0;
  }

  bool CoversLittle(int ipos) const {
    const auto cost = [&](FeatureWeights weights) {
      return FeatureCostOnMap(m_eng, m_ilab, ipos, ScoreMode::Full, weights);
    };
    if (cost(FeatureWeights::Unit) >= m_label.featureCost / c_cheaperDivisor) return false;
    const int32_t actualCost = cost(FeatureWeights::Actual);
    return actualCost <= SaturatingMul(c_maxCoveredCharacters, CostOfCharacterOnArea());
  }

  /// By the cells of the local grid that one character takes.
  int32_t CostOfCharacterOnArea() const {
    const CurrentLabelBlock& block = m_eng.currentLabel().block;
    const RasterWindow& window = m_eng.rasterWindow();
    const int32_t numCells = SaturatingMul(RoundHalfAway(block.widthUnit / window.cellWidth),
                                           RoundHalfAway(block.textHeight / window.cellHeight));
    const bool weightsCount = CurrentProcess(m_eng) != ProcessNumber::None;
    return SaturatingMul(weightsCount ? GetFeatureInteriorWeight(m_eng, m_iftr) : 1, numCells);
  }

  Eng& m_eng;
  int m_ilab;
  int m_iftr;
  const CurveSearch& m_search;
  const CentredLabel& m_label;
};

}  // namespace

void AppendSlidPositions(const CurveSearch& search, const CentredLabel& label) {
  if (GetFeatureInteriorWeight(search.eng(), search.iftr()) == 0) return;

  // Stacked lines that must be flush on one side start from that side only.
  const auto isFlush = [&](int side) { return label.variant != 0 && label.justification == side; };
  const SlideSearch slide(search, label);
  if (!isFlush(c_justifyRight)) slide.SlideFrom(RunEnd::Left);
  if (!isFlush(c_justifyLeft)) slide.SlideFrom(RunEnd::Right);
}

}  // namespace pondra
