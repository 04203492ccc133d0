#include "positions/street/adjust/split_offsets.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/records/current_label_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/street_pass_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/measures/label_measures.h"
#include "layout/words/street_pieces.h"
#include "positions/street/adjust/part_shift_toolkit.h"
#include "positions/street/words/word_distances.h"
#include "support/numeric.h"
#include "text/line_directions.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

/// Text in two pieces keeps to its side of the line: on side 1 at least this far off it, on side 2 at most on it.
constexpr float c_leastSideOneOffset = 0.00001f;
constexpr float c_mostSideTwoOffset = 0.0f;

/// The street variants come in cycles of five: the first of each cycle slides nothing, the second and third slide a
/// piece towards the line's end, the fourth and fifth towards its start.
constexpr int c_variantCycle = 5;
constexpr int c_firstVariantTowardsStart = 3;

/// Pieces of nearly the same width, less than half a width unit apart, slide in fewer and longer moves.
constexpr double c_nearlyEvenShare = 0.5;
constexpr int c_fewestEvenSlides = 2;

enum class Piece : int8_t { First, Last };

/// Whether the words of the piece also slide along the line at each offset.
enum class Sliding : bool { No, Yes };

/// The moves of a piece along the line that are tried at each offset: `count` positions `length` apart, the first
/// where the piece stands.
struct PieceSlides {
  int count = 1;
  double length = 0.0;
};

/// By the street variant being laid, from the difference of the two pieces' widths.
PieceSlides SlidesForVariant(const Eng& eng) {
  const int cycleIndex = WrapIndex(eng.streetPass().g_variantIndex - 1, c_variantCycle);
  if (cycleIndex == 0) return {};

  const LaidWords& words = eng.laidWords();
  const double difference = std::abs(words.g_pieceWidth1 - words.g_pieceWidth2);
  int count = eng.quality().iqlt_prt_3;
  if (difference < c_nearlyEvenShare * eng.currentLabel().block.widthUnit) {
    count = count / 2 > c_fewestEvenSlides ? count / 2 : c_fewestEvenSlides;
  }
  count = std::max(count, 1);
  const double length = difference / (4.0 * count);
  return {count, cycleIndex >= c_firstVariantTowardsStart ? -length : length};
}

void SetOffset(Eng& eng, int ilab, int ipos, float offset) { PositionAt(eng, ilab, ipos).layout.Edit().off = offset; }

/// The feature cost of the piece's words, when the position can be laid out; the scoring lays it out.
std::optional<int32_t> ScoreIfBuilt(Eng& eng, int ilab, int ipos, PieceRange words, int32_t cutoff) {
  const TrialLayoutCheck check(eng);
  const PositionCost cost = ScoreParts(eng, ilab, ipos, ScoreMode::Features, cutoff, words);
  if (check.Failed()) return std::nullopt;
  return cost.featureSum;
}

