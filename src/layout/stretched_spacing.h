#pragma once

namespace pondra {

class Eng;

/// Where a straight text lies along its baseline, before it is turned about the position's `cnt`.
struct TextBlock {
  double left = 0.0;
  double width = 0.0;
  double extraSpacing = 0.0;  ///< Added to the gap behind every character.
};

/// Spreads a straight text over the room that its feature has at the position, within the spacings that its class
/// allows. Moves the position's `cnt` along the baseline to the middle of the spread text, and notes the result in the
/// position's extra floats. The label's work record must be loaded and its block scaled.
TextBlock ComputeStretchedSpacing(Eng& eng, int ilab, int ipos);

}  // namespace pondra
