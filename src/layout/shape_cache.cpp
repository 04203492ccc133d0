/*
 * Keeps finished corner arrays so that a label's text need not be laid out again at similar
 * positions. Texts of fixed spacing use a table of slots by variant, whose shapes are shifted and,
 * if need be, turned to the new position. Texts spread across an area use a memo instead, which
 * returns corners only for an exactly equal key. For these, TakeSpreadShape comes first; after a
 * miss the layout may fetch the computed spread with TakePendingSpread, and KeepSpreadShape then
 * stores the result. Both stores live in the engine's shape cache and serve one label at a time.
 */
#include "layout/shape_cache.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>
#include <vector>

#include "engine/records/current_label_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/layout_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/stretched_spacing.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature.h"
#include "support/bit_key.h"
#include "support/exact_memo.h"
#include "support/recent_entries.h"
#include "text/measure/alignment.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/label_flags.h"

namespace pondra {

// Holds a bounded number of shapes, so a pointer to one lasts only until its entry is replaced or
// the memo is cleared.
struct SpreadShapes
    : KeyedMemo<SpreadShapeKey, SpreadShape,
                LastEntries<MemoEntry<SpreadShape, SpreadShapeKey>, SpreadShapeMemo::c_maxShapes>, NoHash> {};

// The special members are defaulted here because `shapes` leads to SpreadShapes, which is a
// complete type only from this point on.
SpreadShapeMemo::SpreadShapeMemo() = default;
SpreadShapeMemo::SpreadShapeMemo(const SpreadShapeMemo&) = default;
SpreadShapeMemo::SpreadShapeMemo(SpreadShapeMemo&&) = default;
SpreadShapeMemo& SpreadShapeMemo::operator=(const SpreadShapeMemo&) = default;
SpreadShapeMemo& SpreadShapeMemo::operator=(SpreadShapeMemo&&) = default;
SpreadShapeMemo::~SpreadShapeMemo() = default;
namespace {

// A feature with 8 labels still gets the table, one with 9 does not.
constexpr int c_maxLabelsOfCachedFeature = 8;

/// The spacing of such a text follows the width of the area at each position.
bool IsSpreadAcrossArea(const Eng& eng, int ilab) {
  // Decides between the two stores: the slot table stays closed for such a text, and the spread
  // memo takes no other.
  return LabelFeatureKind(eng, ilab) == PlacementKind::Area &&
         TextFormOf(LabelAlgOrDefault(eng, ilab)) != TextForm::Curved && iprm_rb_lab_stretch_chr_spc(eng, ilab);
}

/// Null while the cache is closed, and for a key that it has no slot for.
CachedShape* OpenSlot(const Eng& eng, int variant, int slot) {
  ShapeCache& cache = eng.shapeCache();
  const bool exists =
      variant >= 0 && variant < ShapeCache::c_numVariants && slot >= 1 && slot <= ShapeCache::c_numSlots;
  // Slots count from 1, so slot 1 is element 0 of its variant.
  return cache.m_workTableOn && exists ? &cache.shapes[variant][slot - 1] : nullptr;
}

uint64_t PairOfBits(float low, float high) {
  // Bits are compared, not values: 0.0 and -0.0 give different keys, which costs a new layout but
  // never returns a wrong shape. The pair (1.0, 2.0) becomes 0x400000003F800000.
  return std::bit_cast<uint32_t>(low) | (uint64_t{std::bit_cast<uint32_t>(high)} << 32);
}

uint64_t SmallNumbers(std::initializer_list<int> numbers) {
  uint64_t packed = 0;
  // Each number gets eight bits, so {1, 2} becomes 0x0102. Eight numbers fill the key word; a
  // ninth would push out the first, and values that differ by 256 would look alike.
  for (const int number : numbers) packed = (packed << 8) | static_cast<uint8_t>(number);
  return packed;
}

/// All that the layout of a spread text reads beside the label's constant measures, as it stands once the text is
/// spread: the moved `cnt`, the spread, the position's form, the label's size and split and the turn of its area.
SpreadShapeKey KeyOfSpreadShape(const Eng& eng, int ilab, OutlineCase mode, int ipos, int variant, TextBlock spread) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const TrialPositionExtraFloats extra = position.Extra();
  const CurrentLabel& current = eng.currentLabel();
  // A missing anchor is keyed as the default point; the flag packed in below tells it from a real
  // anchor that stands there.
  const Point2D anchor = position.ftrAnchor.Exists() ? *position.ftrAnchor : Point2D{};
  const Point2D pivot = eng.featureStore().m_rotationPivot;
  // Whatever else the layout comes to read must be added here, or a hit would return corners laid
  // out under other conditions. The label's index is not part of the key, so the memo must never
  // hold shapes of two labels.
  return {Bits(position.cnt.x),
          Bits(position.cnt.y),
          PairOfBits(position.angle, extra.spacing),
          PairOfBits(extra.startX, extra.centreX),
          Bits(spread.left),
          Bits(spread.width),
          Bits(spread.extraSpacing),
          PairOfBits(position.rdcFactor.width, position.rdcFactor.height),
          Bits(eng.fitScale().m_widthPercent),
          Bits(eng.fitScale().m_heightPercent),
          position.spl,
          SmallNumbers({position.splVariant, position.splId, position.justId, position.offId, position.crvId,
                        static_cast<int>(mode), variant, position.ftrAnchor.Exists() ? 1 : 0}),
          Bits(anchor.x),
          Bits(anchor.y),
          Bits(current.block.widthUnit),
          Bits(current.block.textHeight),
          Bits(current.block.minCharSpacing),
          Bits(current.block.maxCharSpacing),
          Bits(current.g_labelBuffer),
          static_cast<uint64_t>(LabelObject(eng, ilab).splitIndex),
          static_cast<uint64_t>(eng.preparedAreas().m_areaRotated),
          Bits(pivot.x),
          Bits(pivot.y),
          Bits(LabelDim(eng, ilab, DimX::TextWidth))};
}

}  // namespace

