#pragma once

#include <iosfwd>

namespace pondra {

class PlacedLabel;

/// Whether the label appears on the map: it is placed, or it is unplaced but must never be deleted.
bool CountsAsPlaced(const PlacedLabel& label);

/// Writes a result label as one line, without a line end: its numbers, its text, what became of it and why, and the
/// extents of its feature and of itself. It reads the label's deletion code, so the run's store must still be there.
std::ostream& DumpLabel(std::ostream& out, PlacedLabel& label);

}  // namespace pondra
