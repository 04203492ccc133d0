#include "model/results/text_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "model/labels/straight_layout.h"
#include "model/results/placed_label.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"

namespace pondra {
namespace {

/// How far, in radians, the way from one word to the next may bend and still count as straight.
constexpr double c_straightTolerance = 0.01;

/// The share of the mean of the gaps before it by which a word gap may differ and still count as the same.
constexpr double c_uniformGapTolerance = 0.05;

/// Where two words of a line meet.
struct WordGap {
  TextRange line;
  int before = 0;  ///< The last character of the earlier word.
  int after = 0;   ///< The first one of the later word.
};

/// Up to this many words, each is found on its own: finding one reads the text from its start only up to the word.
constexpr int c_wordsFoundOneByOne = 32;

/// Calls `use` with the words of the label and the lines of the label, each as a function from its number to its
/// characters.
template <class Use>
auto WithWordsAndLines(const PlacedLabel& label, Use use) {
  if (label.GetPartCount() <= c_wordsFoundOneByOne) {
    return use([&](int word) { return label.GetPart(word); }, [&](int line) { return label.GetLine(line); });
  }
  // A text of thousands of words is read once for all of them.
  const std::vector<TextRange> words = label.segments.TextSegmentsOf(SegmentLevel::Word);
  const std::vector<TextRange> lines = label.segments.TextSegmentsOf(SegmentLevel::Line);
  return use([&](int word) { return words[static_cast<size_t>(word)]; },
             [&](int line) { return lines[static_cast<size_t>(line)]; });
}

std::vector<WordGap> WordGaps(const PlacedLabel& label) {
  return WithWordsAndLines(label, [&](auto wordAt, auto lineAt) {
    std::vector<WordGap> gaps;
    int word = 0;
    for (int line = 0; line < label.GetLineCount(); ++line) {
      const TextRange characters = lineAt(line);
      for (; word + 1 < label.GetPartCount() && wordAt(word + 1).first <= characters.last; ++word) {
        const WordGap gap{characters, wordAt(word).last, wordAt(word + 1).first};
        if (gap.before >= characters.first) gaps.push_back(gap);
      }
    }
    return gaps;
  });
}

bool HasMoreWordsThanLines(const PlacedLabel& label) { return label.GetPartCount() > label.GetLineCount(); }

/// The same gap among boxes that are stored in reverse order.
WordGap Reflected(const WordGap& gap) {
  const int sum = gap.line.first + gap.line.last;
  return {gap.line, sum - gap.before, sum - gap.after};
}

/// A host cannot draw a gap narrower than a space.
double GapWidth(const PlacedLabel& label, const WordGap& gap) {
  return std::max(CharacterGap(label, gap.before, gap.after), label.font()->GetSpaceWidth());
}

bool RunsStraightThrough(Point2D from, Point2D vertex, Point2D to) {
  return std::abs(std::abs(SignedAngle(from, vertex, to)) - std::numbers::pi) < c_straightTolerance;
}

bool ContinuesBaseline(const PlacedLabel& label, const WordGap& gap) {
  const auto before = label.GetCharacterBaseline(gap.before);
  const auto after = label.GetCharacterBaseline(gap.after);
  return RunsStraightThrough(before.start, before.end, after.start) &&
         RunsStraightThrough(before.end, after.start, after.end);
}

/// The first of equally long words; empty without words.
TextRange LongestWord(const PlacedLabel& label) {
  return WithWordsAndLines(label, [&](auto wordAt, auto) {
    TextRange longest;
    for (int word = 0; word < label.GetPartCount(); ++word) {
      const TextRange characters = wordAt(word);
      if (characters.last - characters.first > longest.last - longest.first) longest = characters;
    }
    return longest;
  });
}

/// The arc from a character to the next: the mean of the chord and of the way through the meeting of their baselines.
/// Nothing when the baselines are parallel.
std::optional<double> GapAlongCurve(const PlacedLabel& label, int index) {
  const Point2D direction = BaselineDirection(label, index);
  const Point2D nextDirection = BaselineDirection(label, index + 1);
  const double sine = Cross(direction, nextDirection);
  const double cosine = Dot(direction, nextDirection);
  if (sine == 0.0) return std::nullopt;

  const Point2D chord = label.GetCharacterBaselineStart(index + 1) - label.GetCharacterBaselineEnd(index);
  const double along = Dot(chord, direction);
  const double across = Cross(direction, chord);
  const double toMeeting = cosine == 0.0 ? along : along - across / (sine / cosine);
  return (toMeeting + VectorLength(along - toMeeting, across) + VectorLength(chord)) * 0.5;
}

double GapAfterLetter(const PlacedLabel& label, int index) {
  const double gap = CharacterGap(label, index, index + 1);
  const bool spreadOnCurve = label.IsIrregular() && gap > label.font()->TextHeight();
  return spreadOnCurve ? GapAlongCurve(label, index).value_or(gap) : gap;
}

}  // namespace

double LineWidth(const PlacedLabel& label, int line) {
  return PointDistance(LineStartPoint(label, line), label.GetCharacterBaselineEnd(label.GetLine(line).last));
}

double CharacterGap(const PlacedLabel& label, int earlier, int later) {
  const Quad& before = label.boxes[earlier];
  const Quad& after = label.boxes[later];
  if (label.engine().options().m_mirrored) return QuadsCornerDistance(before, after);
  const Point2D up = UnitDirection(after[0], after[3]);
  return std::min(Cross(up, before[1] - after[0]), Cross(up, before[2] - after[0]));
}

std::optional<double> MeasureUniformWordSpacing(const PlacedLabel& label) {
  if (!HasMoreWordsThanLines(label) || label.IsCurvedAlongPath()) return label.GetWordSpacing();

  double sum = 0.0;
  int count = 0;
  for (const WordGap& gap : WordGaps(label)) {
    if (!label.IsJustified() && !ContinuesBaseline(label, gap)) return std::nullopt;
    const double width = GapWidth(label, gap);
    if (count > 0 && std::abs(width - sum / count) > c_uniformGapTolerance * (sum / count)) return std::nullopt;
    sum += width;
    ++count;
  }
  return count > 0 ? sum / count - 2.0 * label.GetAverageLetterGap() : label.font()->GetSpaceWidth();
}

double PlacedLabel::GetAverageWordGap() const {
  if (!HasMoreWordsThanLines(*this)) return 0.0;
  if (IsCurvedAlongPath()) return 2.0 * GetCharacterSpacing() + GetWordSpacing();

  const std::vector<WordGap> gaps = WordGaps(*this);
  if (gaps.empty()) return 2.0 * GetCharacterSpacing() + font()->GetSpaceWidth();

  const bool reflect =
      engine().options().m_mirrored && !properties()->AllowsOverlapDeletion() && !properties()->GetStretchCharSpacing();
  double sum = 0.0;
  for (const WordGap& gap : gaps) sum += GapWidth(*this, reflect ? Reflected(gap) : gap);
  return sum / static_cast<double>(gaps.size());
}

double PlacedLabel::GetAverageLetterGap() const {
  const TextRange word = LongestWord(*this);
  double sum = 0.0;
  int count = 0;
  for (int index = word.first; index < word.last; ++index) {
    const double gap = GapAfterLetter(*this, index);
    if (gap <= 0.0) continue;
    sum += gap;
    ++count;
  }
  return count > 0 ? sum / count : 0.0;
}

}  // namespace pondra
