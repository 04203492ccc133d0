/*
 * Lays the text of street labels at higher abbreviation levels, either in appended copies of a
 * base position or in the existing positions themselves. Appended copies that cannot be laid are
 * dropped, while existing positions that fail are put back as they were. Both ways set the level
 * and word count first, then lay the words, and only then run the adjusters on the result.
 */
#include "positions/street/generate/abbreviated_positions.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/layout_check_guard.h"
#include "layout/words/part_angles.h"
#include "layout/words/word_measures.h"
#include "positions/street/adjust/by_bend.h"
#include "positions/street/adjust/by_overlap.h"
#include "positions/street/adjust/split_offsets.h"
#include "positions/street/generate/spacing_stretch.h"
#include "positions/street/generate/street_scores.h"
#include "positions/street/street_positions.h"
#include "positions/street/words/word_layout.h"
#include "raster/labels/label_raster_state.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {
namespace {

/// Gives position `ipos` abbreviation level `level`, and the word count of its text at that level: the words are laid
/// from the table of that text.
void SetAbbreviationLevel(Eng& eng, int ilab, int ipos, int level) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  position.shiftOvlChrsRqd = true;
  position.layout.Edit().abbId = static_cast<uint8_t>(level);
  UpdatePositionWordCount(eng, ilab, ipos);
}

/// Whether the copy that was just laid out, or is laid out now, keeps its words apart.
bool LaysAsCopy(Eng& eng, int ilab, int ipos) {
  // When the quality switch is off or the shift steps find no place, a single plain layout
  // decides: its geometry must succeed and its words must stay apart.
  if (eng.quality().lqlt_prt_1 && LayStreetLabelWithShiftSteps(eng, ilab, ipos, LabelFeatureIndex(eng, ilab))) {
    return true;
  }
  const LayoutCheckGuard check(eng);
  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
  return !eng.layout().g_geometryFailed && PartsSeparatedEnough(eng, ilab, ipos);
}

}  // namespace

void AddAbbreviatedStreetPositions(Eng& eng, int ilab, const TrialPosition& base) {
  if (base.splId >= c_splitInHalves) return;
  if (ilab >= 1) RebuildLabelWords(eng, ilab);

  RawLabel& label = LabelObject(eng, ilab);
  const StreetPass& pass = eng.streetPass();
  const int levels = std::min(eng.abbreviation().g_abbLevels.dictionary, c_maxStreetAbbreviationLevels);
  // A base at level 0 with two levels allowed gets copies at levels 1 and 2; a base already at the
  // top gets none. Each copy starts from the base again, so adjustments at one level do not carry
  // into the next.
  for (int level = base.layout->abbId; level < levels; ++level) {
    TrialPosition& copy = AppendLabelTrialPosition(label);
    copy = base;
    const int ipos = label.PositionCount();
    SetAbbreviationLevel(eng, ilab, ipos, level + 1);
    TrialPositionTextLayout& layout = copy.layout.Edit();
    layout.minorRpt = static_cast<uint8_t>(pass.g_variantIndex);
    layout.majorRpt = static_cast<uint8_t>(pass.g_baseCount);
    layout.rptl = static_cast<uint8_t>(pass.g_passTag);

    if (!LaysAsCopy(eng, ilab, ipos)) {
      // The copy is still the last position, so this removes just that one. The loop goes on,
      // because a later level may fit where this one did not.
      label.PopTrialPosition();
      continue;
    }
    AdjustPartsByCount(eng, ilab, ipos);
    AdjustPartsByOverlap(eng, ilab, ipos);
    StretchStreetCharSpacing(eng, ilab, ipos);
    PartAngleTable(eng, 0, ilab, ipos);
  }
}

bool RetryStreetPositionsAbbreviated(Eng& eng, int ilab) {
  bool changed = false;
  const int iftr = LabelFeatureIndex(eng, ilab);
  const int count = LabelPositionCount(eng, ilab);
  for (int ipos = 1; ipos <= count; ++ipos) {
    TrialPosition& position = PositionAt(eng, ilab, ipos);
    const int level = position.layout->abbId;
    if (ilab >= 1) RebuildLabelWords(eng, ilab);
    const int levels = std::min(eng.abbreviation().g_abbLevels.Highest(), c_maxStreetAbbreviationLevels);
    if (level >= levels || !position.IsValid()) continue;

    const TrialPosition saved = position;
    SetAbbreviationLevel(eng, ilab, ipos, level + 1);
    if (!LayStreetLabelWithShiftSteps(eng, ilab, ipos, iftr)) {
      // The attempt has already changed the level and word count, so the whole position is put
      // back. The rank must be set afterwards, or the restored copy would overwrite it.
      position = saved;
      position.geomRank = c_worstRank;
      continue;
    }
    changed = true;
    AdjustPartsByCount(eng, ilab, ipos);
    // Unlike the bases copied above, these positions may be split, so their outer pieces need this
    // step too.
    AdjustSplitPartOffsets(eng, ilab, ipos);
    AdjustPartsByOverlap(eng, ilab, ipos);
    StretchStreetCharSpacing(eng, ilab, ipos);
  }

  SetTopRankPositionCount(eng, ilab, -1);
  SetChosenPosition(eng, ilab, 1);
  eng.labelRaster().erased.Reset();  // The parts of the chosen position may have moved.
  ScoreStreetPositions(eng, ilab);
  return changed;
}

}  // namespace pondra
