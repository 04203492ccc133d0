/*
 * Builds the working paths on which a street label's words are laid, picks the path for a word and
 * measures how full it is. A position's free lengths choose one of four groups of slots, and the
 * builder leaves that group's start in `slotBase`. The selection of a word's path adds `slotBase`,
 * so a builder has to run first; the fill is worked out from the `g_workPathLength` that the
 * latest build or selection left. Groups with overrun are drawn out from slots 1, 3 and 5, which
 * are filled again beforehand.
 */
#include "layout/path/street_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/eng.h"
#include "engine/eng_records.h"
#include "engine/paths/working_paths.h"
#include "engine/records/laid_words.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/label_work_record.h"
#include "layout/line_sides.h"
#include "layout/path/base_path.h"
#include "layout/words/street_pieces.h"
#include "model/positions/trial_position.h"
#include "model/style/font.h"
#include "text/fitting/stacked_flag.h"
#include "text/measure/alignment.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

/// The offset of split text beside the street is doubled for this `offId`, and turned to the other side above it.
constexpr int c_doubledOffsetSide = 3;

/// The text of a three-word label that is cut into three pieces.
constexpr int c_threeWords = 3;

/// The direction in which an end of a path is drawn out when its segment has no length.
constexpr Point2D c_downwards{0.0, 1.0};

/// Position 0 stands for the text as it is, without reduction, split or offset.
const TrialPosition& PositionOrPlain(const Eng& eng, int ilab, int ipos) {
  static const TrialPosition c_plain;
  return ipos == 0 ? c_plain : PositionAt(eng, ilab, ipos);
}

/// A position's free lengths as the paths take them: a negative one is none.
PathOverrun OverrunOf(const Eng& eng, int ilab, int ipos) {
  if (ipos == 0) return {};
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  // Without `ovrId` the free lengths are not looked at, whatever they hold, and the position uses
  // the plain group.
  if (layout.ovrId == 0) return {};
  const double freeStart = std::max<double>(layout.freeStart, 0.0);
  const double freeFinish = std::max<double>(layout.freeFinish, 0.0);
  // The mode is a sum of two flags: free lengths of 12 and -3 become 12 and 0 and give mode 1, and
  // two positive ones give mode 3.
  const int mode = (freeStart > 0.0 ? 1 : 0) + (freeFinish > 0.0 ? 2 : 0);
  return {freeStart, freeFinish, static_cast<OverrunMode>(mode)};
}

// Mode 2 gives base 12, so the street's line lies in slot 13 and its reverse in slot 14.
int SlotBaseOf(const PathOverrun& overrun) { return c_slotsPerGroup * static_cast<int>(overrun.mode); }

/// The height of the label's capitals and the gap between its lines, at the position's reduction.
struct ReducedText {
  double height = 0.0;
  double leading = 0.0;
};

ReducedText ReducedTextOf(const Eng& eng, int ilab, int ipos) {
  const Font* font = Lab_Font(eng, ilab);
  const double reduction = PositionOrPlain(eng, ilab, ipos).rdcFactor.height * 0.01;
  const double height = font ? font->TextHeight() : 0.0;
  return {height * reduction, Lab_FontLineGap(eng, ilab) * reduction};
}

/// How far the parallels of text along the street lie from it.
double OnLineOffset(const Eng& eng, int ilab, int ipos) {
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  // The sign is dropped because a parallel is built on either side; `SelectLabelPathSlot` reads it
  // to choose between them.
  const double offset = std::abs(layout.off);
  if (!layout.ReduceLeading) return offset;
  const ReducedText text = ReducedTextOf(eng, ilab, ipos);
  return (text.height + text.leading + offset) * 0.5;
}

Polyline& Slot(Eng& eng, int slot) { return eng.workingPaths().slots[slot]; }

/// Moves `point` by `length` against `direction`, a vector that has the length `span`, or downwards when it has none.
Point2D DrawnOut(Point2D point, Point2D direction, double span, double length) {
  // `direction` points into the path, so the subtraction moves the end outwards: from (0, 0) with
  // direction (3, 4), span 5 and length 10 it goes to (-6, -8). The test on `span` avoids a
  // division by zero.
  const Point2D unit = span > 0.0 ? Point2D{direction.x / span, direction.y / span} : c_downwards;
  return {point.x - length * unit.x, point.y - length * unit.y};
}

