/*
 * Lays a street label's text on the street's line or on the parallels beside it, and sets the
 * position's centre from the result. BuildStreetLabelGeometry picks the placement and runs
 * LayStreetLabel, which fills a PassSetup and runs one StreetLayoutPass; text that reads backward
 * is laid again on reversed paths. Within a pass, the characters of a word go either along its
 * path or on one straight chord. The steps share engine state: the chord cursor holds the
 * character being placed, the corner arrays hold the cells, and `g_geometryFailed` carries
 * failure. Word measures, paths and line directions must be ready before the pass runs.
 */
#include "layout/path/street_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/eng.h"
#include "engine/eng_records.h"
#include "engine/paths/working_paths.h"
#include "engine/records/corner_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/layout_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/cell_scale.h"
#include "layout/line_sides.h"
#include "layout/path/base_path.h"
#include "layout/path/character_overlap.h"
#include "layout/path/chord_cells.h"
#include "layout/path/street_paths.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "layout/words/position_text_scope.h"
#include "layout/words/street_pieces.h"
#include "layout/words/word_measures.h"
#include "layout/words/word_spans.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "model/positions/trial_position.h"
#include "model/style/feature_symbols.h"
#include "model/style/placement_properties.h"
#include "support/percent.h"
#include "text/line_directions.h"
#include "text/measure/alignment.h"
#include "text/measure/characters/character_measures.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/current_label.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

/// The points at the fractions 0, 1/2 and 1 of a line.
constexpr int c_halves = 2;

/// The text that a split into three shows whole in its middle.
constexpr int c_threeWords = 3;

/// Justifications of a new piece against the line before it.
constexpr int c_justifyStart = 1;
constexpr int c_justifyEnd = 2;

/// A piece of split text narrower than this share of the other has its words marked as turned.
constexpr double c_narrowPieceShare = 0.75;
constexpr double c_turnedPieceDegrees = 90.0;

/// A beside-line word that reaches into the overrun may be at most this many word spaces long while words are adjusted.
constexpr double c_freeEndWordSpaces = 1.25;

/// A cell part that reaches this share of half the street's width below its middle is held there.
constexpr double c_fitBackShare = 0.9;

// On the line, unsplit text keeps to the street line and split text also uses the parallels;
// beside it, words use only the two parallels.
enum class Placement { OnLine, BesideLine };

struct Pieces {
  int firstWords = 0;  ///< The words of the first piece.
  int lastFirst = 0;   ///< The first word of the last piece.
};

/// What a pass lays its words with.
struct PassSetup {
  int ilab = 0;
  int iftr = 0;
  int ipos = 0;
  // The paths are walked from their other end; set for the second attempt, after the first came
  // out reading backward.
  bool reversed = false;
  Placement placement = Placement::OnLine;
  int code = 0;
  int base = 0;
  int numWords = 0;
  int splId = 0;
  bool split = false;
  bool threePieces = false;
  Pieces pieces;
  double symbolWidth = 0.0;
  // Decides how readily a character at a bend is straightened; at 0 or below none is.
  double streetBand = 0.0;
  bool canShift = false;
};

/// The stretch of its path's vertices that the characters of one piece cover.
struct VertexExtent {
  int lowest = 0;   ///< The largest low vertex.
  int highest = 0;  ///< The smallest high vertex.
};

// Slots come in pairs, the even one for words that run against the path: 1 and 2 give piece 0, 3
// and 4 give piece 1, higher ones piece 2.
int PieceOfSlot(int slot) { return slot <= 2 ? 0 : slot <= 4 ? 1 : 2; }

/// The order in which the characters of a word are laid: from its first to its last, or back from its last to its
/// first for a word that runs against its path.
struct LayingOrder {
  int from;
  int to;
  int step;
};

// Characters 4 to 7 give 4, 7, 1, or 7, 4, -1 against the path. The callers' loops end on reaching
// `to`, so a word needs at least one character.
LayingOrder OrderOfLaying(int first, int last, bool forward) {
  return forward ? LayingOrder{first, last, 1} : LayingOrder{last, first, -1};
}

/// Reverses the points of a slot in place for as long as it lives.
class SlotReversal {
 public:
  // Slot 0 stands for nothing to do. The destructor reverses a second time, which restores the
  // order on an early return too; the other slot of the pair is not touched.
  SlotReversal(Eng& eng, int slot, bool reverse) : m_eng(eng), m_slot(reverse ? slot : 0) {
    if (m_slot != 0) eng.workingPaths().slots[m_slot].Reverse();
  }
  ~SlotReversal() {
    if (m_slot != 0) m_eng.workingPaths().slots[m_slot].Reverse();
  }
  SlotReversal(const SlotReversal&) = delete;
  SlotReversal& operator=(const SlotReversal&) = delete;

 private:
  Eng& m_eng;
  int m_slot;
};

// With five words, `firstWords` 2 and `lastFirst` 4, words 1 and 2 are in the first piece, 4 and 5
// in the last, and word 3 in neither, which makes it the middle.
bool InFirstPiece(const PassSetup& setup, int word) { return word <= setup.pieces.firstWords; }
bool InLastPiece(const PassSetup& setup, int word) { return word >= setup.pieces.lastFirst; }

