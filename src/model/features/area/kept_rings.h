#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/point.h"
#include "support/bit_key.h"

namespace pondra {

class Feature;

/// A copy of an area's rings, exact to the bit of every coordinate, to tell whether an area has the very rings that it
/// had when the copy was made.
class KeptRings {
 public:
  KeptRings() = default;
  explicit KeptRings(const Feature& area);

  /// Whether `area` has these rings, its outline first and then its holes in turn.
  bool Match(const Feature& area) const;

  friend bool operator==(const KeptRings& first, const KeptRings& second) {
    return SameBits(first.m_x, second.m_x) && SameBits(first.m_y, second.m_y) &&
           SameBits(first.m_holePoints, second.m_holePoints) && first.m_holeSizes == second.m_holeSizes;
  }

  /// The bytes that the copy holds besides itself.
  size_t HeldBytes() const {
    return sizeof(double) * (m_x.capacity() + m_y.capacity()) + sizeof(Point2D) * m_holePoints.capacity() +
           sizeof(int) * m_holeSizes.capacity();
  }

 private:
  std::vector<double> m_x;
  std::vector<double> m_y;
  std::vector<Point2D> m_holePoints;  ///< Of all the holes, one after another.
  std::vector<int> m_holeSizes;
};

/// What a result made of an area's rings is kept under: the bits of what tells areas apart at a glance, which are
/// hashed, and a copy of the rings, which is compared in full.
template <size_t Words>
struct RingsKey {
  std::array<uint64_t, Words> glance{};
  KeptRings rings;

  friend bool operator==(const RingsKey&, const RingsKey&) = default;
};

/// An area asked about, with the bits of its glance: it matches the key of the same glance and the very same rings.
template <size_t Words>
struct RingsProbe {
  std::array<uint64_t, Words> glance{};
  const Feature* area = nullptr;

  friend bool operator==(const RingsKey<Words>& key, const RingsProbe& probe) {
    return key.glance == probe.glance && key.rings.Match(*probe.area);
  }
};

/// The hash of the glance of a key or a probe.
struct RingsHash {
  template <class KeyOrProbe>
  uint64_t operator()(const KeyOrProbe& key) const {
    return BitHash::Of(key.glance);
  }
};

/// Adds the bits of the rings of `area` to `key`: its outline and then each hole.
BitKey& AddRingsOf(BitKey& key, const Feature& area);

}  // namespace pondra
