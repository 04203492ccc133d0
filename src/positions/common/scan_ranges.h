#pragma once

#include "engine/store/placement_kind.h"

// Which sides, zones, position numbers and shifts a generator goes through for a label.

namespace pondra {

class Eng;

/// The numbers from `first` to `last`, `step` apart.
struct ScanRange {
  int first = 0;
  int last = 0;
  int step = 1;  ///< Negative when they count down.

  /// Whether a loop from `first` has not yet passed `last`.
  bool Reaches(int number) const { return step > 0 ? number <= last : number >= last; }

  /// Walks the numbers in a range-based loop.
  struct Iterator {
    int number;
    int step;

    int operator*() const { return number; }
    void operator++() { number += step; }
    bool operator==(const ScanRange& range) const { return !range.Reaches(number); }
  };
  Iterator begin() const { return {first, step}; }
  ScanRange end() const { return *this; }

  friend bool operator==(const ScanRange&, const ScanRange&) = default;
};

enum class SideOrder {
  Fixed = 1,
  ByFeature = 2,  ///< A special area goes by its mark or else by the direction of its outline.
};

/// The sides of its line, 1 and 2, on which a label is tried: side 0 alone for a label that is neither offset nor
/// along a boundary, and `requestedSide` alone unless that is 0.
ScanRange ChooseOffsetSides(const Eng& eng, int ilab, SideOrder order, int requestedSide);

/// The justification numbers, see `JustIdOf`, with which split text is tried along a line or in an area.
ScanRange StackedJustificationRange(const Eng& eng, int ilab);

/// Position numbers around a point. Those of a range may run past 96.
struct AnchoredRange {
  int anchor = 0;  ///< The one that the class asks for.
  int first = 0;
  int last = 0;

  friend bool operator==(const AnchoredRange&, const AnchoredRange&) = default;
};

/// The place of a label whose alignment code names one, and the places to which it may shift from there.
AnchoredRange PointAlignmentPositionRange(const Eng& eng, int ilab);

enum class ScanUnit { Zones = 1, Positions = 2 };

/// Zones 1 to 16; or positions 1 to 96 around a point and 0 to 100 along anything else. A point label that its own
/// angle directs has only the zone of that angle. Zones along a line are thinned out when the line in the base path
/// slot is short for the current label's font.
ScanRange PointPositionScanRange(const Eng& eng, int ilab, ScanUnit unit, PlacementKind geometry);

/// The shifts of a label that is centred on its point: so many steps of such a length to either side.
struct ShiftGrid {
  int nx = 0;
  int ny = 0;
  double dx = 0.0;
  double dy = 0.0;

  friend bool operator==(const ShiftGrid&, const ShiftGrid&) = default;
};

/// All 0 in a direction in which the label may not shift.
ShiftGrid PointShiftGridSteps(const Eng& eng, int ilab);

}  // namespace pondra