/// The slot of the path that carries word `word`, before its direction is looked at.
int WordSlot(const PassSetup& setup, const TrialPositionTextLayout& layout, const TrialPosition& position, int word) {
  int offset = c_streetLineSlot;
  if (setup.placement == Placement::BesideLine) {
    const bool first = setup.split ? InFirstPiece(setup, word) : position.offId == c_leftOfLine;
    offset = first ? c_firstParallelSlot : c_secondParallelSlot;
  } else if (setup.threePieces) {
    offset = InFirstPiece(setup, word)  ? c_firstParallelSlot
             : InLastPiece(setup, word) ? c_secondParallelSlot
                                        : c_streetLineSlot;
  } else if (setup.split) {
    // Of two pieces one stays on the street line: a positive `off` puts the first on the first
    // parallel, otherwise the last goes to the second parallel.
    if (layout.off > 0.0f) {
      offset = InFirstPiece(setup, word) ? c_firstParallelSlot : c_streetLineSlot;
    } else {
      offset = InFirstPiece(setup, word) ? c_streetLineSlot : c_secondParallelSlot;
    }
  }
  // Reversing the paths exchanges the sides of the street, so the pieces of a split text swap
  // parallels. The street line keeps its slot, and unsplit text is not swapped.
  if (setup.reversed && setup.split) {
    if (offset == c_firstParallelSlot) {
      offset = c_secondParallelSlot;
    } else if (offset == c_secondParallelSlot) {
      offset = c_firstParallelSlot;
    }
  }
  return setup.base + offset;
}

/// The part of a character's cell above the middle of its height is `upper`, that below it `lower`, of text height 1.
struct CellParts {
  double upper;
  double lower;
};

// Moves the lower and upper edge of each cell along the cell's own up direction until it fits the
// street. With text height 10, `relativeUpper` 0.9, `relativeLower` 0.1 and a cell 8 high, both
// parts are 4 at scale 1; a street 6 wide has a half of 3, so each edge moves in by 1 and the cell
// becomes 6 high.
void FitCellsIntoStreet(Eng& eng, int firstCorner, int lastCorner, double symbolWidth) {
  const CurrentLabel& current = eng.currentLabel();
  CornerArrays& corners = eng.corners();
  const double half = symbolWidth * 0.5;
  // Offsets count corners: a range of 8 to 15 holds the cells of records 2 and 3. A cell that is
  // only partly inside the range ends the loop.
  for (int offset = firstCorner; offset + Quad::c_numCorners <= lastCorner + 1 && corners.HasCellAt(offset);
       offset += Quad::c_numCorners) {
    const LabelCharRecord& record = current.chars[static_cast<size_t>(offset / Quad::c_numCorners)];
    const double height = current.block.textHeight;
    const CellParts parts{(record.relativeUpper - 0.5) * height, (0.5 - record.relativeLower) * height};
    // A cell without height would make the scale below divide by zero.
    if (parts.upper + parts.lower <= 0.0) continue;
    Quad cell = corners.CellAt(offset);
    const auto [up, side] = UnitDirectionAndLength(cell[0], cell[3]);
    const double scale = side / (parts.upper + parts.lower);
    const auto cutOf = [&](double part) {
      const double scaled = part * scale;
      if (scaled > half) return scaled - half;
      // A part is negative when its edge lies across the middle. With a half of 3, a part of -3
      // gives a cut of -0.3, which brings the edge back to 2.7 from the middle.
      if (scaled < -c_fitBackShare * half) return scaled + c_fitBackShare * half;
      return 0.0;
    };
    const double topCut = cutOf(parts.upper);
    const double bottomCut = cutOf(parts.lower);
    cell[2] = cell[2] - up * topCut;
    cell[3] = cell[3] - up * topCut;
    cell[0] = cell[0] + up * bottomCut;
    cell[1] = cell[1] + up * bottomCut;
    corners.SetCellAt(offset, cell);
  }
}

/// One pass of a street layout: the words, character by character, on the paths of their pieces.
class StreetLayoutPass {
 public:
  explicit StreetLayoutPass(Eng& eng, const PassSetup& setup)
      : m_eng(eng),
        m_setup(setup),
        m_position(PositionAt(eng, setup.ilab, setup.ipos)),
        m_text(GetLabelCharRange(eng, setup.ilab)),
        m_written(static_cast<size_t>(std::max(m_text.length(), 0)), false) {}

  /// Returns false when the layout failed.
  bool Run();

 private:
  bool LayWord(int word, int first, int last);
  /// Lays the characters `first` to `last` of `word` one by one along the path of `slot`, from `startPercent` of its
  /// `length`, in text order or against it. False when a character cannot be laid.
  bool LayWordOnPath(int word, int slot, double startPercent, double length, int first, int last, bool forward);
  bool LayCharacterOnPath(const PathCharacter& character, double startPercent, bool wordEnd, bool firstLaid);
  void LayWordAsChord(int word, int slot, double startPercent, int first, int last, bool forward);
  /// Sets the chord of a word `width` long that starts at `startPercent` of its path.
  void SetWordChord(int slot, double startPercent, double width);
  /// Moves the chord of the word before to where the first word of a new piece stands: on a line parallel to it.
  void ShiftChordToNewPiece(double width);
  bool StraightenCharacter(const PathCharacter& character, bool firstOfWord);
  void NoteCharacter(int word, int slot, bool firstLaid) {
    const ChordCursor& cursor = m_eng.chordCursor();
    NoteCharacter(word, slot, firstLaid, {cursor.g_chordStart.distance, cursor.g_chordEnd.distance},
                  {cursor.g_chordStart.segment, cursor.g_chordEnd.segment});
  }
  /// Distances and segments of the character's start and end along its path.
  struct Along {
    double start;
    double end;
  };
  struct Segments {
    int start;
    int end;
  };
  /// Notes where the character of `word` stands: the span of the word, how far it reaches into the room at the ends
  /// of an overrunning text, and the vertices a piece of a split text covers.
  void NoteCharacter(int word, int slot, bool firstLaid, Along along, Segments segments);
  void NoteWordSpan(int word, int slot, bool firstLaid, Along along, Segments segments);
  void NoteOverrun(int slot, Along along);
  void FillBlanks();
  void MarkTurnedPieces();

