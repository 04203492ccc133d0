#pragma once

#include <optional>

#include "layout/shape_cache_state.h"
#include "text/measure/box_extents.h"

// A shape is kept under its footprint variant, 0 or 1, and the `WorkTableSlotOfPosition` of its position. Other
// variants, and slot 0, are never kept. The geometry mode and the label's size are not part of the key: set the table
// up anew when they change.

namespace pondra {

class Eng;

/// Empties the shape cache and turns `m_workTableOn` on. It is turned off instead for a label whose shape differs from
/// position to position (straight text spread across an area), and when the feature has more than 8 labels.
void SetupLabelWorkTable(Eng& eng, int ilab);

/// Holds the shape cache open for one label, and leaves it closed.
class [[nodiscard]] LabelWorkTableGuard {
 public:
  /// Sets nothing up for label 0, or unless `wanted`.
  LabelWorkTableGuard(Eng& eng, int ilab, bool wanted = true);
  ~LabelWorkTableGuard() { m_cache.m_workTableOn = false; }
  LabelWorkTableGuard(const LabelWorkTableGuard&) = delete;
  LabelWorkTableGuard& operator=(const LabelWorkTableGuard&) = delete;

 private:
  ShapeCache& m_cache;
};

/// Keeps the corners and the search box as the label's shape at `ipos`, with every cell completed as a parallelogram.
/// Nothing while the cache is closed, and nothing for a position whose text bends along a path or a curved parallel:
/// the shape of bent text depends on where it lies, so a moved and turned copy would not be the label laid there.
void StoreLabelGeometryCache(Eng& eng, int ilab, int ipos, int variant, int slot);

/// The kept shape that serves position `ipos`; null when there is none, when the cache is closed, and for a position
/// whose text bends.
const CachedShape* FindCachedShape(const Eng& eng, int ilab, int ipos, int variant, int slot);

/// Moves and turns a kept shape to the position, and sets the search box. The position's bounds are stored only when
/// the shape had to be turned.
void BuildLabelGeometryFromCache(Eng& eng, const CachedShape& shape, int ilab, int ipos);

/// Holds the spread shapes of label `ilab` open and empty while its positions are laid out, and leaves them closed.
/// Nothing for label 0. An inner scope keeps the shapes, and forgets only the answers of a grid's tests.
class [[nodiscard]] SpreadShapesScope {
 public:
  SpreadShapesScope(Eng& eng, int ilab);
  ~SpreadShapesScope();
  SpreadShapesScope(const SpreadShapesScope&) = delete;
  SpreadShapesScope& operator=(const SpreadShapesScope&) = delete;

 private:
  SpreadShapeMemo& m_memo;
  bool m_owns = false;
};

/// For a straight text spread across its area while its spread shapes are open; false for any other. Works out the
/// spread at position `ipos`, which moves its `cnt` and notes its extra floats, and copies the shape kept for the very
/// same inputs into the corner arrays: true when there is one. Otherwise the layout that follows takes that spread, and
/// `KeepSpreadShape` keeps what it lays. Call it where the layout would spread the text, with the label's work record
/// loaded and its block scaled.
bool TakeSpreadShape(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant);

/// Keeps the shape just laid out and turned at position `ipos`, under the inputs that `TakeSpreadShape` found for it.
void KeepSpreadShape(Eng& eng, int ilab, int ipos);

/// The spread that `TakeSpreadShape` worked out for position `ipos` of label `ilab`, once; none otherwise.
std::optional<TextBlock> TakePendingSpread(Eng& eng, int ilab, int ipos);

/// The spread shape that the last layout laid or took, in which the grid notes its answers; null when it kept none.
SpreadShape* LastSpreadShape(const Eng& eng);

}  // namespace pondra
