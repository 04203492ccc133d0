#pragma once

#include <array>
#include <string>
#include <vector>

#include "labelling.h"
#include "objects/typeface.h"
#include "scene/scene.h"

namespace pondra::host {

/// Bottom at the start, bottom at the end, top at the end, top at the start.
using Corners = std::array<ZtPoint, 4>;

/// A place on the map and the direction in which text runs from it.
struct Frame {
  ZtPoint origin;
  double radians = 0.0;

  /// The point so far along the text and so far above its baseline.
  ZtPoint At(double along, double above) const;

  /// The reverse: x is along, y above.
  ZtPoint Locate(ZtPoint point) const;

  Corners CornersOf(const ZtEnvelope& box) const;
};

/// One visible character where it is drawn.
struct SetGlyph {
  std::u16string character;  ///< Two units for a surrogate pair.
  Frame frame;               ///< The start of its baseline.
  Corners ink;
};

/// A label as it is drawn. Lengths are map units.
struct SetLabel {
  const Label* label = nullptr;
  double em = 0.0;
  std::vector<SetGlyph> glyphs;
};

/// Puts each character of the placed labels where the engine meant it to be. The result refers to `labels`.
std::vector<SetLabel> Typeset(const Scene& scene, const std::vector<Label>& labels);

}  // namespace pondra::host
