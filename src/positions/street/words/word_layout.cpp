/*
 * Works out where the words of a street label start along its working path, and retries at other
 * shift steps until the built text keeps its spacing. LayStreetLabelWithShiftSteps drives this: an
 * attempt reloads the work record, rebuilds the paths, lays the words, builds the geometry and
 * only then tests the separation. LayStreetLabelWords picks the layout and, for a text that may
 * overrun, first tries it without overrun. The shift step travels through the step table in Eng
 * rather than as an argument, so the one-word layout depends on what the loop last wrote there.
 */
#include "positions/street/words/word_layout.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_step_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "layout/offset_paths.h"
#include "layout/path/street_paths.h"
#include "layout/words/word_measures.h"
#include "model/style/line_placement_properties.h"
#include "positions/common/part_distances.h"
#include "positions/street/street_positions.h"
#include "positions/street/words/recorded_build.h"
#include "positions/street/words/word_distances.h"
#include "positions/street/words/word_respacing.h"
#include "support/percent.h"
#include "text/fitting/label_predicates.h"
#include "text/line_directions.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// The shift steps that follow the caller's one when the text does not keep its word spaces.
constexpr int32_t c_mostShiftSteps = 10;

/// The first whole step moves the word by two of the shift maximum's parts of a width unit.
constexpr double c_stepsPerShift = 2.0;

double PathLength(const Eng& eng) { return eng.workingPaths().workingLabel.g_workPathLength; }

/// How far the shift step in force moves a single word, and the room that it keeps from a free end.
struct SingleWordShift {
  // Signed: a negative value moves the word towards the start of the path.
  double shift = 0.0;
  double extra = 0.0;
};

// Odd steps move towards the start and even ones towards the end, two units further with each
// pair: steps 1 and 2 give -2 and +2 units, steps 3 and 4 give -4 and +4. The extra room grows by
// one unit a step, so step 3 keeps 3 units. A zero maximum must return early, as it is the divisor
// of the unit.
SingleWordShift ShiftOfStep(const Eng& eng) {
  const StreetStepTable& table = eng.streetSteps().table;
  const int32_t maximum = table.Maximum(StreetStep::Shift);
  const int32_t step = table.ValueInForce(StreetStep::Shift);
  if (maximum == 0 || step == 0) return {};
  const double unit = eng.currentLabel().block.widthUnit / maximum;
  const double direction = step % 2 == 1 ? -c_stepsPerShift : c_stepsPerShift;
  return {((step - 1) / 2 + 1) * unit * direction, step * unit};
}

/// Where a single word of width `width` starts when the text may run into the free room at the line's ends.
double SingleWordStartWithOverrun(const Eng& eng, const TrialPositionTextLayout& layout, double width, double extra) {
  // With `ovrId` below 1 both rooms count as zero, so the word starts at 0.
  const double freeStart = layout.ovrId >= 1 ? layout.freeStart : 0.0;
  const double freeFinish = layout.ovrId >= 1 ? layout.freeFinish : 0.0;
  const double length = PathLength(eng);
  if (freeStart <= 0.0) return 0.0;
  if (freeFinish == 0.0) return length - width - extra;
  if (freeFinish < 0.0) return 0.0;

  const LineEnds& ends = eng.lineEnds();
  // With a junction at the end alone, the word stops where the free room at the finish begins,
  // less the extra. With one at the start alone, it starts where the free room there stops.
  if (ends.g_lineStartJunction == 0 && ends.g_lineEndJunction != 0) return length - freeFinish - width - extra;
  if (ends.g_lineStartJunction != 0 && ends.g_lineEndJunction == 0) return freeStart;
  // Centres the word between the two rooms: length 100, rooms 20 and 10 and width 30 give (100 -
  // 30 - 30) / 2 + 20 = 40.
  double start = (length - (freeStart + freeFinish) - width) * 0.5 + freeStart;
  // A wide word leaves the path first on the side with the smaller room, so only that side is
  // checked. With length 100, rooms 10 and 40 and width 80, the start of -5 becomes 0; with the
  // rooms swapped, 25 becomes 20.
  if (freeFinish > freeStart) {
    start = std::max(start, 0.0);
  } else if (length - (width + start) < 0.0) {
    start = length - width;
  }
  return start;
}

