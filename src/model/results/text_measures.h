#pragma once

#include <optional>

// Measures of a placed label whose characters have their boxes and whose lines are marked. Characters and lines count
// from 0.

namespace pondra {

class PlacedLabel;

/// From the start of a line's baseline to its end.
double LineWidth(const PlacedLabel& label, int line);

/// The room between two characters, negative when they overlap. On a mirrored map it is the distance between their
/// nearest corners, and 0 when they overlap.
double CharacterGap(const PlacedLabel& label, int earlier, int later);

/// The word spacing with which a host can draw each line in one go. Nothing when it cannot, because the words of a line
/// do not follow one straight baseline or their gaps differ by more than 5 %. It is the font's own word spacing for a
/// label that is curved along a path, and for one with no two words on a line.
std::optional<double> MeasureUniformWordSpacing(const PlacedLabel& label);

}  // namespace pondra