/// Slot `k` + base becomes slot `k` drawn out at its ends by the free lengths, and the slot after it its reverse.
void ExtendLabelPathEnds(Eng& eng, int ipos, int k, const PathOverrun& overrun) {
  const int base = SlotBaseOf(overrun);
  Polyline& extended = Slot(eng, k + base);
  extended = WorkingPath(eng, k);
  if (ipos != 0 && extended.Size() >= 2) {
    const int last = extended.Size() - 1;
    if (overrun.freeStart > 0.0) {
      const Point2D along{extended[1].x - extended[0].x, extended[1].y - extended[0].y};
      extended.At(0) = DrawnOut(extended[0], along, std::hypot(along.x, along.y), overrun.freeStart);
    }
    // In a path of two points this sees the start as already moved. With both at (0, 0) and free
    // lengths 5 and 3, the start goes to (0, -5), so `back` points there and the finish goes the
    // other way, to (0, 3).
    if (overrun.freeFinish > 0.0) {
      const Point2D back{extended[last - 1].x - extended[last].x, extended[last - 1].y - extended[last].y};
      extended.At(last) = DrawnOut(extended[last], back, std::hypot(back.x, back.y), overrun.freeFinish);
    }
  }
  ReverseWorkingPath(eng, k + base, k + base + 1);
}

/// A parallel of slot 1 into `slot`, and its reverse into the slot after it.
void BuildParallelPair(Eng& eng, int ilab, int slot, double distance) {
  BuildCachedOffsetPath(eng, ilab, slot, c_streetLineSlot, distance);
  ReverseWorkingPath(eng, slot, slot + 1);
}

void ExtendGroup(Eng& eng, int ipos, const PathOverrun& overrun) {
  for (const int k : {c_streetLineSlot, c_firstParallelSlot, c_secondParallelSlot}) {
    ExtendLabelPathEnds(eng, ipos, k, overrun);
  }
}

void SelectSlotLength(Eng& eng, int slot) {
  const Polyline& path = WorkingPath(eng, slot);
  eng.workingPaths().workingLabel.g_workPathLength = path.Empty() ? 0.0 : PolylineLength(path);
}

/// Whether the slots hold this position's group already.
bool IsGroupBuilt(const Eng& eng, int ilab, int ipos, const PathOverrun& overrun) {
  const WorkingLabelState& working = eng.workingPaths().workingLabel;
  return !IsWorkingPositionChanged(eng, ilab, ipos, overrun) && working.groupBuilt[static_cast<size_t>(overrun.mode)];
}

void MarkGroupBuilt(Eng& eng, int ilab, int ipos, const PathOverrun& overrun, bool changed) {
  if (changed) SetWorkingLabelPosition(eng, ilab, ipos, overrun);
  eng.workingPaths().workingLabel.groupBuilt[static_cast<size_t>(overrun.mode)] = true;
}

int WordCount(NumberRange words) { return words.first == 0 ? 0 : words.last - words.first + 1; }

}  // namespace

void BuildLineLabelWorkingPaths(Eng& eng, int ilab, int ipos) {
  eng.workingPaths().ResetWorkingLabelState();
  const int streetClass = LabelAlgForKind5(eng, ilab);
  if (IsStreetOnLine(streetClass)) {
    BuildOnLineLabelPaths(eng, ilab, ipos);
  } else if (IsStreetBesideLine(streetClass)) {
    BuildOffsetLineLabelPaths(eng, ilab, ipos);
  }
}

void BuildOnLineLabelPaths(Eng& eng, int ilab, int ipos) {
  const PathOverrun overrun = OverrunOf(eng, ilab, ipos);
  const int base = SlotBaseOf(overrun);
  // Set even when the group is reused, because a call with another overrun mode may have left a
  // different base.
  eng.workingPaths().workingLabel.slotBase = base;

  if (!IsGroupBuilt(eng, ilab, ipos, overrun)) {
    const double offset = OnLineOffset(eng, ilab, ipos);
    ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
    if (overrun.mode == OverrunMode::None) {
      ReverseWorkingPath(eng, c_streetLineSlot, c_streetLineSlot + 1);
      // The two lines of split text may change sides.
      const double side = PositionLayout(eng, ilab, ipos).crvTextMode > 0 ? -1.0 : 1.0;
      // With offset 5 and `crvTextMode` above 0, the first parallel lies at -5 and the second at
      // 5. The slot numbers stay, so the choice of a word's slot is unaffected.
      BuildParallelPair(eng, ilab, c_firstParallelSlot, side * offset);
      BuildParallelPair(eng, ilab, c_secondParallelSlot, -side * offset);
    } else {
      BuildCachedOffsetPath(eng, ilab, c_firstParallelSlot, c_streetLineSlot, offset);
      BuildCachedOffsetPath(eng, ilab, c_secondParallelSlot, c_streetLineSlot, -offset);
      ExtendGroup(eng, ipos, overrun);
    }
    MarkGroupBuilt(eng, ilab, ipos, overrun, true);
  }
  SelectSlotLength(eng, base + c_streetLineSlot);
}