/// Lays the text as if it could not overrun the line and, when it fits so, moves it into the paths that overrun.
/// Returns whether it did.
bool LayWithinLine(Eng& eng, int numWords, int ilab, int ipos) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  const int8_t overrun = position.layout->ovrId;
  position.layout.Edit().ovrId = 0;
  BuildLineLabelWorkingPaths(eng, ilab, ipos);
  LayLabelPartsAlongLine(eng, ilab, ipos, numWords);
  const bool fits = BuildRecordingFailure(eng, ilab, ipos) && PartsSeparatedEnough(eng, ilab, ipos);
  if (fits) AddFreeRoomToPartDists(eng, ilab, ipos);
  // Restored whether or not the text fits, and before the paths are rebuilt, so that a caller
  // whose trial failed can lay the words on the overrunning paths straight away.
  position.layout.Edit().ovrId = overrun;
  BuildLineLabelWorkingPaths(eng, ilab, ipos);
  return fits;
}

}  // namespace

bool LayStreetLabelWithShiftSteps(Eng& eng, int ilab, int ipos, int iftr) {
  StreetStepTable& table = eng.streetSteps().table;
  const int32_t callersMaximum = table.Maximum(StreetStep::Shift);
  // ShiftOfStep divides by this maximum, so it sets the size of a step as well as the number of
  // attempts.
  table.SetMaximum(StreetStep::Shift, c_mostShiftSteps);

  int32_t attempt = 0;
  int32_t maximumRead = c_mostShiftSteps;
  bool built = false;
  bool separated = false;
  do {
    // The first pass keeps the caller's step in force; later ones use 1, 2 and so on, which makes
    // 11 passes at most while the maximum stays 10. Both values are written again after the
    // previous pass has run.
    if (attempt > 0) {
      table.SetMaximum(StreetStep::Shift, maximumRead);
      table.SetValueInForce(StreetStep::Shift, attempt);
    }
    LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing, ipos);
    PrepareOffsetPaths(eng, ilab, iftr);
    BuildLineLabelWorkingPaths(eng, ilab, ipos);
    ClassifyPositionParts(eng, ilab, ipos);
    LayStreetLabelWords(eng, PositionLayout(eng, ilab, ipos).numWords, ilab, ipos);
    if (iprm_rb_lab_stretch_chr_spc(eng, ilab) || iprm_rb_lab_stretch_wrd_spc(eng, ilab)) {
      PullTextEndsIntoMap(eng, ilab, ipos);
    }
    built = BuildRecordingFailure(eng, ilab, ipos);
    TrialPosition& position = PositionAt(eng, ilab, ipos);
    SavePartDist1(position);
    SavePartDist2(position);

    ++attempt;
    maximumRead = table.Maximum(StreetStep::Shift);
    // The separation is tested only on a built geometry, and a failed build ends the loop without
    // trying further steps.
    separated = built && PartsSeparatedEnough(eng, ilab, ipos);
  } while (built && !separated && attempt <= maximumRead);

  table.SetMaximum(StreetStep::Shift, callersMaximum);
  return built && separated;
}

void LayStreetLabelWords(Eng& eng, int numWords, int ilab, int ipos) {
  if (GetFeatureLabelRepeatCount(eng, LabelFeatureIndex(eng, ilab)) > 1) {
    LayRepeatedLabelWords(eng, ilab, ipos);
    return;
  }
  SetStackedLineDirections(eng, ilab, ipos);
  if (PositionLayout(eng, ilab, ipos).ovrId != 0 && LayWithinLine(eng, numWords, ilab, ipos)) return;
  LayLabelPartsAlongLine(eng, ilab, ipos, numWords);
}

void LayLabelPartsAlongLine(Eng& eng, int ilab, int ipos, int numWords) {
  constexpr int c_mostLaidWords = 8;
  if (numWords == 1) {
    PlaceSinglePartAlongLine(eng, ilab, ipos);
  } else if (numWords >= 2 && numWords <= c_mostLaidWords) {
    PlacePartsAlongLine(eng, ilab, ipos);
  }
}

