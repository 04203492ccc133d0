#include "positions/line/curved/curved_positions.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "positions/line/curved/curved_candidate.h"
#include "positions/line/curved/shape_score.h"
#include "positions/line/line_frame.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

constexpr int c_stretchedOverrunWeight = 20;

/// What it costs spread text to leave a share of its line unused, in percent: each percent up to `upTo` costs `rate`.
struct CostBand {
  int upTo;
  int rate;
};
constexpr std::array<CostBand, 3> c_unusedLineCosts = {{{10, 2}, {20, 3}, {40, 5}}};

/// The text reaches equally far to both sides, so twice its distance from the middle stays empty.
int OffCentreScore(int percent) {
  const int unused = std::abs(100 - 2 * percent);
  int score = 0;
  int from = 0;
  for (const CostBand& band : c_unusedLineCosts) {
    score += band.rate * (std::clamp(unused, from, band.upTo) - from);
    from = band.upTo;
  }
  return score;
}

/// The text must fit both as it falls and with its characters shifted apart, which makes it longer.
bool FitsOnLine(Eng& eng, int ilab, LineCandidate& candidate, int percent, const ZoneSweep& sweep) {
  const auto fitsAsShifted = [&](bool shifted) {
    candidate.position().shiftOvlChrsRqd = shifted;
    return LayOutCurvedText(eng, candidate, LayoutCheckOf(sweep));
  };
  const auto coversEnd = [&] { return sweep.avoidsLineEnds && candidate.CoversLineEnd(); };

  if (!fitsAsShifted(false) || CurvedTextRunsPastLineEnd(eng, ilab, candidate, percent, LineOverrun::Forbidden))
    return false;
  return !coversEnd() && fitsAsShifted(true) && !coversEnd();
}

void GenerateCurvedZonePositions(Eng& eng, int ilab) {
  const ZoneSweep sweep = PlanZoneSweep(eng, ilab);
  const std::vector<LineTextForm> forms = LineTextForms(eng, ilab);
  for (const LineZone& zone : sweep.zones) {
    for (const LineTextForm& form : forms) {
      for (const int justification : JustificationsOfSplit(eng, ilab, form.splId)) {
        for (const int percent : zone.percents) {
          LineCandidate candidate(eng, ilab, CurvedPositionIds(zone.zoneId, percent, form.splId, justification));
          if (!FitsOnLine(eng, ilab, candidate, percent, sweep)) continue;
          MeasureCharacterRunDeviation(eng, ilab, candidate.ipos());
          candidate.StoreBounds();
          candidate.Keep();
        }
      }
    }
  }
}

/// Makes a candidate for each place near the middle and each form of the text, and keeps those that
/// `fitAndScore(candidate, percent)` accepts. `split` is the field of the form that becomes the `splId`.
template <class FitAndScore>
void GenerateMiddlePositions(Eng& eng, int ilab, int LineTextForm::*split, FitAndScore fitAndScore) {
  const std::vector<LineTextForm> forms = LineTextForms(eng, ilab);
  for (const int percent : c_middlePercents) {
    for (const LineTextForm& form : forms) {
      for (const int justification : JustificationsOfSplit(eng, ilab, form.*split)) {
        LineCandidate candidate(eng, ilab, CurvedPositionIds(c_unzonedLineZone, percent, form.*split, justification));
        if (!fitAndScore(candidate, percent)) continue;
        candidate.StoreBounds();
        candidate.Keep();
      }
    }
  }
}

void GenerateCurvedOverrunPositions(Eng& eng, int ilab) {
  GenerateMiddlePositions(eng, ilab, &LineTextForm::splId, [&](LineCandidate& candidate, int percent) {
    const std::optional<double> overrun = LayOutOverrunningText(eng, ilab, candidate);
    if (!overrun || CurvedTextRunsPastLineEnd(eng, ilab, candidate, percent, LineOverrun::Allowed)) return false;
    MeasureCharacterRunDeviation(eng, ilab, candidate.ipos(), *overrun);
    return true;
  });
}

// Spread text is tried on two lines without waiting for the stacking strategy.

void GenerateStretchedCurvedPositions(Eng& eng, int ilab) {
  GenerateMiddlePositions(eng, ilab, &LineTextForm::splitNumber, [&](LineCandidate& candidate, int percent) {
    if (!LayOutCurvedText(eng, candidate, LayoutCheck::On)) return false;
    ScoreStretchedCurvedPosition(eng, ilab, percent, candidate.ipos(), 0.0);
    return true;
  });
}

void GenerateStretchedOverrunPositions(Eng& eng, int ilab) {
  GenerateMiddlePositions(eng, ilab, &LineTextForm::splitNumber, [&](LineCandidate& candidate, int percent) {
    const std::optional<double> overrun = LayOutOverrunningText(eng, ilab, candidate);
    if (overrun) ScoreStretchedCurvedPosition(eng, ilab, percent, candidate.ipos(), *overrun);
    return overrun.has_value();
  });
}

}  // namespace

void GenerateLineMethod3Positions(Eng& eng, int ilab, bool& recorded) {
  const bool spreads = iprm_rb_lab_stretch_chr_spc(eng, ilab);
  const auto generateWithin = spreads ? GenerateStretchedCurvedPositions : GenerateCurvedZonePositions;
  const auto generateOverrunning = spreads ? GenerateStretchedOverrunPositions : GenerateCurvedOverrunPositions;
  GenerateLinePositions(eng, ilab, WantedPositions::Two, recorded, [&](LineOverrun overrun) {
    (overrun == LineOverrun::Allowed ? generateOverrunning : generateWithin)(eng, ilab);
  });
}

void ScoreStretchedCurvedPosition(Eng& eng, int ilab, int percent, int ipos, double overrun) {
  PositionAt(eng, ilab, ipos).geomScore =
      OffCentreScore(percent) + OverrunScore(eng, overrun, c_stretchedOverrunWeight);
}

}  // namespace pondra