  void NoteOnLineCell(int slot, int index) {
    if (PieceOfSlot(slot) != 0) return;
    const int corner = index * c_cornersPerSlot;
    // A minimum is needed because a word laid against its path starts with its last character, so
    // indices may fall as well as rise.
    m_onLineFirstCorner = m_anyOnLine ? std::min(m_onLineFirstCorner, corner) : corner;
    m_onLineLastCorner = std::max(m_onLineLastCorner, corner + c_cornersPerSlot - 1);
    m_anyOnLine = true;
  }
  bool BesideOverrunFails() const;

  double PathLength(int slot) const { return PolylineLength(WorkingPath(m_eng, slot)); }
  // An even slot runs against the path and a reversed pass turns it once more, so an even slot in
  // a reversed pass counts as not reversed.
  bool IsPathReversed(int slot) const { return (slot % 2 == 0) != m_setup.reversed; }

  Eng& m_eng;
  // Held by reference: the setup must outlive the pass.
  const PassSetup& m_setup;
  TrialPosition& m_position;
  TextSpan m_text;
  // One flag for each character of the label, blanks included, by its index from the label's
  // first.
  std::vector<bool> m_written;

  // 0 until the first word is laid; a word that is left out does not change it.
  int m_previousSlot = 0;
  bool m_changed = false;
  // Stays set for the rest of the pass, so that later characters are tested for overlap even when
  // they lie on one segment.
  bool m_straightened = false;
  bool m_anyOnLine = false;
  int m_onLineFirstCorner = 0;
  int m_onLineLastCorner = -1;
  std::array<VertexExtent, 3> m_extents{};

  // The chord of the line of words as chords.
  Point2D m_chordStart;
  Point2D m_chordEnd;

  // For the overrun test of text beside the street.
  int m_numLaid = 0;
  int m_numInEndZones = 0;
  // Set when a laid word starts at distance 0, which keeps BesideOverrunFails from rejecting text
  // that lies wholly in the end zones.
  bool m_wordAtZero = false;
};

// Lays the words in text order, fills the cells that got no character, and then judges the text as
// a whole. A failure returns at once, so the adjustments after it are skipped.
bool StreetLayoutPass::Run() {
  for (const int slot : {c_streetLineSlot, c_firstParallelSlot, c_secondParallelSlot}) {
    // Starting values for the maximum and the minimum that NoteCharacter takes.
    m_extents[static_cast<size_t>(PieceOfSlot(slot))] = {0, WorkingPathPointCount(m_eng, slot)};
  }

  int word = 0;
  for (int cell = m_text.first; cell <= m_text.last;) {
    const CharSlot slot = ScanLabelCharWord(m_eng, cell, m_text.first);
    if (!slot.drawn) {
      ++cell;
      continue;
    }
    const int last = cell + LabelWordLength(m_eng, cell, m_text.last) - 1;
    // Words count from 1, as do the distances, directions and switches they index.
    ++word;
    if (!LayWord(word, cell, last)) return false;
    cell = last + 1;
  }
  FillBlanks();

  // Text on the line that reads backward fails here; BuildStreetLabelGeometry makes the same test
  // and then tries the reversed paths.
  if (m_setup.placement == Placement::OnLine && !IsTextReadingForward(m_eng, m_setup.ilab)) return false;
  if (m_setup.placement == Placement::BesideLine && BesideOverrunFails()) return false;
  if (m_setup.placement == Placement::OnLine && m_setup.split && m_straightened) MarkTurnedPieces();

  const LayoutControl& layout = m_eng.layout();
  // Nothing was shifted, straightened or left out, so later layouts of this position need not look
  // for overlap. The finding is kept only when both scales are 1.
  if (layout.m_placeScale1 == 1.0 && layout.m_placeScale2 == 1.0 && m_setup.canShift && !m_changed) {
    m_position.shiftOvlChrsRqd = false;
  }
  const LabelPlacementProperties* properties = Lab_Properties(m_eng, m_setup.ilab);
  // Cells are trimmed last, when they have all been written, and only for scoring. A label without
  // properties is trimmed as well.
  if (m_setup.placement == Placement::OnLine && layout.geometryMode == OutlineCase::Scoring && m_anyOnLine &&
      !(properties && properties->bufferMode)) {
    FitCellsIntoStreet(m_eng, m_onLineFirstCorner, m_onLineLastCorner, m_setup.symbolWidth);
  }
  return true;
}

