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

/// Notes of the keys asked for, to tell one that is asked for again: a table of their hashes, each in the slot that its
/// top bits pick, a later one taking the place of an earlier. A key may thus pass for one asked before when another
/// shares its hash, or for a new one when another has taken its slot. Either only changes what is kept, never what a
/// kept result is taken for, since that is checked in full when it is used.
class AskedKeys {
 public:
  /// Notes the key of `hash`, and tells whether it was noted already.
  bool Note(uint64_t hash) {
    if (m_slots.empty()) m_slots.assign(c_numSlots, 0);
    uint64_t& slot = m_slots[hash >> (64 - c_slotBits)];
    const uint64_t noted = hash | 1;  // Never 0, which marks an empty slot.
    if (slot == noted) return true;
    slot = noted;
    return false;
  }
  void Clear() { m_slots.clear(); }

 private:
  static constexpr int c_slotBits = 12;
  static constexpr size_t c_numSlots = size_t{1} << c_slotBits;
  std::vector<uint64_t> m_slots;
};

/// Adds the bits of the rings of `area` to `key`: its outline and then each hole.
BitKey& AddRingsOf(BitKey& key, const Feature& area);

}  // namespace pondra
