/*
 * Runs through the combinations of zone, side, form, place and justification, and passes each to
 * the caller's function as a trial. The line is restored first, then the zones and forms are fixed
 * once for the whole pass. The guards stay open until the last trial is done.
 */
#include "positions/line/straight/straight_sweep.h"

#include <vector>

#include "layout/shape_cache.h"
#include "positions/line/line_frame.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

using CandidateMaker = std::function<void(const StraightTrial&)>;

/// Completes `trial` with each place of a zone and each justification.
void SweepZone(const Eng& eng, int ilab, StraightTrial trial, ScanRange percents, JustificationOrder order,
               const CandidateMaker& makeCandidate) {
  // Where the method chooses the justification itself, the range is that of split 0, whatever the
  // form.
  const int split = order == JustificationOrder::None ? 0 : trial.form.splitNumber;
  const ScanRange justifications = JustificationsOfSplit(eng, ilab, split);
  const bool placeByPlace = order == JustificationOrder::PlaceByPlace;
  for (const int outer : placeByPlace ? percents : justifications) {
    for (const int inner : placeByPlace ? justifications : percents) {
      // With places 20 and 50 and justifications 1 and 2, place by place gives 20/1, 20/2, 50/1,
      // 50/2; otherwise 20/1, 50/1, 20/2, 50/2.
      trial.percent = placeByPlace ? outer : inner;
      trial.justification = placeByPlace ? inner : outer;
      makeCandidate(trial);
    }
  }
}

}  // namespace

PositionIds StraightTrial::Ids() const {
  PositionIds ids = MeasuringIds();
  ids.splId = form.splId;
  // Without this, one unsplit text would get different ids for each justification.
  if (form.splId == c_unsplit) ids.justification = c_justifyLeft;
  return ids;
}

PositionIds StraightTrial::MeasuringIds() const {
  return {.zoneId = zoneId,
          .splId = form.splitNumber,
          .justification = justification,
          .offId = side,
          .psnId = static_cast<double>(percent)};
}

void SweepStraightTrials(Eng& eng, int ilab, ScanRange sides, JustificationOrder order,
                         const CandidateMaker& makeCandidate) {
  RestoreLineAfterGraticule(eng, ilab);
  // Trials refer to this object without copying it, so `makeCandidate` must not keep a trial
  // beyond this call.
  const ZoneSweep sweep = PlanZoneSweep(eng, ilab);
  const std::vector<LineTextForm> forms = LineTextForms(eng, ilab);
  const LabelWorkTableGuard shapeCache(eng, ilab);
  // Each candidate is laid out at the size of the sweep, which measures the label again as it was measured before.
  const KeptLabelMeasuresScope keptMeasures(eng, ilab);
  for (const LineZone& zone : sweep.zones) {
    for (const int side : sides) {
      for (const LineTextForm& form : forms) {
        const StraightTrial trial{.sweep = sweep, .zoneId = zone.zoneId, .side = side, .form = form};
        SweepZone(eng, ilab, trial, zone.percents, order, makeCandidate);
      }
    }
  }
}

}  // namespace pondra