bool StreetLayoutPass::LayWordOnPath(int word, int slot, double startPercent, double length, int first, int last,
                                     bool forward) {
  const CurrentLabel& current = m_eng.currentLabel();
  // Turns a distance into a percentage of the path; a path without length gives 0 instead of a
  // division by zero.
  const double percentPerUnit = length > 0.0 ? 100.0 / length : 0.0;
  double start = startPercent;
  const auto [from, to, step] = OrderOfLaying(first, last, forward);
  for (int cell = from;; cell += step) {
    const int index = cell - m_text.first;
    const LabelCharRecord& record = current.chars[static_cast<size_t>(index)];
    SetCellSideCode(m_eng, cell, first, last, false);
    const PathCharacter character{slot,
                                  index,
                                  index * c_cornersPerSlot,
                                  record.relativeWidth * current.block.widthUnit,
                                  0.0,
                                  slot % 2 == 0 ? ChordDirection::Backward : ChordDirection::Forward};
    if (!LayCharacterOnPath(character, start, cell == to, cell == from)) return false;
    // Reads the chord cursor, so it must come before the next character moves it.
    NoteCharacter(word, slot, cell == from);
    if (cell == to) break;
    // The gap to the next character is that of the earlier of the two in text order.
    const int earlier = forward ? index : index - 1;
    const double gap =
        (current.block.layoutSpacing + FromPercent(current.chars[static_cast<size_t>(earlier)].clampedKerning)) *
        current.block.widthUnit;
    // Goes on from the chord's end on the path, not from a sum of widths, since round a bend a
    // chord spans more of the path than its own length. On a path of 200, an end at 50 and a gap
    // of 2 give 26 percent.
    start = (m_eng.chordCursor().g_chordEnd.distance + gap) * percentPerUnit;
  }
  return true;
}

bool StreetLayoutPass::LayWord(int word, int first, int last) {
  const TrialPositionTextLayout& layout = *m_position.layout;
  LaidWords& laid = m_eng.laidWords();
  int slot = WordSlot(m_setup, layout, m_position, word);
  const bool forward = laid.StackedLineDirections[word] == 1;
  if (!forward) ++slot;
  laid.g_partPathSlot.Set(word, slot);
  // The generator leaves this word out at this position.
  if (laid.StreetPartSwitches[word] == 0) {
    // Counts as a change, so that the pass does not clear `shiftOvlChrsRqd` on account of words it
    // never laid.
    m_changed = true;
    return true;
  }

  // Lasts until the word is done, so that the notes on its characters are taken on the reversed
  // points too.
  const SlotReversal reversal(m_eng, slot, m_setup.reversed);
  // A hint left by the word before may belong to another path.
  m_eng.chordCursor().searchHint = 0;
  const bool evenOnePiece = !m_setup.split && m_setup.numWords % 2 == 0;
  // Unsplit text with an even number of words takes its distances in mirrored order when reversed:
  // of four words, the first uses the distance of the fourth.
  const int distanceWord = m_setup.reversed && evenOnePiece ? m_setup.numWords - word + 1 : word;
  const double distance = layout.dist1.Get(distanceWord);
  const double length = PathLength(slot);
  const double startPercent = length > 0.0 ? 100.0 * distance / length : 0.0;
  if (distance == 0.0) m_wordAtZero = true;

  const bool asChords = m_setup.code == c_streetStraight || m_setup.code == c_streetStraightBeside;
  if (asChords) {
    LayWordAsChord(word, slot, startPercent, first, last, forward);
  } else if (!LayWordOnPath(word, slot, startPercent, length, first, last, forward)) {
    return false;
  }
  m_previousSlot = slot;
  // Laying on a chord returns nothing, so a failure there is read from the flag.
  return !m_eng.layout().g_geometryFailed;
}

// Places one character, straightens it if it begins or ends a word on the street line, and then
// moves it clear of overlap. The order matters, as straightening changes the cell that is tested
// for overlap.
bool StreetLayoutPass::LayCharacterOnPath(const PathCharacter& character, double startPercent, bool wordEnd,
                                          bool firstLaid) {
  LayoutControl& layout = m_eng.layout();
  PlaceCharacterAlongPath(m_eng, character, startPercent);
  if (layout.g_geometryFailed) return false;
  m_written[static_cast<size_t>(character.index)] = true;

  NoteOnLineCell(character.slot, character.index);
  // A word of one character is never straightened.
  const bool straightens =
      m_setup.placement == Placement::OnLine && m_setup.code != c_streetStraight && character.slot <= 2;
  if (straightens && (firstLaid || wordEnd) && !(firstLaid && wordEnd)) StraightenCharacter(character, firstLaid);

  if (m_setup.canShift) {
    const ChordCursor& cursor = m_eng.chordCursor();
    const bool onOneSegment = cursor.g_chordStart.segment == cursor.g_chordEnd.segment;
    // A character on a single segment is tested only once something has been straightened in this
    // pass.
    if (m_straightened || !onOneSegment) {
      const double shifted = ShiftOverlappingCharacter(m_eng, m_setup.ilab, m_setup.ipos, character, startPercent);
      if (layout.g_geometryFailed) return false;
      if (shifted != startPercent) {
        m_changed = true;
        // A shifted character has a new chord, so the straightening is tried on it again.
        if (straightens && (firstLaid || wordEnd) && !(firstLaid && wordEnd)) StraightenCharacter(character, firstLaid);
      }
    }
  }
  return true;
}