void SetupLabelWorkTable(Eng& eng, int ilab) {
  ShapeCache& cache = eng.shapeCache();
  cache.m_workTableOn = !IsSpreadAcrossArea(eng, ilab) &&
                        LabelObject(eng, ilab).GetFeature()->GetNumLabels() <= c_maxLabelsOfCachedFeature;
  // Old shapes may stay behind in a closed table, since OpenSlot gives none of them out and the
  // next opening clears them.
  if (!cache.m_workTableOn) return;
  for (auto& shapesOfVariant : cache.shapes) {
    // Label 0 marks a slot as empty, because FindCachedShape compares this index. The corner
    // arrays themselves are left alone.
    for (CachedShape& shape : shapesOfVariant) shape.ilab = 0;
  }
}

LabelWorkTableGuard::LabelWorkTableGuard(Eng& eng, int ilab, bool wanted) : m_cache(eng.shapeCache()) {
  // With label 0, or when not wanted, the table stays as it was, open or closed.
  if (ilab != 0 && wanted) SetupLabelWorkTable(eng, ilab);
}

void StoreLabelGeometryCache(Eng& eng, int ilab, int ipos, int variant, int slot) {
  CachedShape* const shape = OpenSlot(eng, variant, slot);
  // A curved text is not kept: its corners cannot be carried to another position by one shift and
  // one turn.
  if (!shape || IsCurvedPosition(eng, ilab, ipos)) return;

  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  shape->ilab = ilab;
  if (LabelFeatureKind(eng, ilab) != PlacementKind::Street) shape->anchor = position.cnt;
  shape->angle = position.angle;
  shape->stretchedSpacing = position.Extra().spacing;
  shape->corners = eng.corners();
  for (int cell = 0; cell < shape->corners.CellCount(); ++cell) {
    const int offset = cell * Quad::c_numCorners;
    // Corner 3 is derived from the other three, so each kept cell is an exact parallelogram.
    const Quad laid = shape->corners.CellAt(offset);
    shape->corners.SetCellAt(offset, MakeParallelogram(laid[0], laid[1], laid[2]));
  }
}

const CachedShape* FindCachedShape(const Eng& eng, int ilab, int ipos, int variant, int slot) {
  const CachedShape* const shape = OpenSlot(eng, variant, slot);
  // Rejects an empty slot as well as one that another label has filled. The cache owns the shape
  // returned, and the next store to the same slot overwrites it.
  if (!shape || shape->ilab != ilab || IsCurvedPosition(eng, ilab, ipos)) return nullptr;
  const bool sameSpacing = shape->stretchedSpacing == PositionAt(eng, ilab, ipos).Extra().spacing;
  return sameSpacing || !IsSpreadAcrossArea(eng, ilab) ? shape : nullptr;
}

void BuildLabelGeometryFromCache(Eng& eng, const CachedShape& shape, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  // A shape kept at (100, 50) and wanted at (130, 45) moves by (30, -5).
  const Point2D shift = position.cnt - shape.anchor;
  CornerArrays& corners = eng.corners();
  // The corners are moved as they are copied, which reads and writes each of thousands of them once; arrays of the
  // right size already are written over in place.
  const auto moved = [](const std::vector<double>& from, double by, std::vector<double>& to) {
    to.resize(from.size());
    std::ranges::transform(from, to.begin(), [by](double value) { return value + by; });
  };
  moved(shape.corners.g_xprm, shift.x, corners.g_xprm);
  moved(shape.corners.g_yprm, shift.y, corners.g_yprm);
  corners.boxRadius = shape.corners.boxRadius;
  // Still the box of the kept place; both ways out below replace it.
  corners.g_searchBox = shape.corners.g_searchBox;
  static_assert(sizeof(CornerArrays) == 2 * sizeof(std::vector<double>) + sizeof(double) + sizeof(Envelope),
                "every member of the corner arrays is taken from the kept shape");

  // The corners still stand at the kept angle, which is why it is passed on. A turn changes the
  // extent of the text, so the bounds are taken from the turned corners instead of being shifted.
  if (shape.angle != position.angle) {
    RotatePositionCorners(eng, ilab, ipos, shape.angle);
    StorePositionBoundsFromCorners(eng, ilab, ipos);
    return;
  }
  const Envelope& box = shape.corners.g_searchBox;
  corners.g_searchBox = {box.xmin + shift.x, box.ymin + shift.y, box.xmax + shift.x, box.ymax + shift.y};
}