void PlaceSinglePartAlongLine(Eng& eng, int ilab, int ipos) {
  const SingleWordShift shift = ShiftOfStep(eng);
  const double width = TotalWordWidth(eng, WordSpaces::With);
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  double start = 0.0;
  if (layout.ovrId == 0) {
    SelectLabelPathSlot(eng, ilab, ipos, 1);
    start = (PathLength(eng) - width) * 0.5 + shift.shift;
  } else {
    ClassifyPositionParts(eng, ilab, ipos);
    // Only the extra room of the shift step counts here, and only where the word is laid against
    // the finish; the signed shift applies to the centred layout alone.
    start = SingleWordStartWithOverrun(eng, PositionLayout(eng, ilab, ipos), width, shift.extra);
  }
  WritePartAtBaseDist(eng, ilab, ipos, 1, start);
}

void LayRepeatedLabelWords(Eng& eng, int ilab, int ipos) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const double interval = rprm_rb_lab_rpt_int_min(eng, ilab);
  const double width = TotalWordWidth(eng, WordSpaces::With);
  const double wordsOnly = TotalWordWidth(eng, WordSpaces::Without);
  const int copies = GetFeatureLabelRepeatCount(eng, iftr);
  const int copy = LabelOrdinalInFeature(eng, ilab);
  const int numWords = PositionLayout(eng, ilab, ipos).numWords;
  const double gap = numWords > 1 ? (width - wordsOnly) / (numWords - 1) : 0.0;

  const double length = PathLength(eng);
  // Copies are counted from 1. With length 100, width 20, interval 10 and three copies, the row
  // takes 80 and leaves 10 at either end, so copy 2 starts at 30 + 10 = 40.
  double start = (width + interval) * (copy - 1) + (length - copies * width - (copies - 1) * interval) * 0.5;
  double fromEnd = length - width - start;

  // The middle word of an odd count belongs to the first half: of five words, three are measured
  // from the start and two from the end, the last word first.
  const int half = (numWords + 1) / 2;
  for (int word = 1; word <= half; ++word) {
    WritePartAtBaseDist(eng, ilab, ipos, word, start);
    if (word < half) start += WordWidth(eng, word) + gap;
  }
  for (int word = numWords; word >= half + 1; --word) {
    WritePartAtBaseDist(eng, ilab, ipos, word, fromEnd);
    if (word > half + 1) fromEnd += WordWidth(eng, word) + gap;
  }
}

WordSpread GetEvenWordSpread(Eng& eng, int ilab, int ipos) {
  const double wordsOnly = TotalWordWidth(eng, WordSpaces::Without);
  const int numWords = PositionLayout(eng, ilab, ipos).numWords;
  const double length = PolylineLength(WorkingPath(eng, c_basePathSlot));
  // At least 1, so that a single word does not divide by zero.
  const int numGaps = std::max(numWords - 1, 1);

  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  double least = line ? FromPercent(line->secondClearance * Lab_FontWordSpacing(eng, ilab)) : 0.0;
  double wanted = Lab_LineClearance(eng, ilab);
  // With a minimum clearance set, the style's share comes off the wanted margin and no longer
  // serves as the lower limit.
  if (rprm_rb_lab_clr_min(eng, ilab) > 0.0) {
    wanted -= least;
    least = 0.0;
  }

  WordSpread spread;
  spread.gap = (length - 2.0 * wanted - wordsOnly) / numGaps;
  const double space = GetWordSpaceWidth(eng, ilab, ipos);
  // The word space wins over the widest gap, which is applied only when the gap is not below that
  // space.
  if (spread.gap < space) {
    spread.gap = space;
  } else {
    spread.gap = std::min(spread.gap, GetMaxWordSpaceWidth(eng, ilab, ipos));
  }
  spread.margin = (length - wordsOnly - (numWords - 1) * spread.gap) * 0.5;
  // The least margin wins over the word space. With length 100, three words of 40 together, a gap
  // of 8 and a least margin of 24, the margin of 22 is raised to 24 and the gap drops to (100 - 48
  // - 40) / 2 = 6.
  if (spread.margin < least) {
    spread.margin = least;
    spread.gap = (length - 2.0 * least - wordsOnly) / numGaps;
  }
  return spread;
}

}  // namespace pondra