/// A character whose chord crosses a vertex but lies mostly on one segment is laid along that segment.
bool StreetLayoutPass::StraightenCharacter(const PathCharacter& character, bool firstOfWord) {
  ChordCursor& cursor = m_eng.chordCursor();
  const int firstSegment = cursor.g_chordStart.segment;
  const int lastSegment = cursor.g_chordEnd.segment;
  // On one segment there is no corner to straighten; a band or width of 0 would divide by zero
  // below.
  if (firstSegment == lastSegment || m_setup.streetBand <= 0.0 || character.width <= 0.0) return false;
  const Polyline& path = WorkingPath(m_eng, character.slot);
  // Segment k runs from vertex k to k + 1. For a chord from segment 3 to segment 4 both cases give
  // vertex 4, which is held at index 3.
  const int vertex = firstOfWord ? lastSegment : firstSegment + 1;  // From 1.
  if (vertex < 1 || vertex > path.Size()) return false;
  const Point2D corner = path[vertex - 1];
  const Point2D start = cursor.g_chordStart.point;
  const Point2D end = cursor.g_chordEnd.point;
  const double beyond = firstOfWord ? PointDistance(corner, end) : PointDistance(start, corner);
  // The share of the width beyond the corner must exceed width / (2 * band). At width 10 and band
  // 20 that is 0.25, so more than 2.5 must lie beyond; a narrower band asks for more.
  if (beyond / character.width <= character.width / (2.0 * m_setup.streetBand)) return false;

  if (firstOfWord) {
    const auto [direction, span] = UnitDirectionAndLength(end, corner);
    if (span == 0.0) return false;
    // The end stays, where the next character joins, and the start swings out on the line through
    // the corner. Only the point is set, so the distances noted for the word remain those on the
    // path.
    cursor.g_chordStart.point = end + direction * character.width;
  } else {
    const auto [direction, span] = UnitDirectionAndLength(start, corner);
    if (span == 0.0) return false;
    // Here the start stays, where the character before joins, and the end swings out.
    cursor.g_chordEnd.point = start + direction * character.width;
  }
  WriteChordCharacterCell(m_eng, character.index, character.cornerOffset, character.direction);
  m_straightened = true;
  m_changed = true;
  return true;
}

void StreetLayoutPass::NoteCharacter(int word, int slot, bool firstLaid, Along along, Segments segments) {
  NoteWordSpan(word, slot, firstLaid, along, segments);
  if (m_position.layout->ovrId > 0) NoteOverrun(slot, along);
  if (m_setup.split) {
    VertexExtent& extent = m_extents[static_cast<size_t>(PieceOfSlot(slot))];
    extent.lowest = std::max(extent.lowest, segments.start);
    // Segment k ends at vertex k + 1, hence the added 1.
    extent.highest = std::min(extent.highest, segments.end + 1);
  }
}

void StreetLayoutPass::NoteWordSpan(int word, int slot, bool firstLaid, Along along, Segments segments) {
  const double length = PathLength(slot);
  const int numPoints = WorkingPathPointCount(m_eng, slot);
  double start = along.start;
  double end = along.end;
  int startVertex = segments.start;
  int endVertex = segments.end;
  const bool mirrored = slot % 2 == 0;
  if (mirrored) {
    // Spans go by the path's own direction.
    start = length - along.start;
    // On a path of length 100 with 10 points, a character from 20 to 25 on segment 2 becomes 80 to
    // 75 on segment 8; the swap then makes it 75 to 80.
    end = length - along.end;
    startVertex = numPoints - segments.start;
    endVertex = numPoints - segments.end;
    std::swap(start, end);
    std::swap(startVertex, endVertex);
  }
  if (!mirrored) {
    if (firstLaid) {
      SetPartStartDistance(m_eng, word, start);
      SetPartStartVertex(m_eng, word, startVertex);
    }
    // Overwritten by each character, so the last one laid leaves the word's end.
    SetPartEndDistance(m_eng, word, end);
    SetPartEndVertex(m_eng, word, endVertex);
  } else {
    // Laid against the path, the word's first character stands at its end.
    if (firstLaid) {
      SetPartEndDistance(m_eng, word, end);
      SetPartEndVertex(m_eng, word, endVertex);
    }
    SetPartStartDistance(m_eng, word, start);
    SetPartStartVertex(m_eng, word, startVertex);
  }
}

void StreetLayoutPass::NoteOverrun(int slot, Along along) {
  const TrialPositionTextLayout& layout = *m_position.layout;
  const double length = PathLength(slot);
  // How far the character reaches into the room by which the text may overrun either end.
  const bool reversedPath = IsPathReversed(slot);
  // Distances run the way the slot is walked, so the free start and finish trade places when that
  // is against the path.
  const double startZone = reversedPath ? layout.freeFinish : layout.freeStart;
  const double finishZone = length - (reversedPath ? layout.freeStart : layout.freeFinish);
  TrialPositionTextLayout& edit = m_position.layout.Edit();
  const double before = startZone - along.start;
  const double beyond = along.end - finishZone;
  // Keeps the farthest reach of the pass. With a start zone of 10, a character from 4 reaches 6
  // into it; one from 12 gives -2, which counts as 0.
  edit.juncStart = static_cast<float>(std::max<double>(edit.juncStart, std::max(before, 0.0)));
  edit.juncFinish = static_cast<float>(std::max<double>(edit.juncFinish, std::max(beyond, 0.0)));
  if (m_setup.placement != Placement::BesideLine) return;

  const double free = length - layout.freeStart - layout.freeFinish;
  const double widthUnit = m_eng.currentLabel().block.widthUnit;
  const double from = along.start;
  const double to = along.end;
  // The less free room there is, the farther the tested point moves back from the character's end:
  // for a character from 40 to 48 it is 48, 44 or 42.
  const double reference = free > widthUnit          ? to
                           : free >= 0.5 * widthUnit ? (from + to) * 0.5
                                                     : from + (to - from) * 0.25;
  const bool inStart = from < startZone;
  const bool inFinish = reference > finishZone;
  const bool inBoth = inStart && inFinish;
  ++m_numLaid;
  // A character in both zones at once does not count when the text beside the line is laid
  // straight.
  if ((inStart || inFinish) && !(inBoth && m_setup.code == c_streetStraightBeside)) ++m_numInEndZones;
}

