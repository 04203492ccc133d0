#include "features/obstacles/envelope_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pondra {

std::span<const int> EnvelopeIndex::Touching(const Envelope& box) {
  // The partition wants a true overlap. The least possible widening turns a touch into one.
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const Envelope widened{std::nextafter(box.xmin, -infinity), std::nextafter(box.ymin, -infinity),
                         std::nextafter(box.xmax, infinity), std::nextafter(box.ymax, infinity)};
  m_found.clear();
  m_partition.Query(widened, m_found);
  std::ranges::sort(m_found);
  return m_found;
}

}  // namespace pondra
