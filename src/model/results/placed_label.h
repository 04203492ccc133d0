#pragma once

#include <string>
#include <vector>

#include "geometry/quad.h"
#include "model/labels/formed_label.h"

namespace pondra {

/// A label as it leaves a run: its text as placed, with a box for every character. On a mirrored map the boxes of each
/// line are stored in reverse order. A copy has neither the source's own font nor its marks; see `AssignFrom`.
class PlacedLabel : public FormedLabel, public virtual PondraEngine::PlacedLabel {
 public:
  /// Each starts without characters: straight, centred and at angle 0.
  explicit PlacedLabel(Eng& eng);
  explicit PlacedLabel(const pondra::RawLabel& source);

  /// Becomes a copy of `source`, with a copy of its own font.
  void AssignFrom(const PlacedLabel& source);

  char16_t GetCharacter(int index) const final { return m_placedText[index]; }
  const std::u16string& GetPlacedText() const final { return m_placedText; }
  PondraEngine::CharacterEdge GetCharacterBaseline(int index) const final;
  Point2D GetCharacterBaselineStart(int index) const final { return GetCharacterBaseline(index).start; }
  Point2D GetCharacterBaselineEnd(int index) const final { return GetCharacterBaseline(index).end; }
  Point2D GetCentre() const final;
  PondraEngine::CharacterEdge GetCharacterLeftEdge(int index) const final;
  PondraEngine::CharacterEdge GetCharacterRightEdge(int index) const final;
  PondraEngine::TextSize GetCharacterSize(int index) const final;
  PondraEngine::TextSize GetOrientedSize() const final;
  Envelope GetBoundingBox() final;
  std::array<Point2D, 5> GetBackgroundBox(double marginFactor) final;
  Point2D GetBackgroundOrigin() final;
  double GetAverageWordGap() const final;
  double GetAverageLetterGap() const final;
  std::vector<Point2D> GetLeaderLine() final;
  int CountLineBreaks() const final;
  std::vector<PondraEngine::LineBreak> GetLineBreaks() const final;
  /// Reverses the words once: a label is converted for the host again, as for a drawing before the results are read,
  /// without turning its words back. A new layout brings them back to the order of the text.
  void ReverseWordOrder() final;
  bool IsReadingDownward() const final;

  /// From the placed text, which outlives the run's character store.
  char16_t CharacterAt(int index) const final { return m_placedText[index]; }

  /// Also sets the character count. The spaces of reversed runs become plain spaces again.
  void SetPlacedText(std::u16string text);

  bool IsSpaceAt(int index) const { return m_placedText[index] == u' '; }

  /// Whether the character is white space of any kind.
  bool IsBlankAt(int index) const;

  /// The word spacing for a space; the width of any other character.
  double GetDrawnWidth(int index) const;

  /// The kerning of two characters of the placed text, in percent of the font's default word spacing.
  double GetKerning(int first, int second) const;

  /// The unit vector of the label's angle.
  Point2D GetAngleDirection() const;

  /// Makes `bounds` the extent of the characters and of the box behind them.
  void UpdateBounds();

  /// Whether the label is curved, yet drawn line by line.
  bool IsCurvedAlongPath() const { return IsIrregular() && marks.lineDrawing; }

  /// One for each character. Corners 0 and 1 are its start and end on its descent line, 2 and 3 on its ascent line.
  std::vector<Quad> boxes;

 private:
  void ResetPlacement();

  std::u16string m_placedText;
  bool m_wordsReversed = false;
};

}  // namespace pondra
