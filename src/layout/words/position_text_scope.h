#pragma once

#include "text/abbreviation/label_text_guards.h"

namespace pondra {

class Eng;

/// Makes a street label the current one, in the form that it has at a position: the text at the position's abbreviation
/// level, the block at its size and with its character spacing. The size and the full text come back at the end of the
/// scope; the spacing stays. Scopes must not be nested, or the block is scaled twice.
///
/// While `g_holdWordMeasure` is set the text is left alone, and the first scope of the hold scales the block, by the
/// factors of the last scope before it, for the rest of the hold.
class [[nodiscard]] PositionTextScope {
 public:
  PositionTextScope(Eng& eng, int ilab, int ipos);
  ~PositionTextScope();

  PositionTextScope(const PositionTextScope&) = delete;
  PositionTextScope& operator=(const PositionTextScope&) = delete;

 private:
  Eng& m_eng;
  bool m_held;
  LabelTextGuard m_textGuard;
  bool m_restoresSize = false;
  double m_fullWidthUnit = 0.0;
  double m_fullTextHeight = 0.0;
};

}  // namespace pondra
