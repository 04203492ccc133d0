#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/eng.h"
#include "engine/paths/working_path_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/store/position_accessors.h"
#include "layout/offset_paths.h"
#include "layout/path/street_paths.h"
#include "layout/words/street_pieces.h"
#include "layout/words/word_measures.h"
#include "model/positions/trial_position.h"
#include "positions/street/words/word_distances.h"
#include "positions/street/words/word_layout.h"
#include "positions/street/words/word_respacing.h"
#include "text/measure/characters/word_widths.h"

// The layouts of texts of 2 to 8 words along a street. They follow one algorithm; what differs by the word count is in
// `c_members`, and the few rules of single counts are named where they apply.

namespace pondra {
namespace {

constexpr int c_fewestWords = 2;
constexpr int c_mostWords = 8;

/// The layouts for up to this many words measure each piece on the path of its words, and set the path length back to
/// that of the street's line when they are done.
constexpr int c_mostWordsPerPathValue = 4;

/// That of five words measures its centred pieces on the paths of words 1 and 4.
constexpr int c_fiveWords = 5;

/// A step of the shift swings pieces of one word each by twice the step's length, further every second step.
constexpr double c_swingPerStep = 2.0;

/// An entry of the words in between, filled from its neighbour towards the nearer end of the text.
struct Fill {
  int word = 0;
  bool onlyWhenEmpty = false;
};

/// What the layout of one word count has of its own.
struct Member {
  double stretchFactor = 0.0;  ///< Of the growth of one word space, by which fixed spacing starts the text earlier.
  std::vector<Fill> fills;     ///< In this order.
};

const Member& MemberFor(int numWords) {
  static const std::array<Member, c_mostWords - c_fewestWords + 1> c_members{{
      {0.5, {}},
      {1.0, {{2, true}}},
      {1.5, {{2, true}, {3, true}}},
      {1.5, {{2, false}, {3, true}, {4, true}}},
      {1.5, {{2, false}, {3, true}, {5, false}, {4, true}}},
      {1.5, {{2, false}, {3, true}, {4, true}, {6, true}, {5, false}}},
      {1.5, {{2, false}, {3, true}, {4, true}, {7, false}, {6, true}, {5, false}}},
  }};
  return c_members[numWords - c_fewestWords];
}

/// A run of words that is laid as one line of split text.
struct Piece {
  int first = 0;
  int last = 0;
  double width = 0.0;
  double start = 0.0;  ///< From the start of its path, to its first word.
  double end = 0.0;    ///< From the end of its path, to its last word.

  bool HasOneWord() const { return first == last; }
};

/// The free room at the line's ends and the junctions there decide where text that may overrun stands.
enum class OverrunCase { StartOnly, FinishOnly, KeepOffFinishJunction, KeepOffStartJunction, Centred, NoRoom };

class PartsLayout {
 public:
  PartsLayout(Eng& eng, int ilab, int ipos)
      : m_eng(eng),
        m_ilab(ilab),
        m_ipos(ipos),
        m_numWords(PositionLayout(eng, ilab, ipos).numWords),
        m_member(MemberFor(m_numWords)),
        m_entries(m_numWords + 1, 0.0) {}

  void Lay();

 private:
  void ReadPosition();
  double PathOf(int word, bool selects);
  bool SelectsPerValue() const { return m_numWords <= c_mostWordsPerPathValue; }
  double WordSpaceFactor() const;
  double SwingOfStep() const;
  OverrunCase CaseOfRoom() const;

  void LayRepeated();
  void LayUnsplit();
  /// The text of `width` within its path, with its words spaced as the class asks.
  void LayUnsplitWithin(double width);
  /// The text of `width` where it may run past an end of its path, by the room there is at either end.
  void LayUnsplitOverrunning(double width);
  void LaySplit();
  std::vector<Piece> PiecesOfSplit() const;
  void PlaceCentredPieces(std::vector<Piece>& pieces);
  void PlaceOverrunningPieces(std::vector<Piece>& pieces, double widest);
  /// Moves centred pieces that overshoot one end of their paths, `endPaths` long, together towards the end with more
  /// room.
  void MoveOvershootingPieces(std::vector<Piece>& pieces, const std::vector<double>& endPaths) const;
  void StorePieces(const std::vector<Piece>& pieces);
  void FillWordsBetween();
  double FilledFromNeighbour(int word) const;
  void WriteEntries();

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  int m_numWords;
  const Member& m_member;
  std::vector<double> m_entries;  ///< From 1; E_1 from the path's start, E_N from its end.

