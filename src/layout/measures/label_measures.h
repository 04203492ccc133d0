#pragma once

#include "geometry/point.h"

// Small measures of a label that the generators and the rasters share.

namespace pondra {

class Eng;

enum class BaselineMode { Horizontal = 1, Turned = 2 };

struct BaselineDirection {
  BaselineMode mode = BaselineMode::Horizontal;
  double angle = 0.0;  ///< In degrees.
  double sine = 0.0;
  double cosine = 1.0;
};

/// The direction of "horizontal" text at a point, or at the `cnt` of a position: that of the graticule for a label
/// that is aligned to it.
BaselineDirection GetLabelBaselineDirection(const Eng& eng, int ilab, Point2D point);
BaselineDirection GetLabelBaselineDirection(const Eng& eng, int ilab, int ipos);

/// Whether the character or the line spacing is above 50 percent, so that the label is treated character by
/// character. Makes the label the current one.
bool HasWideLabelSpacing(Eng& eng, int ilab);

/// The distance from line `iftr` of the middle of a text that stands beside it. Note the order: the position comes
/// first, and 0 stands for the full size. Makes the label the current one.
double LabelLineOffsetDistance(Eng& eng, int ipos, int ilab, int iftr);

/// Sets the work record's `m_meanCharWidth` to the mean advance of the label's characters other than spaces, times the
/// quality's `rqlt_chw`. Makes the label the current one.
void MeanCharacterWidth(Eng& eng, int ilab);

/// Whether features coincide on this map and the label's last position has a `radId`, and an `offId` other than 1.
bool IsLastPositionRadialOffset(const Eng& eng, int ilab);

}  // namespace pondra
