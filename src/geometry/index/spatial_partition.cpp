#include "geometry/index/spatial_partition.h"

#include <type_traits>
#include <utility>

namespace pondra {
namespace {

constexpr size_t c_maxListItems = 32;

/// No split separates boxes that lie at one point, or beyond the same corner of the bounds. At this depth, where a
/// region is a millionth of the bounds across, a list just grows.
constexpr int c_maxDepth = 40;

}  // namespace

SpatialPartition::SpatialPartition(const Envelope& bounds) : m_root(bounds, 0) { m_root.Split(); }

void SpatialPartition::Insert(const Envelope& box, int number) { m_root.Insert({box, number}); }

size_t SpatialPartition::Count() const { return m_root.Count(); }

void SpatialPartition::Query(const Envelope& box, std::vector<int>& found) const { m_root.Query(box, found); }

void SpatialPartition::Query(const Envelope& box, std::vector<Item>& found) const { m_root.Query(box, found); }

void SpatialPartition::Node::Split() {
  Envelope low = m_region;
  Envelope high = m_region;
  if (SplitsAtX()) {
    low.xmax = high.xmin = Middle();
  } else {
    low.ymax = high.ymin = Middle();
  }
  m_low = std::make_unique<Node>(low, m_depth + 1);
  m_high = std::make_unique<Node>(high, m_depth + 1);
  for (const Item& item : std::exchange(m_items, {})) Insert(item);
}

void SpatialPartition::Node::Insert(const Item& item) {
  if (IsList() && m_items.size() >= c_maxListItems && m_depth < c_maxDepth) Split();
  const Range range = RangeAcrossSplit(item.box);
  if (!IsList() && range.max <= Middle()) {
    m_low->Insert(item);
  } else if (!IsList() && range.min >= Middle()) {
    m_high->Insert(item);
  } else {
    m_items.push_back(item);
  }
}

size_t SpatialPartition::Node::Count() const {
  return m_items.size() + (IsList() ? 0 : m_low->Count() + m_high->Count());
}

// A box that overlaps another lies on the same side of each middle as far as that one went down, or straddles it.
template <class Found>
void SpatialPartition::Node::Query(const Envelope& box, std::vector<Found>& found) const {
  const Range range = RangeAcrossSplit(box);
  if (!IsList() && range.min <= Middle()) m_low->Query(box, found);
  for (const Item& item : m_items) {
    if (EnvelopesDisjoint(item.box, box)) continue;
    if constexpr (std::is_same_v<Found, Item>) {
      found.push_back(item);
    } else {
      found.push_back(item.number);
    }
  }
  if (!IsList() && range.max >= Middle()) m_high->Query(box, found);
}

SpatialPartition::Node::Range SpatialPartition::Node::RangeAcrossSplit(const Envelope& box) const {
  return SplitsAtX() ? Range{box.xmin, box.xmax} : Range{box.ymin, box.ymax};
}

double SpatialPartition::Node::Middle() const {
  const Range range = RangeAcrossSplit(m_region);
  return Midpoint(range.min, range.max);
}

}  // namespace pondra
