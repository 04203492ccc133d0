#pragma once

#include <array>
#include <cstdint>

#include "geometry/envelope.h"

namespace pondra {

class Eng;

/// Where on the map each pass moved labels, so that a later pass need only look near the changes.
struct ChangeTracking {
  static constexpr int c_numPassSlots = 96;

  bool m_wholeMapChanged = false;  ///< Every label counts as touched, and the rectangles do not grow.
  std::array<Envelope, c_numPassSlots + 1> m_changeRects{};  ///< By pass slot, from 1.
  Envelope m_oldSearchBox;                                   ///< The search box of a label before it moved.
};

/// What a pass says of its changes.
enum class PassTracking : int32_t {
  Off = 0,
  WholeMap = 1,  ///< The pass may change the map anywhere.
};

/// What GrowChangeRectangles takes when it is given no feature.
enum class ChangeMode : int32_t {
  RememberBox = 0,  ///< Nothing yet: the search box is remembered as the old one.
  Moved = 1,        ///< The old search box and the current one.
  Removed = 2,      ///< The old search box.
};

/// Starts a pass: sets m_wholeMapChanged as `tracking` says, and with WholeMap empties the rectangle of `slot`.
void BeginPassChangeTracking(Eng& eng, int slot, PassTracking tracking);

/// Ends a pass. Off clears m_wholeMapChanged and empties the rectangle; WholeMap makes the rectangle the whole extent
/// if m_wholeMapChanged is still set. A slot outside 1..96 only clears m_wholeMapChanged.
void EndPassChangeTracking(Eng& eng, int slot, PassTracking tracking);

/// Switches tracking off and makes the rectangle of `slot` the whole extent: a later pass is to look everywhere. A slot
/// outside 1..96 only switches tracking off.
void MarkPassChangedEverywhere(Eng& eng, int slot);

/// The rectangle of what the passes of `slot` changed; empty for a slot outside 1..96.
Envelope ChangesOfPass(const Eng& eng, int slot);

bool IsWholeMapChangedOff(const Eng& eng);

/// Grows the rectangle of `slot` by feature `iftr` with its symbol or, when `iftr` is 0, as `mode` says. Nothing
/// happens while the whole map counts as changed, and nothing is recorded for a slot outside 1..96.
void GrowChangeRectangles(Eng& eng, ChangeMode mode, int iftr, int slot);

/// Grows the rectangle of slot `last` by those of the slots from `first` up to it.
void MergeChangeRectangles(Eng& eng, int first, int last);

}  // namespace pondra
