/*
 * Builds the levels of group boxes bottom up, each from the one below.
 */
#include "geometry/index/ordered_box_tree.h"

namespace pondra {
namespace {

std::vector<Envelope> BoxesOfGroups(std::span<const Envelope> boxes) {
  std::vector<Envelope> groups;
  // Twenty boxes give groups of 8, 8 and 4, and those three give one.
  for (size_t first = 0; first < boxes.size(); first += OrderedBoxTree::c_groupSize) {
    const size_t end = std::min(first + OrderedBoxTree::c_groupSize, boxes.size());
    Envelope box = boxes[first];
    for (size_t member = first + 1; member < end; ++member) box = UnionEnvelope(box, boxes[member]);
    groups.push_back(box);
  }
  return groups;
}

}  // namespace

OrderedBoxTree::OrderedBoxTree(std::span<const Envelope> boxes) : m_count(boxes.size()) {
  if (boxes.empty()) return;
  // Even a single box gets a level, so no levels means no boxes.
  m_levels.push_back(BoxesOfGroups(boxes));
  while (m_levels.back().size() > 1) m_levels.push_back(BoxesOfGroups(m_levels.back()));
}

}  // namespace pondra