void BuildOffsetLineLabelPaths(Eng& eng, int ilab, int ipos) {
  const PathOverrun overrun = OverrunOf(eng, ilab, ipos);
  const int base = SlotBaseOf(overrun);
  eng.workingPaths().workingLabel.slotBase = base;

  const bool changed = IsWorkingPositionChanged(eng, ilab, ipos, overrun);
  if (changed || !eng.workingPaths().workingLabel.groupBuilt[static_cast<size_t>(overrun.mode)]) {
    const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
    const TrialPosition& position = PositionOrPlain(eng, ilab, ipos);
    const double offset = std::abs(layout.off);
    const int offId = position.offId;
    ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);

    // With offset 4, an `offId` up to `c_rightOfLine` puts the parallels at 4 and -4, 3 puts them
    // at 8 and 4, and a higher one at -4 and -8. In the last two cases both lie on the same side
    // of the street.
    const double first = offId <= c_rightOfLine ? offset : offId == c_doubledOffsetSide ? 2.0 * offset : -offset;
    BuildCachedOffsetPath(eng, ilab, c_firstParallelSlot, c_streetLineSlot, first);
    double second = offId <= c_rightOfLine ? -offset : offId == c_doubledOffsetSide ? offset : -2.0 * offset;
    if (layout.ReduceLeading) {
      // The second line keeps inside the street's band.
      const ReducedText text = ReducedTextOf(eng, ilab, ipos);
      const bool hasLeading = position.splId != c_unsplit || CountLabelSeparatorChars(eng, ilab) > 0;
      const double width = rprm_rb_ftr_sym_wid(eng, LabelFeatureIndex(eng, ilab));
      // Replaces the distance chosen above: width 20, height 8 and leading 2 give 4, or 6 when the
      // text is neither split nor has separators.
      second = (width - text.height) * 0.5 - (hasLeading ? text.leading : 0.0);
    }
    BuildCachedOffsetPath(eng, ilab, c_secondParallelSlot, c_streetLineSlot, second);

    if (overrun.mode == OverrunMode::None) {
      for (const int slot : {c_streetLineSlot, c_firstParallelSlot, c_secondParallelSlot}) {
        ReverseWorkingPath(eng, slot, slot + 1);
      }
      // The pairs built here and below overwrite slots 3 to 6, so the later case wins: with both
      // `crvTextMode` and `sSSplId` above 0, the latter decides.
      if (layout.crvTextMode > 0) {
        BuildParallelPair(eng, ilab, c_firstParallelSlot, -offset);
        BuildParallelPair(eng, ilab, c_secondParallelSlot, offset);
      }
      if (layout.sSSplId > 0) {
        // Both lines of split text on one side of the street.
        const double pitch = GetPositionLinePitch(eng, ilab, ipos);
        const bool leftSide = layout.sSSplId == 1;
        // Offset 4 and pitch 10 give 14 and 4 for `sSSplId` 1, and -4 and -14 otherwise, so the
        // first piece takes the path farther left in both cases.
        BuildParallelPair(eng, ilab, c_firstParallelSlot, leftSide ? offset + pitch : -offset);
        BuildParallelPair(eng, ilab, c_secondParallelSlot, leftSide ? offset : -offset - pitch);
      }
    } else {
      ExtendGroup(eng, ipos, overrun);
    }
    MarkGroupBuilt(eng, ilab, ipos, overrun, changed);
  }
  SelectSlotLength(eng, base + c_streetLineSlot);
}