/// Brings the offset of one piece of split text towards the line in equal steps, down to the least offset of the
/// label, and keeps the offset at which the piece covers least; with `sliding`, the piece's words are also slid along
/// the line at each offset. Sets `changed` when the piece covered anything at first.
void ReducePieceOffset(Eng& eng, int ilab, int ipos, Piece piece, Sliding sliding, bool& changed) {
  const NumberRange range =
      piece == Piece::First ? FirstPieceWordRange(eng, ilab, ipos) : LastPieceWordRange(eng, ilab, ipos);
  const PieceRange words{range.first, range.last};
  const int32_t startScore = ScoreParts(eng, ilab, ipos, ScoreMode::Features, c_noCutoff, words).featureSum;
  if (startScore == 0) return;
  changed = true;

  const double startOffset = TrlPsn_Off(eng, ilab, ipos);
  const double leastOffset = LabelLineOffsetDistance(eng, ipos, ilab, LabelFeatureIndex(eng, ilab));
  const bool reachesLeast = leastOffset >= std::abs(startOffset);
  if (sliding == Sliding::No && reachesLeast) return;

  PieceSlides slides;
  BaseDistances noted;
  if (sliding == Sliding::Yes) {
    SetStackedLineDirections(eng, ilab, ipos);
    noted = NoteBaseDistances(eng, ilab, ipos);
    slides = SlidesForVariant(eng);
  }
  const int numSteps = reachesLeast ? 0 : std::max(0, eng.quality().iqlt_prt_4);
  const double offsetStep =
      numSteps == 0 ? 0.0 : (piece == Piece::First ? -1.0 : 1.0) * (std::abs(startOffset) - leastOffset) / numSteps;

  int32_t bestScore = startScore;
  float bestOffset = static_cast<float>(startOffset);
  for (int offsetIndex = sliding == Sliding::Yes ? 0 : 1; offsetIndex <= numSteps; ++offsetIndex) {
    if (offsetIndex >= 1) SetOffset(eng, ilab, ipos, static_cast<float>(TrlPsn_Off(eng, ilab, ipos) + offsetStep));
    for (int slide = 0; slide < slides.count; ++slide) {
      if (slide >= 1) ShiftPartDists(eng, ilab, ipos, range.first, range.last, slides.length, ShiftStart::Current);
      const std::optional<int32_t> score = ScoreIfBuilt(eng, ilab, ipos, words, bestScore - 1);
      if (!score) continue;
      // Where the piece is free it stays, slides and all.
      if (*score == 0) return;
      if (*score < bestScore) {
        if (sliding == Sliding::Yes) noted = NoteBaseDistances(eng, ilab, ipos);
        bestScore = *score;
        bestOffset = PositionLayout(eng, ilab, ipos).off;
      }
    }
    if (sliding == Sliding::Yes) {
      ShiftPartDists(eng, ilab, ipos, range.first, range.last, (1 - slides.count) * slides.length, ShiftStart::Current);
    }
  }
  if (sliding == Sliding::Yes) {
    for (int part = 1; part <= noted.count; ++part) WritePartAtBaseDist(eng, ilab, ipos, part, noted.values[part]);
  }
  SetOffset(eng, ilab, ipos, bestOffset);
}

/// The narrower piece also slides: it has room to move along the line.
Sliding SlidingWhenNarrower(double pieceWidth, double otherWidth) {
  return pieceWidth >= otherWidth ? Sliding::No : Sliding::Yes;
}

}  // namespace

void AdjustSplitPartOffsets(Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (!eng.quality().lqlt_prt_1 || position.crvId == 0 || position.splId < c_splitInHalves) return;

  AdjusterFrame frame(eng, ilab, ipos);
  bool changed = false;
  const int numWords = position.layout->numWords;
  const int splId = position.splId;
  LaidWords& words = eng.laidWords();
  words.g_pieceWidth1 = GetPartWidthA(eng, numWords, splId);
  words.g_pieceWidth2 = GetPartWidthB(eng, numWords, splId);

  if (!IsThreePieceSplit(eng, ilab, ipos)) {
    if (position.layout->off > 0.0f) {
      ReducePieceOffset(eng, ilab, ipos, Piece::First, SlidingWhenNarrower(words.g_pieceWidth1, words.g_pieceWidth2),
                        changed);
      if (!(position.layout->off > c_leastSideOneOffset)) SetOffset(eng, ilab, ipos, c_leastSideOneOffset);
    } else {
      ReducePieceOffset(eng, ilab, ipos, Piece::Last, SlidingWhenNarrower(words.g_pieceWidth2, words.g_pieceWidth1),
                        changed);
      if (!(position.layout->off < c_mostSideTwoOffset)) SetOffset(eng, ilab, ipos, c_mostSideTwoOffset);
    }
  } else {
    // The middle piece stands between the two, so each outer piece is weighed against it.
    words.g_pieceWidth1 = GetPartWidthA(eng, numWords, splId);
    words.g_pieceWidth2 = GetPartWidthE(eng, numWords, splId);
    ReducePieceOffset(eng, ilab, ipos, Piece::First, SlidingWhenNarrower(words.g_pieceWidth1, words.g_pieceWidth2),
                      changed);
    words.g_pieceWidth1 = GetPartWidthE(eng, numWords, splId);
    words.g_pieceWidth2 = GetPartWidthB(eng, numWords, splId);
    ReducePieceOffset(eng, ilab, ipos, Piece::Last, SlidingWhenNarrower(words.g_pieceWidth2, words.g_pieceWidth1),
                      changed);
  }
  frame.Exit(AdjusterFrame::Commit::Yes, changed);
}

}  // namespace pondra
