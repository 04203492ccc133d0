#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "geometry/envelope.h"

namespace pondra {

/// Boxes in a fixed order, such as those of the stretches of a long line, under the boxes of groups of consecutive
/// ones, of groups of those, and so on up to one box that holds them all. A search that would look at every box in
/// turn and pass over most of them passes over a whole group by its box, and still comes to the others in their order:
/// it costs about the logarithm of the number of boxes, and not the number, for each box that it keeps.
class OrderedBoxTree {
 public:
  OrderedBoxTree() = default;
  explicit OrderedBoxTree(std::span<const Envelope> boxes);

  /// Calls `visit(index)`, with the index from 0, for each box in order, except for those within a group whose box
  /// `passOver(box)` finds. `passOver` is asked of the groups only: `visit` still tests each box that it is called
  /// for. So that `visit` is called for every box that it would not pass over, `passOver` must find a group's box
  /// only when a search that looked at its boxes would pass over each of them; a test that holds of a box whenever it
  /// holds of a box that holds it (being clear of something, or farther than a distance) has that property. Its
  /// answer may change between calls, as the search narrows.
  template <class PassOver, class Visit>
  void ForEachInOrder(PassOver&& passOver, Visit&& visit) const {
    if (m_levels.empty()) return;
    const size_t top = m_levels.size() - 1;
    for (size_t group = 0; group < m_levels[top].size(); ++group) VisitGroup(top, group, passOver, visit);
  }

  /// Calls `visit(index)` for the boxes a smallest group at a time, in the order of the groups' `bound(box)`, the
  /// lowest first, and stops once the lowest bound left exceeds `limit()`. `bound` must be no lower for a box than for
  /// a box that holds it, as a distance from a point is, and `limit()` may fall as the search goes; `passOver` is asked
  /// of the groups, as above. So `visit` is called for every box whose own bound stays within the limit, but not in
  /// their order: a search that keeps the first of equally good boxes compares their indices, and `visit` tests each
  /// box.
  template <class Bound, class Limit, class PassOver, class Visit>
  void ForEachNearestFirst(Bound&& bound, Limit&& limit, PassOver&& passOver, Visit&& visit) const {
    if (m_levels.empty()) return;
    std::vector<Pending> pending;
    const auto push = [&](size_t level, size_t group) {
      const Envelope& box = m_levels[level][group];
      if (passOver(box)) return;
      pending.push_back({bound(box), level, group});
      std::ranges::push_heap(pending, std::greater{});
    };
    for (size_t group = 0; group < m_levels.back().size(); ++group) push(m_levels.size() - 1, group);
    while (!pending.empty() && pending.front().bound <= limit()) {
      std::ranges::pop_heap(pending, std::greater{});
      const Pending next = pending.back();
      pending.pop_back();
      const size_t first = next.group * c_groupSize;
      if (next.level == 0) {
        for (size_t member = first; member < std::min(first + c_groupSize, m_count); ++member) visit(member);
      } else {
        for (size_t member = first; member < std::min(first + c_groupSize, m_levels[next.level - 1].size()); ++member) {
          push(next.level - 1, member);
        }
      }
    }
  }

  static constexpr size_t c_groupSize = 8;

 private:
  struct Pending {
    double bound = 0.0;
    size_t level = 0;
    size_t group = 0;
    auto operator<=>(const Pending&) const = default;
  };

  template <class PassOver, class Visit>
  void VisitGroup(size_t level, size_t group, PassOver& passOver, Visit& visit) const {
    if (passOver(m_levels[level][group])) return;
    const size_t first = group * c_groupSize;
    const size_t end = std::min(first + c_groupSize, level == 0 ? m_count : m_levels[level - 1].size());
    for (size_t member = first; member < end; ++member) {
      if (level == 0) {
        visit(member);
      } else {
        VisitGroup(level - 1, member, passOver, visit);
      }
    }
  }

  size_t m_count = 0;  ///< Of the boxes.
  /// The boxes of the groups of each level, from those of the boxes up to the one of the whole.
  std::vector<std::vector<Envelope>> m_levels;
};

}  // namespace pondra