int SelectLabelPathSlot(Eng& eng, int ilab, int ipos, int word) {
  const TrialPosition& position = PositionOrPlain(eng, ilab, ipos);
  const int offId = position.offId;
  const int splId = position.splId;
  int slot = c_streetLineSlot;
  if (word != 0 && (offId != 0 || splId != 0)) {
    const int firstWords = splId != 0 ? FirstPieceWordRange(eng, ilab, ipos).last : 0;
    const bool inFirstPiece = word <= firstWords;
    if (offId != 0 && splId == 0) {
      slot = offId == c_leftOfLine ? c_firstParallelSlot : c_secondParallelSlot;
    } else if (offId != 0) {
      slot = inFirstPiece ? c_firstParallelSlot : c_secondParallelSlot;
    } else if (const int middleWords = WordCount(MiddlePieceWordRange(eng, ilab, ipos)); middleWords == 0) {
      // Text in two pieces keeps one of them on the street's line: with `off` at 0 or above, the
      // first piece takes slot 3 and the rest slot 1; with a negative `off` they take slots 1 and
      // 5.
      const bool above = PositionLayout(eng, ilab, ipos).off >= 0.0;
      if (inFirstPiece) {
        slot = above ? c_firstParallelSlot : c_streetLineSlot;
      } else {
        slot = above ? c_streetLineSlot : c_secondParallelSlot;
      }
    } else {
      // With two words in the first piece and one in the middle, words 1 and 2 get slot 3, word 3
      // gets slot 1 and later words get slot 5.
      slot = inFirstPiece                       ? c_firstParallelSlot
             : word <= firstWords + middleWords ? c_streetLineSlot
                                                : c_secondParallelSlot;
    }
  }
  // The length is that of the slot behind the base, but the result leaves the base out: with
  // `slotBase` 6 and slot 3, slot 9 is measured and 3 is returned.
  SelectSlotLength(eng, eng.workingPaths().workingLabel.slotBase + slot);
  return slot;
}

PathFill LabelPathFreeLength(Eng& eng, int ilab, int ipos) {
  const double length = eng.workingPaths().workingLabel.g_workPathLength;
  const PathFill fill{.freeLength =
                          length - (ipos == 0 ? 0.0
                                              : std::max<double>(TrlPsn_FreeStart(eng, ilab, ipos), 0.0) +
                                                    std::max<double>(TrlPsn_FreeFinish(eng, ilab, ipos), 0.0))};
  LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing, ipos);

  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  const int numWords = layout.numWords;
  const int splId = PositionOrPlain(eng, ilab, ipos).splId;
  LaidWords& laid = eng.laidWords();
  laid.g_pieceWidth1 = GetPartWidthA(eng, numWords, splId);
  laid.g_pieceWidth2 = GetPartWidthB(eng, numWords, splId);
  // The outer pieces do not cover two cases: unsplit text, taken whole with its spaces, and three
  // words in three pieces, where word 2 is the middle piece. For any other split this stays 0 and
  // does not affect the maximum.
  double whole = 0.0;
  if (splId == 0) {
    whole = TotalWordWidth(eng, WordSpaces::With);
  } else if (numWords == c_threeWords && splId == c_splitInThree) {
    whole = WordWidth(eng, 2);
  }
  const double widest = std::max({laid.g_pieceWidth1, laid.g_pieceWidth2, whole});
  // A path without length holds no text at all.
  return {.ratio = length > 0.0 ? widest / length : std::numeric_limits<double>::infinity(),
          .freeLength = fill.freeLength};
}

void BuildCachedOffsetPath(Eng& eng, int ilab, int destination, int source, double distance) {
  OffsetPathCache& cache = eng.workingPaths().offsetPaths;
  for (const OffsetPathCache::Entry& entry : cache.entries) {
    // Entries are filled from the front, so the first one without a label ends the search.
    if (entry.label == 0) break;
    if (entry.label == ilab && entry.offset == distance) {
      Slot(eng, destination) = entry.path;
      return;
    }
  }
  // A parallel at distance 0 is the source itself, so it is copied without any offsetting; it is
  // remembered like the others.
  if (distance == 0.0) {
    Slot(eng, destination) = WorkingPath(eng, source);
  } else {
    OffsetWorkingPath(eng, destination, source, ilab, distance);
  }
  // The cursor counts from 1 and wraps: with ten entries, 3 moves on to 4 and 10 goes back to 1,
  // where the oldest entry is replaced.
  cache.cursor = cache.cursor % static_cast<int32_t>(cache.entries.size()) + 1;
  cache.entries[static_cast<size_t>(cache.cursor - 1)] = {ilab, distance, WorkingPath(eng, destination)};
}

double GetPositionLinePitch(const Eng& eng, int ilab, int ipos) {
  // At a reduction of 50 percent, a line spacing of 25 percent and a font height of 10, the pitch
  // is 0.5 * 1.25 * 10 = 6.25.
  return PositionOrPlain(eng, ilab, ipos).rdcFactor.height * 0.01 * (1.0 + rprmp_rb_lab_lin_spc(eng, ilab) * 0.01) *
         GetLabelFontHeight(eng, ilab);
}

}  // namespace pondra
