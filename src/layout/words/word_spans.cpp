/*
 * Keeps where laid-out words start and end, as distances and vertices, in the work record's part
 * span table, and works out the gaps between them. The spans must be written before a gap is read,
 * since a gap is just the difference of two stored distances. The position's word count and
 * `splId` then decide which gaps matter: one that falls on a cut says nothing about spacing, as
 * its two words belong to different pieces.
 */
#include "layout/words/word_spans.h"

#include <algorithm>
#include <optional>

#include "engine/paths/working_path_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/position_accessors.h"
#include "layout/line_sides.h"
#include "layout/words/word_measures.h"
#include "support/numeric.h"

namespace pondra {
namespace {

/// The separation of words that stand on different lines, in word spaces.
constexpr double c_separationOfLines = 1.01;

/// Words that cannot spread get the benefit of the doubt.
constexpr double c_fixedSpacingAllowance = 1.05;

/// The share of a word space that still reads as one.
constexpr double c_readableSpace = 0.75;

/// The ways of cutting a street label, by `splId`.
enum class TextCut { None = 0, TwoPieces = 1, AfterFirstWord = 2, ThreePieces = 3 };

/// The four entries of a word, which follow the text height.
enum class SpanField { StartDistance = -2, StartVertex = -1, EndDistance = 0, EndVertex = 1 };

// Word 1 takes entries 2 to 5 and word 2 entries 6 to 9. Words must count from 1, as word 0 would
// reach down to entry -2.
constexpr int SpanEntry(int word, SpanField field) { return 4 * word + static_cast<int>(field); }

void WriteSpan(Eng& eng, int word, SpanField field, double value) {
  eng.workRecord().SetPartSpan(SpanEntry(word, field), value);
}

double ReadSpan(const Eng& eng, int word, SpanField field) {
  return eng.workRecord().PartSpanAt(static_cast<size_t>(SpanEntry(word, field)));
}

double RoundUpToWordSpace(const Eng& eng, int ilab, int ipos, double gap) {
  const double space = GetWordSpaceWidth(eng, ilab, ipos);
  // With a space of 4, a gap from 3 up to 4 becomes 4, while 2.9 and 5 stay as they are.
  return gap >= c_readableSpace * space && gap < space ? space : gap;
}

bool HasLineForEachWord(int numWords, int splId) {
  // Two words have a line each after any cut, three words only in three pieces.
  return numWords == 1 || (numWords == 2 && splId >= 1) || (numWords == 3 && TextCut{splId} == TextCut::ThreePieces);
}

double GapOfCut(const Eng& eng, int ilab, int ipos, TextCut cut) {
  switch (cut) {
    case TextCut::None:
      return GetMinWordGap(eng, ilab, ipos);
    case TextCut::TwoPieces:
      return GetEndWordGap(eng, ilab, ipos);
    case TextCut::AfterFirstWord:
      return GetSecondWordGap(eng, ilab, ipos);
    default:
      // Three pieces of four or more words end here, as does a `splId` outside the enumeration.
      return 0.0;
  }
}

}  // namespace

void SetPartStartDistance(Eng& eng, int word, double distance) {
  WriteSpan(eng, word, SpanField::StartDistance, distance);
}
void SetPartEndDistance(Eng& eng, int word, double distance) { WriteSpan(eng, word, SpanField::EndDistance, distance); }
void SetPartStartVertex(Eng& eng, int word, int vertex) { WriteSpan(eng, word, SpanField::StartVertex, vertex); }
void SetPartEndVertex(Eng& eng, int word, int vertex) { WriteSpan(eng, word, SpanField::EndVertex, vertex); }

double GetPartStartDistance(const Eng& eng, int word) { return ReadSpan(eng, word, SpanField::StartDistance); }
double GetPartEndDistance(const Eng& eng, int word) { return ReadSpan(eng, word, SpanField::EndDistance); }
// Vertices share the table with the distances and are read as floating-point numbers, so they are
// rounded back to an index.
int GetPartStartVertex(const Eng& eng, int word) { return RoundHalfAway(ReadSpan(eng, word, SpanField::StartVertex)); }
int GetPartEndVertex(const Eng& eng, int word) { return RoundHalfAway(ReadSpan(eng, word, SpanField::EndVertex)); }

double GapAfterWord(const Eng& eng, int word) {
  // `word` must have a successor. An end at 40 and a next start at 46 give 6; a next start at 38
  // gives -2.
  return GetPartStartDistance(eng, word + 1) - GetPartEndDistance(eng, word);
}

double GetPartSeparation(const Eng& eng, int ilab, int ipos) {
  const int numWords = PositionLayout(eng, ilab, ipos).numWords;
  if (numWords < 1) return 0.0;
  const int splId = PositionAt(eng, ilab, ipos).splId;
  // No span is read here: a space of 4 gives 4.04, just enough to pass a comparison with one
  // space.
  if (HasLineForEachWord(numWords, splId)) return c_separationOfLines * GetWordSpaceWidth(eng, ilab, ipos);

  const double gap = GapOfCut(eng, ilab, ipos, TextCut{splId});
  // Where the spacing is fixed, a gap of 4 counts as 4.2.
  return TestPartSpacingMode(eng, ilab) == PartSpacing::Fixed ? gap * c_fixedSpacingAllowance : gap;
}

double GetMinWordGap(const Eng& eng, int ilab, int ipos) {
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  if (layout.numWords < 2) return 0.0;
  double narrowest = GapAfterWord(eng, 1);
  for (int word = 2; word < layout.numWords; ++word) narrowest = std::min(narrowest, GapAfterWord(eng, word));
  return layout.ovrId > 0 ? RoundUpToWordSpace(eng, ilab, ipos, narrowest) : narrowest;
}

double GetEndWordGap(const Eng& eng, int ilab, int ipos) {
  const bool twoPairs = PositionLayout(eng, ilab, ipos).numWords == 4;
  // Four words are halved into 1 to 2 and 3 to 4, so the second gap is the cut and is left out.
  // Three words leave 1 to 2 and 3, where only the first gap lies inside a piece.
  const double gap = twoPairs ? std::min(GapAfterWord(eng, 1), GapAfterWord(eng, 3)) : GapAfterWord(eng, 1);
  return RoundUpToWordSpace(eng, ilab, ipos, gap);
}

double GetSecondWordGap(const Eng& eng, int ilab, int ipos) {
  // With the first word cut off, the first gap is the cut, and the second is the first one inside
  // the remaining piece.
  return RoundUpToWordSpace(eng, ilab, ipos, GapAfterWord(eng, 2));
}

double LongestPartInFreeEnds(const Eng& eng, int ilab, int ipos) {
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  const double streetEnd = eng.workingPaths().workingLabel.g_workPathLength - layout.freeFinish;
  // An empty value is kept apart from a gap of 0, so that when the only gap found is an overlap,
  // its negative width is returned.
  std::optional<double> widest;
  for (int word = 1; word < layout.numWords; ++word) {
    // On a path of 100 with 10 free at both ends, a gap counts when its word ends before 10 or the
    // next one starts after 90. Reaching into the free room is enough; the gap need not lie wholly
    // inside it.
    const bool inFreeEnd =
        GetPartEndDistance(eng, word) < layout.freeStart || GetPartStartDistance(eng, word + 1) > streetEnd;
    const double gap = GapAfterWord(eng, word);
    if (inFreeEnd && (!widest || gap > *widest)) widest = gap;
  }
  return widest.value_or(0.0);
}

}  // namespace pondra