void StreetLayoutPass::SetWordChord(int slot, double startPercent, double width) {
  const TrialPositionTextLayout& layout = *m_position.layout;
  const bool samePiece = m_previousSlot == 0 || PieceOfSlot(m_previousSlot) == PieceOfSlot(slot);
  const bool everyWordOnPath = m_setup.placement == Placement::BesideLine && layout.ovrId > 0;
  // Words of one piece follow their own distance on the path. The first word of another piece is
  // set off from the chord of the word before, except beside the line when the text may overrun:
  // there words keep to their paths.
  if (samePiece || !m_setup.split || everyWordOnPath) {
    // The word's chord along its path.
    PointAtPathPercent(m_eng, WorkingPath(m_eng, slot), {startPercent});
    NextPointAtChordDistance(m_eng, slot, {startPercent}, width);
    m_chordStart = m_eng.chordCursor().g_chordStart.point;
    m_chordEnd = m_eng.chordCursor().g_chordEnd.point;
    return;
  }
  ShiftChordToNewPiece(width);
}

void StreetLayoutPass::ShiftChordToNewPiece(double width) {
  const TrialPositionTextLayout& layout = *m_position.layout;
  const auto [along, span] = UnitDirectionAndLength(m_chordStart, m_chordEnd);
  // Beside the line the pieces stand on opposite parallels, so the way from one to the other is
  // twice the offset.
  const double offset = std::abs(layout.off) * (m_setup.placement == Placement::BesideLine ? 2.0 : 1.0);
  // The normal points left, so a negative value goes to the right of the chord before; a nonzero
  // `crvTextMode` changes the side.
  double across = layout.sSSplId == 0 ? -offset : -GetPositionLinePitch(m_eng, m_setup.ilab, m_setup.ipos);
  if (layout.crvTextMode != 0) across = -across;
  double reference = std::max(GetPartWidthC(m_eng, m_setup.numWords, m_setup.splId),
                              GetPartWidthD(m_eng, m_setup.numWords, m_setup.splId));
  if (m_setup.placement == Placement::OnLine) {
    double words = 0.0;
    if (!m_setup.split) {
      words = TotalWordWidth(m_eng, WordSpaces::With);
    } else if (m_setup.numWords == c_threeWords && m_setup.splId == c_splitInThree) {
      words = WordWidth(m_eng, 2);
    }
    reference = std::max(reference, words);
  }
  // The room that the word leaves in the reference width: 30 in 50 leaves 20, and the start moves
  // by 0, 20 or, when justified to neither end, 10.
  const double slack = reference - width;
  const double shift = m_position.justId == c_justifyStart ? 0.0
                       : m_position.justId == c_justifyEnd ? slack
                                                           : slack * 0.5;
  const Point2D normal = LeftNormal(along);
  m_chordStart = m_chordStart + normal * across + along * shift;
  // Built on the start that was just moved, so the chord keeps the direction of the one before but
  // has the new word's width.
  m_chordEnd = m_chordStart + along * width;
  (void)span;
}

void StreetLayoutPass::LayWordAsChord(int word, int slot, double startPercent, int first, int last, bool forward) {
  const CurrentLabel& current = m_eng.currentLabel();
  const double width = MeasureCharRangeWidth(m_eng, m_setup.ilab, {first, last});
  SetWordChord(slot, startPercent, width);

  // Every character on that chord, from its start.
  const auto [along, span] = UnitDirectionAndLength(m_chordStart, m_chordEnd);
  (void)span;
  ChordCursor& cursor = m_eng.chordCursor();
  // One pair of segments serves the whole word, as its characters stand on the chord and not on
  // the path.
  const Segments wordSegments{cursor.g_chordStart.segment, cursor.g_chordEnd.segment};
  // The notes need distances along the path, so the percentage is turned back into one: 25 percent
  // of 200 is 50.
  const double wordStart = startPercent * PathLength(slot) * 0.01;
  bool firstLaid = true;
  const ChordDirection direction = slot % 2 == 0 ? ChordDirection::Backward : ChordDirection::Forward;
  double position = 0.0;
  const auto [from, to, step] = OrderOfLaying(first, last, forward);
  // For a word against its path the last character stands at the chord's start; `position` grows
  // in both cases.
  for (int cell = from;; cell += step) {
    const int index = cell - m_text.first;
    const LabelCharRecord& record = current.chars[static_cast<size_t>(index)];
    if (cell != from) {
      const int earlier = forward ? index - 1 : index;
      // Kerning is a percentage of the width unit: 10 with a unit of 20 adds 2.
      position += FromPercent(current.chars[static_cast<size_t>(earlier)].clampedKerning) * current.block.widthUnit;
    }
    const double characterWidth = record.relativeWidth * current.block.widthUnit;
    SetCellSideCode(m_eng, cell, first, last, false);
    cursor.g_chordStart.point = m_chordStart + along * position;
    cursor.g_chordEnd.point = m_chordStart + along * (position + characterWidth);
    WriteChordCharacterCell(m_eng, index, index * c_cornersPerSlot, direction);
    m_written[static_cast<size_t>(index)] = true;
    NoteOnLineCell(slot, index);
    NoteCharacter(word, slot, firstLaid, {wordStart + position, wordStart + position + characterWidth}, wordSegments);
    firstLaid = false;
    // Without kerning, characters 5 and 4 wide with a spacing of 1 cover 0 to 5 and 6 to 10 of the
    // chord.
    position += characterWidth + current.block.layoutSpacingLength;
    if (cell == to) break;
  }
}

