/*
 * Tries zones, sides, text forms and justifications along a line and keeps the candidates whose
 * curved text fits. Each candidate is put on its chord, laid out, checked against the line's ends,
 * and only then scored and stored. Scoring reads the curve fit and `g_maxCharTurn` from the
 * engine, so it has to follow that candidate's own layout. Ranking comes last, over all positions
 * of the label.
 */
#include "positions/line/curved/ranked_curves.h"

#include "engine/paths/working_paths.h"
#include "layout/layout_check_guard.h"
#include "model/features/feature.h"
#include "positions/line/curved/curve_ranking.h"
#include "positions/line/curved/curved_candidate.h"
#include "positions/line/percent_placement.h"

namespace pondra {
namespace {

/// One pass over a line for the label in its present form.
class RankedCurvePass {
 public:
  RankedCurvePass(Eng& eng, int ilab, OutlineCase mode, int sideChoice)
      : m_eng(eng),
        m_ilab(ilab),
        m_mode(mode),
        m_sides(ChooseOffsetSides(eng, ilab, SideOrder::ByFeature, sideChoice)),
        m_forms(LineTextForms(eng, ilab)) {}

  void GenerateRankedCurvedPositions() {
    const ZoneSweep sweep = PlanZoneSweep(m_eng, m_ilab);
    for (const LineZone& zone : sweep.zones) {
      GenerateInZone(zone,
                     [&](LineCandidate& candidate, int percent) { return FitsWithinLine(candidate, percent, sweep); });
    }
  }

  void GenerateRankedCurvedOverrunPositions() {
    for (const int middle : c_middlePercents) {
      GenerateInZone({.percents = {middle, middle}},
                     [&](LineCandidate& candidate, int percent) { return FitsOverrunning(candidate, percent); });
    }
  }

 private:
  /// Keeps the candidates for which `fits(candidate, percent)` holds, which lays them out.
  template <class Fits>
  void GenerateInZone(const LineZone& zone, Fits fits) {
    // Within a zone the sides are the outermost loop, and the later sort is stable, so of two
    // equal scores the one on the earlier side ranks first.
    for (const int side : m_sides) {
      for (const LineTextForm& form : m_forms) {
        for (const int justification : JustificationsOfSplit(m_eng, m_ilab, form.splId)) {
          for (const int percent : zone.percents) {
            PositionIds ids = CurvedPositionIds(zone.zoneId, percent, form.splId, justification);
            ids.offId = side;
            LineCandidate candidate(m_eng, m_ilab, ids);
            if (fits(candidate, percent)) ScoreAndKeep(candidate);
          }
        }
      }
    }
  }

  bool FitsWithinLine(LineCandidate& candidate, int percent, const ZoneSweep& sweep) {
    const LayoutCheck check = LayoutCheckOf(sweep);
    if (!PlaceOnChord(candidate, percent, LineOverrun::Forbidden, check)) return false;
    if (!LayOutCurvedText(m_eng, candidate, check)) return false;
    if (sweep.avoidsLineEnds && candidate.CoversLineEnd()) return false;

    const bool lineBends = LabelObject(m_eng, m_ilab).GetFeature()->geometry().count() >= c_leastPointsOfBend;
    // A line with so few points has no bend, so the measured turn is dropped before
    // `RoughnessScore` reads it. A leftover turn of 10 degrees would otherwise add 4 points (10 *
    // 10 / 22.5, cut to a whole number).
    if (!lineBends) m_eng.layout().g_maxCharTurn = 0.0;
    return !CurvedTextRunsPastLineEnd(m_eng, m_ilab, candidate, percent, LineOverrun::Forbidden);
  }

  // The overrun only decides whether the candidate stays; its amount does not enter the score. An
  // overrun of 0.0 passes too, since the test is whether the optional holds a value.
  bool FitsOverrunning(LineCandidate& candidate, int percent) {
    return PlaceOnChord(candidate, percent, LineOverrun::Allowed, LayoutCheck::On) &&
           LayOutOverrunningText(m_eng, m_ilab, candidate) &&
           !CurvedTextRunsPastLineEnd(m_eng, m_ilab, candidate, percent, LineOverrun::Allowed);
  }

  /// Centres the candidate on the chord of its text and turns it that way. False when the line has no room for that.
  bool PlaceOnChord(LineCandidate& candidate, int percent, LineOverrun overrun, LayoutCheck check) {
    // Without the check nothing else forgets the failure of the candidate before.
    m_eng.layout().g_geometryFailed = false;
    const LayoutCheckGuard guard(m_eng, check == LayoutCheck::On);
    PlaceOffsetChordAtPercent(m_eng, m_ilab, candidate.ipos(), m_mode, percent, overrun);
    if (m_eng.layout().g_geometryFailed) return false;
    // The turn comes before the layout because `TurnUpright` leaves the laid-out flag alone;
    // turning later would need `ForgetLayout`.
    candidate.TurnUpright(m_mode, ChordAngle(m_eng));
    return true;
  }

  void ScoreAndKeep(LineCandidate& candidate) {
    candidate.AnchorLeader();
    ScoreCurvedLinePosition(m_eng, m_ilab, candidate.ipos());
    candidate.StoreBounds();
    candidate.Keep();
  }

  Eng& m_eng;
  int m_ilab;
  OutlineCase m_mode;
  ScanRange m_sides;
  std::vector<LineTextForm> m_forms;
};

}  // namespace

void GenerateLineMethod9Positions(Eng& eng, int ilab, OutlineCase mode, int sideChoice, bool& recorded) {
  const bool enough = GenerateLinePositions(eng, ilab, WantedPositions::Two, recorded, [&](LineOverrun overrun) {
    // Built anew for each call, since the pass reads the text forms in its constructor and a
    // strategy may have changed them.
    RankedCurvePass pass(eng, ilab, mode, sideChoice);
    if (overrun == LineOverrun::Allowed) {
      pass.GenerateRankedCurvedOverrunPositions();
    } else {
      pass.GenerateRankedCurvedPositions();
    }
  });
  // Sorting renumbers the positions, so it waits until no candidate's `ipos` is in use. Scores of
  // 0, 30 and 65531 become ranks 0, 1 and 251.
  if (enough) RankPositionsBySortedScore(eng, ilab);
}

}  // namespace pondra
