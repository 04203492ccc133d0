/*
 * Builds the trial positions of a point label one at a time. The constructor settles the offset
 * and the text forms for the generation in progress. `Append` then adds a position at the end of
 * the label's list, and `Orient`, `RecordOffset` and `KeepIfClear` work on that last position, so
 * a candidate must be finished before the next is appended.
 */
#include "positions/point/point_candidates.h"

#include "engine/records/current_label_state.h"
#include "engine/store/position_forms.h"
#include "geometry/angle.h"
#include "layout/label_work_record.h"
#include "layout/measures/label_size.h"
#include "model/style/placement_properties.h"
#include "positions/point/point_feature_grid.h"
#include "positions/point/position_classes.h"
#include "support/numeric.h"
#include "text/fitting/fit_scale.h"
#include "text/upright_text.h"

namespace pondra {
namespace {

/// The gap between the symbol and the current label in the generation that is in progress.
double GenerationOffset(Eng& eng) {
  LoadPositionOffset(eng, 0, 0);
  const CurrentLabelBlock& block = eng.currentLabel().block;
  switch (eng.generation().m_regenerationMode) {
    case RegenerationMode::PointFilter:
      return block.alternativeOffset;
    case RegenerationMode::Stepped:
      // With a minimum of 2 and an increment of 0.5 this is 2.5.
      return block.minOffset + block.offsetIncrement;
    default:
      return block.minOffset;
  }
}

std::vector<SplitForm> SplitFormsOf(Eng& eng, RawLabel& label) {
  std::vector<SplitForm> forms;
  if (label.IsPartMode()) {
    // Both ends of the range count: ids 1 to 3 give three forms, and a last id below the first
    // gives none.
    const SplitIdRange splits = BuildLabelSplits(label);
    for (int id = splits.first; id <= splits.last; ++id) forms.push_back({TextLines::Split, id});
    eng.generation().m_partMaskAll = 0;
    return forms;
  }
  // A label keeps its split character while its stacking waits for other strategies. Its text is then laid out on one
  // line in the split form too, and is placed as that line, as the other generators place it.
  const SplitSeparatorTest split = label.TestSplitSeparator();
  // Stacked text with a split gives the split form and then one line, or the split form alone when
  // the split is forced. Text without a split that is not forced gives one line.
  if (split.hasSplit) forms.push_back({label.stacked ? TextLines::Split : TextLines::One});
  if (!split.forced) forms.push_back({TextLines::One});
  return forms;
}

}  // namespace

// Members are initialised in the order in which the class declares them, so `m_label` and `m_eng`
// must be declared ahead of the members that are computed from them.
PointCandidates::PointCandidates(Eng& eng, int ilab)
    : m_eng(eng),
      m_ilab(ilab),
      m_label(LabelObject(eng, ilab)),
      m_site(eng, ilab),
      m_mode(eng.generation().m_regenerationMode),
      m_offset(GenerationOffset(eng)),
      m_forms(SplitFormsOf(eng, m_label)),
      m_canShrink(CanCompressOrReduceLabel(eng, ilab)) {}

PointCandidate PointCandidates::Append(SplitForm form, PositionIds ids) {
  AppendLabelTrialPosition(m_label);
  const int justification = form.lines == TextLines::Split ? ids.justification : c_justifyCentre;
  // Positions are numbered from 1, so the count after appending is the number of the new one.
  const PointCandidate candidate{m_ilab, m_label.PositionCount(), form.lines, justification, m_offset};
  SetPositionPartMasks(m_eng, m_ilab, candidate.ipos, form.splitId);
  SetPointPositionIds(m_eng, candidate, m_site, ids);
  LoadLabelWorkRecord(m_eng, m_ilab, OutlineCase::Placing, candidate.ipos);
  return candidate;
}

PointCandidate PointCandidates::AppendNumbered(SplitForm form, int zone, int number) {
  // The number serves twice, for the justification and as `psnId`, while the mode in `offId` keeps
  // apart the same number from different generations.
  return Append(form, {.zoneId = zone,
                       .radId = 1,
                       .justification = ClassifyPointPosition(m_eng, m_ilab, number),
                       .offId = static_cast<int>(m_mode),
                       .psnId = static_cast<double>(number)});
}

void PointCandidates::Orient(double angle, Point2D nudge) {
  const bool flip = m_label.properties()->keepUpright && !IsAngleUpright(m_eng, m_ilab, angle);
  // An angle of 200 that is not upright becomes 380 and wraps to 20.
  last().angle = static_cast<float>(WrapDouble(flip ? angle + c_halfTurnDegrees : angle, c_fullTurnDegrees));
  // The present `cnt` is handed over as the reference point, so the caller must have set it before
  // this.
  SetPositionFromReferencePoint(m_eng, m_ilab, m_label.PositionCount(), OutlineCase::Placing, last().cnt + nudge);
}

void PointCandidates::RecordOffset() {
  SetPositionFtrAnchor(m_eng, m_ilab, m_label.PositionCount(), m_label.LeadsToFeatureAt(m_offset));
  if (m_mode == RegenerationMode::Stepped) last().stepPct = static_cast<float>(m_eng.generation().m_positionPercent);
}

bool PointCandidates::KeepIfClear(int32_t geomScore) {
  const int ipos = m_label.PositionCount();
  // Stored ahead of the test, so that the reduction is already in place when the position is
  // checked.
  if (m_canShrink) StorePositionReduction(m_eng, m_ilab, ipos);
  if (!IsPositionClearOfPointFeatures(m_eng, m_ilab, LabelFeatureIndex(m_eng, m_ilab), ipos)) {
    // After this the candidate's `ipos` no longer stands for a position, and the next one appended
    // takes the number over.
    Drop();
    return false;
  }
  last().geomScore = geomScore;
  return true;
}

void SetPointPositionIds(Eng& eng, const PointCandidate& candidate, const PointSite& site, PositionIds ids) {
  const bool split = candidate.lines == TextLines::Split;
  // The caller's `splId`, `justification` and `shiftOvlChrsRqd` are replaced here. In part mode
  // each split therefore gets 1, and its own id lives on only in the part masks that `Append`
  // sets.
  ids.splId = split ? 1 : 0;
  ids.justification = split ? candidate.justification : c_justifyLeft;
  ids.shiftOvlChrsRqd = site.IsTurned();
  TrlPsn_SetIds(eng, candidate.ilab, candidate.ipos, ids);
}

}  // namespace pondra
