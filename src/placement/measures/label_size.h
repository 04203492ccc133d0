#pragma once

#include "geometry/point.h"

namespace pondra {

class Eng;

/// The point that a position is anchored by: its centre, or a point on the baseline of the label's reference line.
Point2D GetPositionReferencePoint(Eng& eng, int ilab, int ipos, int boxCase);

/// The size of a label as it is laid at a position.
struct LabelSize {
  double width = 0.0;
  double height = 0.0;
  double top = 0.0;  ///< How far the glyphs reach above the text's height, and below its baseline.
  double bottom = 0.0;
  double fullWidth = 0.0;  ///< With box and buffer.
  double fullHeight = 0.0;
};

/// A label's size and the measures of its reference line, which are 0 without one.
struct ReferenceLineMeasures {
  LabelSize size;
  double lineWidth = 0.0;
  double lineTextHeight = 0.0;
  double partHeight = 0.0;  ///< How far the line's glyphs reach above its text height.
};

ReferenceLineMeasures MeasureReferenceLineOffset(Eng& eng, int ilab, int ipos, int boxCase);

}  // namespace pondra
