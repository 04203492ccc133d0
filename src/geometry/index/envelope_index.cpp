#include "geometry/index/envelope_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pondra {

std::span<const int> EnvelopeIndex::Touching(const Envelope& box) {
  m_found.clear();
  if (m_plain) {
    for (const SpatialPartition::Item& item : m_inserted) {
      if (EnvelopesOverlapInclusive(item.box, box)) m_found.push_back(item.number);
    }
    return m_found;
  }
  // The partition wants a true overlap. The least possible widening turns a touch into one.
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const Envelope widened{std::nextafter(box.xmin, -infinity), std::nextafter(box.ymin, -infinity),
                         std::nextafter(box.xmax, infinity), std::nextafter(box.ymax, infinity)};
  m_partition.Query(widened, m_found);
  std::ranges::sort(m_found);
  return m_found;
}

}  // namespace pondra