/// A blank, and a word that was left out, take the cell of the first character that was laid.
void StreetLayoutPass::FillBlanks() {
  const auto first = std::find(m_written.begin(), m_written.end(), true);
  // With no word laid there is no cell to copy, and the arrays stay as they are.
  if (first == m_written.end()) return;
  const int from = static_cast<int>(first - m_written.begin()) * c_cornersPerSlot;
  for (size_t index = 0; index < m_written.size(); ++index) {
    // If the first character laid has index 2, blanks at 0 and 5 both get its cell.
    if (!m_written[index]) CopyCharacterCell(m_eng, from, static_cast<int>(index) * c_cornersPerSlot);
  }
}

/// A narrow outer piece that reaches round the end of the piece on the line stands across the street.
void StreetLayoutPass::MarkTurnedPieces() {
  const int ilab = m_setup.ilab;
  const int ipos = m_setup.ipos;
  const double xc = GetPartWidthC(m_eng, m_setup.numWords, m_setup.splId);
  const double xd = GetPartWidthD(m_eng, m_setup.numWords, m_setup.splId);
  bool testFirst = false;
  bool testLast = false;
  if (m_setup.threePieces) {
    // A middle word 40 wide gives a limit of 30, so a first piece of 25 is tested and one of 35 is
    // not. With more than three words the limit is 0 and neither outer piece is tested.
    const double middle = m_setup.numWords == c_threeWords ? c_narrowPieceShare * WordWidth(m_eng, 2) : 0.0;
    testFirst = middle > xc;
    testLast = middle > xd;
  } else if (GetPositionOffsetSide(m_eng, ilab, ipos) == c_leftOfLine) {
    // Of two pieces only one can be marked, chosen by the side of the offset: a first piece of 20
    // against 40 is tested, as 20 is below 30.
    testFirst = xc < c_narrowPieceShare * xd;
  } else {
    testLast = xd < c_narrowPieceShare * xc;
  }
  const int linePoints = WorkingPathPointCount(m_eng, c_streetLineSlot);
  const VertexExtent& line = m_extents[0];
  const auto reachesBeyond = [&](int piece, int slot) {
    const VertexExtent& extent = m_extents[static_cast<size_t>(piece)];
    // Vertex numbers of two paths can be compared only when both have the same number of points.
    return WorkingPathPointCount(m_eng, slot) == linePoints &&
           (extent.lowest < line.lowest || extent.highest > line.highest);
  };
  if (testFirst && reachesBeyond(1, c_firstParallelSlot)) {
    FillAngleRowDefault(m_eng, 1, FirstPieceWordRange(m_eng, ilab, ipos).last);
  }
  if (testLast && reachesBeyond(2, c_secondParallelSlot)) {
    const NumberRange words = LastPieceWordRange(m_eng, ilab, ipos);
    FillAngleRowDefault(m_eng, words.first, words.last);
  }
  (void)c_turnedPieceDegrees;
}

bool StreetLayoutPass::BesideOverrunFails() const {
  const TrialPositionTextLayout& layout = *m_position.layout;
  if (layout.ovrId <= 0) return false;
  // Text with all its characters in the end zones has none on the stretch between them, and fails
  // unless a word starts at distance 0.
  if (m_numLaid > 0 && m_numInEndZones == m_numLaid && !m_wordAtZero) return true;
  if (m_eng.workRecord().g_holdWordMeasure && !m_setup.split && m_setup.numWords >= 2) {
    // With a word space of 4, a part longer than 5 fails.
    return LongestPartInFreeEnds(m_eng, m_setup.ilab, m_setup.ipos) >
           c_freeEndWordSpaces * GetWordSpaceWidth(m_eng, m_setup.ilab, m_setup.ipos);
  }
  return false;
}