  int8_t m_splId = 0;
  int8_t m_ovrId = 0;
  double m_freeStart = 0.0;
  double m_freeFinish = 0.0;
  double m_entryPathLength = 0.0;  ///< P: the path length in force when the layout began.
  double m_wordSpace = 0.0;        ///< sp
  double m_shiftStep = 0.0;        ///< The length of one shift step.
  double m_shift = 0.0;            ///< H: the shift step in force times that.
  int32_t m_shiftValue = 0;        ///< c
};

void PartsLayout::ReadPosition() {
  const TrialPosition& position = PositionAt(m_eng, m_ilab, m_ipos);
  const TrialPositionTextLayout& layout = *position.layout;
  const StreetStepTable& table = m_eng.streetSteps().table;
  const int32_t maximum = table.Maximum(StreetStep::Shift);
  m_shiftValue = table.ValueInForce(StreetStep::Shift);
  m_shiftStep = maximum != 0 ? m_eng.currentLabel().block.widthUnit / maximum : 0.0;
  m_shift = m_shiftValue * m_shiftStep;

  m_splId = position.splId;
  m_ovrId = layout.ovrId;
  if (m_ovrId >= 1) {
    m_freeStart = layout.freeStart;
    m_freeFinish = layout.freeFinish;
    ClassifyPositionParts(m_eng, m_ilab, m_ipos);
  }
  m_entryPathLength = m_eng.workingPaths().workingLabel.g_workPathLength;

  const double spaces = TotalWordWidth(m_eng, WordSpaces::With) - TotalWordWidth(m_eng, WordSpaces::Without);
  m_wordSpace = std::max(0.0, spaces * WordSpaceFactor());
}

double PartsLayout::WordSpaceFactor() const {
  constexpr int c_threeWords = 3;
  constexpr double c_halfOfTwoSpaces = 0.5;
  constexpr double c_thirdOfRepeatedSpaces = 1.0 / 3.0;
  if (m_numWords == c_threeWords) {
    return m_eng.streetPass().g_repeatedFeature ? c_thirdOfRepeatedSpaces : c_halfOfTwoSpaces;
  }
  return 1.0 / (m_numWords - 1);
}

/// A: the swing of pieces of one word each.
double PartsLayout::SwingOfStep() const {
  if (m_shiftStep == 0.0 || m_shiftValue == 0) return 0.0;
  const double direction = m_shiftValue % 2 == 1 ? -c_swingPerStep : c_swingPerStep;
  return ((m_shiftValue - 1) / 2 + 1) * m_shiftStep * direction;
}

/// P(word): the length of the path that carries the word, when the layout selects it; else P.
double PartsLayout::PathOf(int word, bool selects) {
  if (!selects) return m_entryPathLength;
  SelectLabelPathSlot(m_eng, m_ilab, m_ipos, word);
  return m_eng.workingPaths().workingLabel.g_workPathLength;
}

OverrunCase PartsLayout::CaseOfRoom() const {
  if (m_freeStart > 0.0 && m_freeFinish == 0.0) return OverrunCase::StartOnly;
  if (m_freeStart == 0.0 && m_freeFinish > 0.0) return OverrunCase::FinishOnly;
  if (m_freeStart <= 0.0 || m_freeFinish <= 0.0) return OverrunCase::NoRoom;
  const LineEnds& ends = m_eng.lineEnds();
  if (ends.g_lineStartJunction == 0 && ends.g_lineEndJunction > 0) return OverrunCase::KeepOffFinishJunction;
  if (ends.g_lineStartJunction > 0 && ends.g_lineEndJunction == 0) return OverrunCase::KeepOffStartJunction;
  return OverrunCase::Centred;
}

void PartsLayout::Lay() {
  ReadPosition();
  const bool repeated = m_eng.streetPass().g_repeatedFeature;
  if (repeated) {
    LayRepeated();
  } else if (m_splId == c_unsplit) {
    LayUnsplit();
  } else {
    LaySplit();
  }
  if (!repeated && m_numWords >= 3) FillWordsBetween();
  WriteEntries();

  if (m_splId >= c_splitInHalves && !repeated) ShiftPiecesForVariant(m_eng, m_ilab, m_ipos);
  if (m_numWords >= 3) ScorePartLayout(m_eng, m_numWords, m_ilab, m_ipos, WorkRecordLoad::AsLoaded);
  if (SelectsPerValue()) SelectLabelPathSlot(m_eng, m_ilab, m_ipos, 0);
}

void PartsLayout::LayRepeated() {
  const double width = TotalWordWidth(m_eng, WordSpaces::With);
  const double start = std::max(0.0, (PathOf(1, SelectsPerValue()) - width) / 2.0 - 2.0 * m_shift);
  const int half = (m_numWords + 1) / 2;
  m_entries[1] = start;
  m_entries[m_numWords] = start;
  for (int word = 2; word <= half; ++word) {
    m_entries[word] = WordWidth(m_eng, word - 1) + m_wordSpace + m_entries[word - 1];
  }
  for (int word = m_numWords - 1; word >= half + 1; --word) {
    m_entries[word] = WordWidth(m_eng, word + 1) + m_wordSpace + m_entries[word + 1];
  }
  // The layouts of three and four words keep their own first placement of the inner words.
  if (m_numWords == 3) m_entries[2] = start + m_wordSpace;
  if (m_numWords == 4) m_entries[3] = WordWidth(m_eng, 4) + m_wordSpace;
}

void PartsLayout::LayUnsplit() {
  const double width = TotalWordWidth(m_eng, WordSpaces::With);
  if (m_ovrId == 0) {
    LayUnsplitWithin(width);
  } else {
    LayUnsplitOverrunning(width);
  }
}

void PartsLayout::LayUnsplitWithin(double width) {
  double& first = m_entries[1];
  double& last = m_entries[m_numWords];
  if (TestPartSpacingMode(m_eng, m_ilab) == PartSpacing::Fixed) {
    double start = std::max(0.0, (PathOf(1, SelectsPerValue()) - width) / 2.0 - 2.0 * m_shift);
    if (m_shiftValue == 0) {
      const double clearance = m_eng.currentLabel().block.clearance;
      m_eng.laidWords().g_currentClearance = clearance;
      if (start > clearance) {
        if (const auto growth = GetWordSpaceStretch(m_eng, m_ilab, m_ipos)) {
          start -= std::min(m_member.stretchFactor * *growth, start - clearance);
        }
      }
    }
    first = last = start;
  } else {
    first = last = GetEvenWordSpread(m_eng, m_ilab, m_ipos).margin;
  }
}

void PartsLayout::LayUnsplitOverrunning(double width) {
  double& first = m_entries[1];
  double& last = m_entries[m_numWords];
  const double atStart = PathOf(1, SelectsPerValue());
  const double atEnd = PathOf(m_numWords, SelectsPerValue());
  const OverrunCase room = CaseOfRoom();
  switch (room) {
    case OverrunCase::StartOnly:
      first = atStart - width - m_shift;
      break;
    case OverrunCase::FinishOnly:
      last = atEnd - width - m_shift;
      break;
    case OverrunCase::KeepOffFinishJunction:
      first = atStart - m_freeFinish - width - m_shift;
      last = m_freeFinish;
      break;
    case OverrunCase::KeepOffStartJunction:
      first = m_freeStart;
      last = atEnd - m_freeStart - width - m_shift;
      break;
    case OverrunCase::NoRoom:
      break;
    case OverrunCase::Centred:
      first = (atStart - m_freeStart - m_freeFinish - width) / 2.0 + m_freeStart;
      last = (atEnd - m_freeStart - m_freeFinish - width) / 2.0 + m_freeFinish;
      // Text that overshoots one end moves towards the end with more room.
      if (m_freeFinish > m_freeStart && first < 0.0) {
        last -= std::abs(first);
        first = 0.0;
      } else if (m_freeFinish <= m_freeStart && last < 0.0) {
        first -= std::abs(last);
        last = 0.0;
      }
  }
}

std::vector<Piece> PartsLayout::PiecesOfSplit() const {
  const int half = (m_numWords + 1) / 2;
  std::vector<Piece> pieces;
  if (m_numWords == 3) {
    if (m_splId == c_splitInHalves) pieces = {{1, 2}, {3, 3}};
    if (m_splId == c_splitAfterFirstWord) pieces = {{1, 1}, {2, 3}};
    if (m_splId == c_splitInThree) pieces = {{1, 1}, {2, 2}, {3, 3}};
  } else if (m_splId == c_splitInHalves) {
    pieces = {{1, half}, {half + 1, m_numWords}};
  }
  for (Piece& piece : pieces) {
    piece.width = piece.HasOneWord() ? WordWidth(m_eng, piece.first)
                                     : WordRunWidth(m_eng, piece.first, piece.last, WordSpaces::With);
  }
  return pieces;
}

void PartsLayout::LaySplit() {
  std::vector<Piece> pieces = PiecesOfSplit();
  LaidWords& laid = m_eng.laidWords();
  if (pieces.empty()) {
    laid.g_pieceWidth1 = laid.g_pieceWidth2 = TotalWordWidth(m_eng, WordSpaces::With);
    return;
  }
  laid.g_pieceWidth1 = pieces.front().width;
  laid.g_pieceWidth2 = pieces.back().width;

  const bool threeWidths = IsThreePieceSplit(m_eng, m_ilab, m_ipos);
  double widest = std::max(pieces[0].width, pieces[1].width);
  if (threeWidths && pieces.size() == 3) widest = std::max(widest, pieces[2].width);

  if (m_ovrId == 0) {
    PlaceCentredPieces(pieces);
  } else {
    PlaceOverrunningPieces(pieces, widest);
  }
  StorePieces(pieces);
}

void PartsLayout::PlaceCentredPieces(std::vector<Piece>& pieces) {
  const bool singleWords = std::ranges::all_of(pieces, &Piece::HasOneWord);
  const double shift = singleWords ? SwingOfStep() : -m_shift;
  const bool selects = SelectsPerValue() || m_numWords == c_fiveWords;
  for (Piece& piece : pieces) {
    piece.start = (PathOf(piece.first, selects) - piece.width) / 2.0 + shift;
    piece.end = piece.start;
  }
}

void PartsLayout::PlaceOverrunningPieces(std::vector<Piece>& pieces, double widest) {
  const OverrunCase room = CaseOfRoom();

  std::vector<double> endPaths;
  for (Piece& piece : pieces) {
    const double indent = (widest - piece.width) / 2.0;
    const double atStart = PathOf(piece.first, SelectsPerValue());
    const double atEnd = PathOf(piece.last, SelectsPerValue());
    endPaths.push_back(atEnd);
    switch (room) {
      case OverrunCase::StartOnly:
        piece.start = atStart - widest - m_shift + indent;
        piece.end = indent;
        break;
      case OverrunCase::FinishOnly:
        piece.start = indent;
        piece.end = atEnd - widest - m_shift + indent;
        break;
      case OverrunCase::KeepOffFinishJunction:
        piece.start = atStart - m_freeFinish - widest - m_shift + indent;
        piece.end = m_freeFinish + indent;
        break;
      case OverrunCase::KeepOffStartJunction:
        piece.start = m_freeStart + indent;
        piece.end = atEnd - m_freeStart - widest - m_shift + indent;
        break;
      case OverrunCase::NoRoom:
        piece.start = piece.end = 0.0;
        break;
      case OverrunCase::Centred:
        piece.start = (atStart - m_freeStart - m_freeFinish - widest) / 2.0 + m_freeStart + indent;
        piece.end = (atEnd - m_freeStart - m_freeFinish - widest) / 2.0 + m_freeFinish + indent;
    }
  }
  if (room == OverrunCase::Centred) MoveOvershootingPieces(pieces, endPaths);
}

void PartsLayout::MoveOvershootingPieces(std::vector<Piece>& pieces, const std::vector<double>& endPaths) const {
  double overshoot = 0.0;
  if (m_freeFinish > m_freeStart) {
    overshoot = std::ranges::min(pieces, {}, &Piece::start).start;
  } else {
    overshoot = std::numeric_limits<double>::max();
    for (size_t index = 0; index < pieces.size(); ++index) {
      const Piece& piece = pieces[index];
      const double room = piece.HasOneWord() ? endPaths[index] - piece.width - piece.start : piece.end;
      overshoot = std::min(overshoot, room);
    }
  }
  if (overshoot >= 0.0) return;
  const double towardsFinish = m_freeFinish > m_freeStart ? 1.0 : -1.0;
  for (Piece& piece : pieces) {
    piece.start += towardsFinish * std::abs(overshoot);
    piece.end -= towardsFinish * std::abs(overshoot);
  }
}

void PartsLayout::StorePieces(const std::vector<Piece>& pieces) {
  constexpr int c_fewestWordsInFixedEntries = 7;
  if (m_numWords >= c_fewestWordsInFixedEntries) {
    // These keep their piece values where the layout of six words has them, whatever their pieces.
    m_entries[1] = pieces[0].start;
    m_entries[3] = pieces[0].end;
    m_entries[4] = pieces[1].start;
    m_entries[6] = pieces[1].end;
    return;
  }
  for (const Piece& piece : pieces) {
    m_entries[piece.first] = piece.start;
    if (!piece.HasOneWord()) m_entries[piece.last] = piece.end;
  }
}

double PartsLayout::FilledFromNeighbour(int word) const {
  if (m_numWords == 3) return m_entries[1] + m_wordSpace;
  const int half = (m_numWords + 1) / 2;
  if (word <= half) return WordWidth(m_eng, word - 1) + m_wordSpace + m_entries[word - 1];
  return WordWidth(m_eng, word + 1) + m_wordSpace + m_entries[word + 1];
}

void PartsLayout::FillWordsBetween() {
  for (const Fill& fill : m_member.fills) {
    if (fill.onlyWhenEmpty && m_entries[fill.word] != 0.0) continue;
    m_entries[fill.word] = FilledFromNeighbour(fill.word);
  }
}

void PartsLayout::WriteEntries() {
  for (int word = 1; word <= m_numWords; ++word) WritePartAtBaseDist(m_eng, m_ilab, m_ipos, word, m_entries[word]);
}

}  // namespace

void PlacePartsAlongLine(Eng& eng, int ilab, int ipos) {
  const int numWords = PositionLayout(eng, ilab, ipos).numWords;
  if (numWords < c_fewestWords || numWords > c_mostWords) return;
  PartsLayout(eng, ilab, ipos).Lay();
}

}  // namespace pondra
