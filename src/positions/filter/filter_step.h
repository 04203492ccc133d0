#pragma once

#include "engine/store/position_accessors.h"
#include "layout/shape_cache.h"
#include "positions/filter/filter_chain.h"
#include "text/abbreviation/label_text_guards.h"
#include "text/measure/box_extents.h"

// What the steps of the filter chains are made of.

namespace pondra {

/// The worst rank from which a position can still be admitted, when its label is never to be deleted.
inline constexpr int8_t c_nearlyWorstRank = c_worstRank - 1;

/// Whether a filtering in this mode looks at position `ipos` of the label in hand.
bool IsPositionToFilter(const Eng& eng, FilterMode mode, int ipos);

/// Calls `visit(ipos, position)` for each of those positions.
template <class Visit>
void ForEachPositionToFilter(const Eng& eng, int ilab, FilterMode mode, Visit visit) {
  const RawLabel& label = LabelObject(eng, ilab);
  for (int ipos = 1; ipos <= label.PositionCount(); ++ipos) {
    if (IsPositionToFilter(eng, mode, ipos)) visit(ipos, label.Position(ipos));
  }
}

/// The scope of a step that lays a label out at one position after another. It holds the shape cache open for straight
/// text, and gives a street label its full text back at the end only.
class [[nodiscard]] FilterLayoutScope {
 public:
  FilterLayoutScope(Eng& eng, int ilab);

 private:
  LabelWorkTableGuard m_workTable;
  AbbreviationFreeze m_textHold;
};

/// The shape of a label at one position, which is laid out only when its stored bounds do not settle a question.
class LazyLayout {
 public:
  /// Makes the search box the bounds of the position. If it has none stored, it is laid out in `mode`.
  LazyLayout(Eng& eng, int ilab, int ipos, OutlineCase mode);

  /// Fills the corner arrays, unless that has been done.
  void Build(OutlineCase mode);

 private:
  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  bool m_built = false;
};

/// Lays the plain footprint out, through the shape cache when that is open.
void LayOutForFilter(Eng& eng, int ilab, int ipos, OutlineCase mode);

/// The rank of a position that breaks a hard rule: the worst, or one better when the label is never to be deleted.
int RejectionRank(const Eng& eng, int ilab);

}  // namespace pondra