/// One pass of either layout; sets `g_geometryFailed` when it fails.
void LayStreetLabel(Eng& eng, int ilab, int iftr, int ipos, bool reversed, Placement placement) {
  LabelWorkRecord& record = eng.workRecord();
  const bool held = record.g_holdWordMeasure;
  eng.layout().g_geometryFailed = false;
  const PositionTextScope text(eng, ilab, ipos);
  // While measures are held, only the pass with a count of 1 measures the words; the others work
  // with the measures already there.
  if (!held || record.g_heldWordMeasureCount == 1) MeasureLabelWordsPlain(eng, ilab, ipos);

  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const TrialPositionTextLayout& layout = *position.layout;
  PassSetup setup;
  setup.ilab = ilab;
  setup.iftr = iftr;
  setup.ipos = ipos;
  setup.reversed = reversed;
  setup.placement = placement;
  setup.code = LabelAlgForKind5(eng, ilab);
  setup.numWords = layout.numWords;
  setup.splId = position.splId;
  setup.split = setup.splId != c_unsplit;
  setup.threePieces = setup.splId == c_splitInThree && setup.numWords >= c_threeWords;
  if (setup.split)
    setup.pieces = {FirstPieceWordRange(eng, ilab, ipos).last, LastPieceWordRange(eng, ilab, ipos).first};

  setup.symbolWidth = rprm_rb_ftr_sym_wid(eng, iftr);
  const double symbolSize = FeatureSymbolSize(eng, iftr);
  // A symbol 10 wide of size 2 gives a band of 6; one 5 wide would give 1, which is raised to 2.
  setup.streetBand = std::max(symbolSize, setup.symbolWidth - 2.0 * symbolSize);
  if (!held) eng.currentLabel().block.pathSymbolWidth = setup.symbolWidth;

  const int numCorners = c_cornersPerSlot * GetLabelCharRange(eng, ilab).length();
  eng.corners().Clear();
  eng.corners().Resize(numCorners);
  const int straightCode = placement == Placement::OnLine ? c_streetStraight : c_streetStraightBeside;
  setup.canShift =
      FeaturePointCount(eng, iftr) >= c_leastPointsOfBend && setup.code != straightCode && position.shiftOvlChrsRqd;

  // A held pass works on the paths that are already there.
  if (!held) {
    if (placement == Placement::OnLine) {
      BuildOnLineLabelPaths(eng, ilab, ipos);
    } else {
      BuildOffsetLineLabelPaths(eng, ilab, ipos);
    }
  }
  setup.base = eng.workingPaths().workingLabel.slotBase;
  // One entry more than there are words, because words count from 1.
  eng.partAngles().g_partAngles.assign(static_cast<size_t>(std::max(setup.numWords, 0)) + 1, WordAngles{});
  TrialPositionTextLayout& edit = PositionAt(eng, ilab, ipos).layout.Edit();
  // NoteOverrun can only raise these, so the values of an earlier pass must go first.
  edit.juncStart = edit.juncFinish = 0.0f;
  SetStackedLineDirections(eng, ilab, ipos);

  StreetLayoutPass pass(eng, setup);
  const bool laid = pass.Run();
  eng.layout().m_cellSideCode = CellSide::Inner;
  if (!laid) eng.layout().g_geometryFailed = true;
}

// Corners count from 1. The sum is divided by the number of corners really there, and with none
// the result is the origin.
Point2D MeanOfCorners(const Eng& eng, int count) {
  const CornerArrays& corners = eng.corners();
  const int n = std::min(corners.Count(), count);
  Point2D sum{};
  for (int corner = 1; corner <= n; ++corner) sum += corners.Corner(corner);
  return n > 0 ? Point2D{sum.x / n, sum.y / n} : sum;
}

}  // namespace

void BuildStreetLabelGeometry(Eng& eng, int ilab, int ipos) {
  LayoutControl& layout = eng.layout();
  layout.g_geometryFailed = false;
  // The sub-path is extracted again only when the working paths belong to another label.
  if (eng.workingPaths().workingLabel.label != ilab) ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);

  const int iftr = LabelFeatureIndex(eng, ilab);
  const int code = LabelAlgForKind5(eng, ilab);
  const std::optional<Placement> placement = IsStreetOnLine(code)       ? std::optional(Placement::OnLine)
                                             : IsStreetBesideLine(code) ? std::optional(Placement::BesideLine)
                                                                        : std::nullopt;
  // An algorithm of neither kind lays nothing, which is not a failure.
  if (placement) {
    LayStreetLabel(eng, ilab, iftr, ipos, false, *placement);
    // The direction alone decides on a second attempt, even if the first failed. LayStreetLabel
    // clears the failure flag at its start, so the second outcome is the one that counts.
    if (!IsTextReadingForward(eng, ilab)) {
      // The first pass may have cleared the flag for the paths as they ran then; the reversed ones
      // need their own test.
      PositionAt(eng, ilab, ipos).shiftOvlChrsRqd = true;
      LayStreetLabel(eng, ilab, iftr, ipos, true, *placement);
      // What the reversed pass found does not hold for the next layout, which starts with
      // unreversed paths again.
      PositionAt(eng, ilab, ipos).shiftOvlChrsRqd = true;
    }
  }

  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (layout.g_geometryFailed) {
    const Path& line = FeatureObject(eng, iftr).geometry();
    if (IsPlainRun(eng)) {
      position.cnt = line.PointAtDistance(line.Length() * 0.5);
    } else {
      // The middle of the line, which every position that fails takes, is walked to once.
      std::vector<Point2D> unused;
      // Two halves give three points, and index 1 is the middle one.
      position.cnt = line.PointsAtFractions(c_halves, Shortcuts::Take, unused)[1];
    }
  } else {
    position.cnt = MeanOfCorners(eng, c_cornersPerSlot * GetLabelCharRange(eng, ilab).length());
  }
  // An anchor that exists follows the new centre, so this must come after `cnt` is set, whether
  // the layout failed or not.
  if (position.ftrAnchor.Exists()) {
    const Feature& feature = FeatureObject(eng, iftr);
    TrlPsn_SetFtrAnchor(eng, ilab, ipos, NearestPointOnFeature(feature, position.cnt, Lab_Properties(eng, ilab)));
  }
}

}  // namespace pondra
