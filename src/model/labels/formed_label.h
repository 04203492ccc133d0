#pragma once

#include <memory>

#include "geometry/envelope.h"
#include "model/api/labels.h"
#include "model/labels/raw_label.h"
#include "model/labels/text_segments.h"

namespace pondra {

using PondraEngine::Justification;
using PondraEngine::LayoutState;

/// What the builder of a result label notes while it works. An assignment starts these afresh.
struct FormedLabelMarks {
  bool built = false;  ///< The text and its boxes are in place.

  /// The text is curved but is drawn line by line, not word by word.
  bool lineDrawing = false;
  bool needsJustification = true;
};

/// A label whose text has been laid out. It is set in its class's font until a font value of its own is needed.
class FormedLabel : public RawLabel, public virtual PondraEngine::FormedLabel {
 public:
  explicit FormedLabel(Eng& eng);
  explicit FormedLabel(const pondra::RawLabel& source);
  FormedLabel(const FormedLabel& source);
  ~FormedLabel() override;

  /// Takes over neither the source's marks nor its own font; see `CopyOwnFontFrom`.
  FormedLabel& operator=(const FormedLabel& source);

  int GetLineCount() const final { return segments.Count(SegmentLevel::Line); }
  int GetUnitCount() const final { return segments.Count(SegmentLevel::DrawingSegment); }
  int GetCharacterCount() const final { return segments.CharacterCount(); }
  int GetLineBreakCount() const final;
  int GetPartCount() const final { return segments.Count(SegmentLevel::Word); }
  bool IsStraight() const final { return layoutState == LayoutState::Straight; }
  bool IsJustified() const final { return layoutState == LayoutState::Justified; }
  bool IsIrregular() const final { return layoutState == LayoutState::Irregular; }
  bool UsesLineUnits() const final { return (IsStraight() && NeedsJustification()) || IsJustified(); }
  bool NeedsJustification() const final { return marks.needsJustification; }
  TextRange GetLine(int line) const final { return segments.FindTextSegment(SegmentLevel::Line, line); }
  TextRange GetPart(int part) const final { return segments.FindTextSegment(SegmentLevel::Word, part); }
  double GetCharacterSpacing() const final;
  double GetWordSpacing() const final;
  Justification GetJustification() const final { return justification; }
  PondraEngine::Font* GetOwnFont() const final;
  PondraEngine::Font* GetClassFont() const final;
  LayoutState GetLayoutState() const final { return layoutState; }

  /// The own font when there is one, else the class's.
  Font* font() const final;

  /// Null until `EnsureOwnFont` is called.
  Font* ownFont() const { return m_ownFont.get(); }

  /// The own font, made from the class's on first use. Changing it leaves the other labels of the class alone.
  Font& EnsureOwnFont();

  /// Gives this label a copy of the source's own font, or none when the source has none.
  void CopyOwnFontFrom(const FormedLabel& source);

  TextSegments segments;
  LayoutState layoutState = LayoutState::Straight;
  Justification justification = Justification::Centre;
  Envelope bounds;  ///< Of the laid text.
  FormedLabelMarks marks;

 private:
  std::unique_ptr<Font> m_ownFont;
};

}  // namespace pondra