SpreadShapesScope::SpreadShapesScope(Eng& eng, int ilab) : m_memo(eng.shapeCache().spread) {
  // An inner scope leaves the memo to the outer one and does not own it, so its end closes
  // nothing. If it is meant for another label, TakeSpreadShape finds that the labels differ and
  // declines.
  if (m_memo.open) {
    // The shapes hold for the whole of the outer scope, the answers of a grid's tests only for that grid.
    for (auto& kept : m_memo.shapes->entries().entries()) kept.value.passes.reset();
    return;
  }
  // A plain run lays out every spread shape afresh.
  if (ilab == 0 || IsPlainRun(eng)) return;
  m_owns = true;
  m_memo.open = true;
  m_memo.ilab = ilab;
  // Shapes of an earlier label must go, as their keys could equal those of this one.
  m_memo.shapes->Clear();
  m_memo.lastShape = nullptr;
  m_memo.pendingPosition = m_memo.keyPosition = 0;
}

SpreadShapesScope::~SpreadShapesScope() {
  if (!m_owns) return;
  m_memo.open = false;
  m_memo.ilab = m_memo.pendingPosition = m_memo.keyPosition = 0;
  // Clearing drops the entry that `lastShape` points to, so the pointer is reset with it.
  m_memo.shapes->Clear();
  m_memo.lastShape = nullptr;
}

bool TakeSpreadShape(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant) {
  SpreadShapeMemo& memo = eng.shapeCache().spread;
  if (!memo.open) return false;
  // Reset before the first test that can decline, so that no shape or key of an earlier call is
  // taken for this one's.
  memo.lastShape = nullptr;
  memo.pendingPosition = memo.keyPosition = 0;
  if (memo.ilab != ilab || !IsSpreadAcrossArea(eng, ilab)) return false;

  // Must come before the key, which reads the position as the spreading leaves it.
  const TextBlock spread = ComputeStretchedSpacing(eng, ilab, ipos);
  const SpreadShapeKey key = KeyOfSpreadShape(eng, ilab, mode, ipos, variant, spread);
  if (SpreadShape* const kept = memo.shapes->Find(key, RunShortcuts(eng))) {
    eng.corners() = kept->corners;
    memo.lastShape = kept;
    return true;
  }
  // A miss leaves two notes for the caller's layout: `pendingPosition` offers the spread once,
  // `keyPosition` lets KeepSpreadShape store the corners. After a hit both stay 0, so a later call
  // to keep does nothing.
  memo.pendingPosition = memo.keyPosition = ipos;
  memo.pendingSpread = spread;
  memo.pendingKey = key;
  return false;
}

void KeepSpreadShape(Eng& eng, int ilab, int ipos) {
  SpreadShapeMemo& memo = eng.shapeCache().spread;
  // Worked out before the notes are cleared, since a key serves for one layout only, even a failed
  // one. Position 0 is ruled out because it would match a cleared `keyPosition`.
  const bool keyed = memo.open && memo.ilab == ilab && memo.keyPosition == ipos && ipos != 0;
  memo.pendingPosition = memo.keyPosition = 0;
  // A failed layout is not kept, as in the shape cache.
  if (!keyed || eng.layout().g_geometryFailed) return;
  // Once all are in use, the new shape takes the place of the one laid longest ago.
  SpreadShape shape;
  shape.corners = eng.corners();
  memo.lastShape = memo.shapes->Keep(memo.pendingKey, std::move(shape), RunShortcuts(eng));
}

std::optional<TextBlock> TakePendingSpread(Eng& eng, int ilab, int ipos) {
  SpreadShapeMemo& memo = eng.shapeCache().spread;
  if (!memo.open || memo.ilab != ilab || memo.pendingPosition != ipos || ipos == 0) return std::nullopt;
  const TextBlock spread = memo.pendingSpread;
  // Only this note is cleared: a second call gets nothing, while `keyPosition` still stands for
  // KeepSpreadShape.
  memo.pendingPosition = 0;
  return spread;
}

SpreadShape* LastSpreadShape(const Eng& eng) {
  SpreadShapeMemo& memo = eng.shapeCache().spread;
  // Null outside a scope, and after a miss until the new shape has been kept.
  return memo.open ? memo.lastShape : nullptr;
}

}  // namespace pondra
