/*
 * Cuts a label's text into the lines it has at one of its positions. Each query builds its own
 * LineWalk, which tests the cells from left to right, hands out a line at each break it finds and
 * gives the rest of the text last. The two-line queries and the part queries use different rules
 * for when a position counts as one line, so they can disagree about the same position.
 */
#include "text/measure/line_ranges.h"

#include <algorithm>

#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"
#include "text/measure/break_finder.h"

namespace pondra {
namespace {

constexpr uint64_t c_everySeparator = ~uint64_t{0};
constexpr int32_t c_maxCountedLines = 50;

/// Gives the lines of a text one after the other.
class LineWalk {
 public:
  LineWalk(const Eng& eng, int ilab, BreakFinder breaks)
      : m_eng(eng), m_breaks(breaks), m_rest(GetLabelCharRange(eng, ilab)), m_cell(m_rest.first) {}

  /// Every text has a first line, even an empty one.
  std::optional<TextSpan> Next() {
    if (m_finished) return std::nullopt;
    // A break at the last character would leave no line behind it.
    while (m_cell < m_rest.last) {
      // The cell is passed before it is judged, so a separator that starts a line is not tested
      // again when that line is read. In AB-CD at cells 1 to 5, a StartsLine break at cell 3 gives
      // cells 1 to 2; the next line starts at 3, but testing goes on at 4.
      const int cell = m_cell++;
      const SeparatorType type = m_breaks.Next(cell, LabelChar(m_eng, cell));
      if (type == SeparatorType::None) continue;
      const TextSpan line = {m_rest.first, LastCellBeforeBreak(cell, type)};
      m_rest.first = FirstCellAfterBreak(cell, type);
      return line;
    }
    m_finished = true;
    return m_rest;
  }

 private:
  const Eng& m_eng;
  BreakFinder m_breaks;
  TextSpan m_rest;  ///< From the start of the next line.
  int m_cell;       ///< The next to be tested for a break.
  bool m_finished = false;
};

/// The lines for a layout that knows only a first and a second one.
LineWalk OuterLines(const Eng& eng, int ilab, int ipos) {
  const RawLabel& label = LabelObject(eng, ilab);
  if (ipos == 0) return {eng, ilab, {label, c_everySeparator}};
  const TrialPosition& position = label.Position(ipos);
  // A positive splitIndex is a single break that the position takes or leaves, as splId tells;
  // with any other splitIndex the position's spl decides.
  const bool oneLine = label.splitIndex > 0 && position.splId != c_splitInHalves;
  return {eng, ilab, oneLine ? BreakFinder() : BreakFinder(label, position.spl)};
}

LineWalk PositionLines(const Eng& eng, int ilab, int ipos) {
  const RawLabel& label = LabelObject(eng, ilab);
  if (ipos == 0) return {eng, ilab, {label, c_everySeparator}};
  const TrialPosition& position = label.Position(ipos);
  // In part mode spl is consulted even when splId is c_unsplit.
  const bool oneLine = position.splId == c_unsplit && !label.IsPartMode();
  return {eng, ilab, oneLine ? BreakFinder() : BreakFinder(label, position.spl)};
}

}  // namespace

TextSpan GetFirstLineCharRange(const Eng& eng, int ilab, int ipos) { return *OuterLines(eng, ilab, ipos).Next(); }

TextSpan GetSecondLineCharRange(const Eng& eng, int ilab, int ipos) {
  LineWalk lines = OuterLines(eng, ilab, ipos);
  TextSpan lastLine;
  while (const std::optional<TextSpan> line = lines.Next()) lastLine = *line;
  return lastLine;
}

std::optional<TextSpan> GetPositionPartCharRange(const Eng& eng, int ilab, int ipos, int part) {
  LineWalk lines = PositionLines(eng, ilab, ipos);
  std::optional<TextSpan> line;
  // With a part below 1 the loop does not run and the result is empty; past the last line Next
  // keeps giving nothing.
  for (int number = 1; number <= part; ++number) line = lines.Next();
  return line;
}

std::vector<TextSpan> GetPositionPartCharRanges(const Eng& eng, int ilab, int ipos) {
  LineWalk lines = PositionLines(eng, ilab, ipos);
  std::vector<TextSpan> parts;
  while (const std::optional<TextSpan> line = lines.Next()) parts.push_back(*line);
  return parts;
}

int32_t LongestPositionPartLength(const Eng& eng, int ilab, int ipos) {
  LineWalk lines = PositionLines(eng, ilab, ipos);
  int32_t longest = 0;
  while (const std::optional<TextSpan> line = lines.Next()) longest = std::max(longest, line->length());
  return longest;
}

PartLengths ShortestPositionPartLength(const Eng& eng, int ilab, int ipos) {
  LineWalk lines = PositionLines(eng, ilab, ipos);
  PartLengths lengths;
  // The count runs one ahead of the lines read: with three lines the fourth call gives nothing,
  // and count goes back from 4 to 3. With 49 lines the loop ends by its condition and count stays
  // at 50.
  for (lengths.count = 1; lengths.count < c_maxCountedLines; ++lengths.count) {
    const std::optional<TextSpan> line = lines.Next();
    if (!line) {
      --lengths.count;
      break;
    }
    lengths.shortest = std::min(lengths.shortest, line->length());
    lengths.longest = std::max(lengths.longest, line->length());
  }
  return lengths;
}

}  // namespace pondra
