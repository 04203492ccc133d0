#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/corner_state.h"
#include "layout/stretched_spacing.h"
#include "support/held_apart.h"

namespace pondra {

/// A label's shape as it was laid out at one position.
struct CachedShape {
  int32_t ilab = 0;  ///< 0 for an empty slot.
  Point2D anchor;
  float angle = 0.0f;
  float stretchedSpacing = 0.0f;
  CornerArrays corners;
};

/// All that the layout of a text spread across its area reads once the spread is known, bit for bit: the position's
/// fields, the spread, the size and the form.
using SpreadShapeKey = std::array<uint64_t, 24>;

/// A spread text as it was laid out once, and what the grid that laid it made of it.
struct SpreadShape {
  CornerArrays corners;  ///< Turned by the position's angle, with their search box.
  /// Whether the shape passed the grid's tests, and the score state that its scoring left; unset until the grid has
  /// tested it.
  std::optional<bool> passes;
  int32_t rasterScore = 0;
  int32_t rasterBlocked = 0;
};

/// The spread shapes kept of one label, under the key of their layout; see `SpreadShapeMemo`.
struct SpreadShapes;

/// The spread shapes of one label laid out at one size over a grid of anchors. Spreading moves each anchor of a
/// row to the middle of the room that the area has there, so most anchors of a row come to a layout made before.
struct SpreadShapeMemo {
  SpreadShapeMemo();
  SpreadShapeMemo(const SpreadShapeMemo&);
  SpreadShapeMemo(SpreadShapeMemo&&);
  SpreadShapeMemo& operator=(const SpreadShapeMemo&);
  SpreadShapeMemo& operator=(SpreadShapeMemo&&);
  ~SpreadShapeMemo();

  static constexpr int c_maxShapes = 128;  ///< Beyond that, a new shape replaces the one laid longest ago.

  bool open = false;
  int32_t ilab = 0;
  HeldApart<SpreadShapes> shapes;
  SpreadShape* lastShape = nullptr;  ///< The shape that the last layout made or took, until the next is kept.

  /// The spread worked out for position `pendingPosition` ahead of its layout, which takes it instead of working it
  /// out again from the moved `cnt`. 0 for none.
  int32_t pendingPosition = 0;
  TextBlock pendingSpread;
  /// The key under which the layout of position `keyPosition` is to be kept. 0 for none.
  int32_t keyPosition = 0;
  SpreadShapeKey pendingKey{};
};

/// The shapes already laid out for one label, so that a further position only moves and turns one of them.
struct ShapeCache {
  static constexpr int c_numVariants = 2;
  static constexpr int c_numSlots = 24;  ///< Eight splits in three justifications.

  bool m_workTableOn = false;  ///< The cache belongs to the label in hand.
  std::array<std::array<CachedShape, c_numSlots>, c_numVariants> shapes;
  SpreadShapeMemo spread;
};

}  // namespace pondra
