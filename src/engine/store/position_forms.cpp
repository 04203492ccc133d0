/*
 * Loads a position's offset into the current label block, and expands a chosen split into the mask
 * of broken separators that a position keeps. SetPositionPartMasks looks the split up in
 * m_labelSplits, takes the breaks from the memo or works them out, and then updates both the
 * position and the generation's m_partMaskAll. WorkTableSlotOfPosition later reads back the split
 * number stored there.
 */
#include "engine/store/position_forms.h"
#include "engine/run/run_state.h"

#include <vector>

#include "engine/records/current_label_state.h"
#include "engine/records/generation_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/part_mask_memo.h"
#include "engine/store/position_accessors.h"
#include "model/labels/split_candidates.h"

namespace pondra {
namespace {

constexpr int c_numJustifications = 3;

/// A split counts the optional separators only; a position counts the forced ones too.
uint64_t PositionMaskOfSplit(const SplHelper& label, uint64_t optionalBreaks) {
  uint64_t mask = 0;
  int separator = 0;
  int optionalSeparator = 0;
  for (const SeparatorClass separatorClass : label.separatorClasses) {
    // An entry of class None uses up neither a separator number nor an optional bit.
    if (separatorClass == SeparatorClass::None) continue;
    // At a forced separator the right side is not evaluated, so optionalSeparator stands still.
    // With classes optional, forced, optional and only optional bit 1 set, separators 1 and 2 are
    // broken.
    const bool broken = separatorClass == SeparatorClass::Forced || (optionalBreaks & PartBit(optionalSeparator++));
    if (broken) mask |= PartBit(separator);
    ++separator;
  }
  return mask;
}

}  // namespace

int LoadPositionOffset(Eng& eng, int ilab, int ipos) {
  const GenerationState& generation = eng.generation();
  const double percent = ilab == 0 ? generation.m_positionPercent : PositionAt(eng, ilab, ipos).stepPct;

  CurrentLabelBlock& block = eng.currentLabel().block;
  // A percentage of 25 with an offsetRange of 8 gives the fraction 0.25 and the increment 2. The
  // range must already be that of this label.
  block.offsetFraction = percent * 0.01;
  block.offsetIncrement = block.offsetFraction * block.offsetRange;
  return ilab == 0 ? static_cast<int>(generation.m_regenerationMode) : PositionOffsetStep(eng, ilab, ipos);
}

void SetPositionPartMasks(Eng& eng, int ilab, int ipos, int splitId) {
  // A new memo for each call means that nothing is reused between calls; a caller with many
  // positions can pass its own.
  PartMaskMemo memo;
  SetPositionPartMasks(eng, ilab, ipos, splitId, memo);
}

void SetPositionPartMasks(Eng& eng, int ilab, int ipos, int splitId, PartMaskMemo& memo) {
  const RawLabel& label = LabelObject(eng, ilab);
  if (!label.IsPartMode()) return;

  // Measuring the label again at another size chooses its split afresh, so a split that a generation counted on when
  // it began may be gone by the time its positions are made.
  const std::vector<SplitRecord>& splits = eng.splitCandidates().m_labelSplits;
  if (splitId < 0 || splitId >= std::ssize(splits)) return;
  const SplitRecord& split = splits[static_cast<size_t>(splitId)];
  TrialPosition& position = label.Position(ipos);
  BitKey key;
  key.Add(ilab).Add(split.mask);
  const Shortcuts shortcuts = RunShortcuts(eng);
  const uint64_t* const kept = memo.Find(key, shortcuts);
  const uint64_t breaks = kept ? *kept : PositionMaskOfSplit(label, split.mask);
  // Keep takes over the key, so the key must not be used below this line.
  if (!kept) memo.Keep(std::move(key), breaks, shortcuts);
  position.spl = breaks;
  position.splVariant = static_cast<uint8_t>(splitId);
  TrlPsn_SetSplCount(eng, ilab, ipos, split.total);
  eng.generation().m_partMaskAll |= PartBit(splitId);
}

int WorkTableSlotOfPosition(const Eng& eng, int ilab, int ipos) {
  const RawLabel& label = LabelObject(eng, ilab);
  if (label.splitIndex == 0) return 1;
  const TrialPosition& position = label.Position(ipos);
  // Each split owns three slots in a row: for justId 1 to 3, variant 0 has slots 1 to 3, and
  // variant 2 with justId 1 has slot 7.
  if (label.splitIndex < 0) return position.splVariant * c_numJustifications + position.justId;
  // Here slot 1 is the unsplit shape, and the justifications of the split follow it, justId 1 in
  // slot 2.
  return position.splId == c_unsplit ? 1 : position.justId + 1;
}

bool CompareWordWidthEntries(const Eng& eng) {
  const LabelWorkRecord& record = eng.workRecord();
  return record[WorkX::FirstLineWidth] >= record[WorkX::LastLineWidth];
}

}  // namespace pondra
