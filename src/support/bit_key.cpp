#include "support/bit_key.h"

namespace pondra {
namespace {

/// The final mix carries the high bits down again, by shifts and multiplications by odd numbers chosen for how evenly
/// they spread single bits.
constexpr int c_firstFinalShift = 30;
constexpr uint64_t c_firstFinalMultiplier = 0xbf58476d1ce4e5b9;
constexpr int c_secondFinalShift = 27;
constexpr uint64_t c_secondFinalMultiplier = 0x94d049bb133111eb;
constexpr int c_lastFinalShift = 31;

}  // namespace

uint64_t BitHasher::Result() const {
  // The lanes are folded into one with the count, which tells apart runs that differ only by words that left a lane
  // as it was.
  uint64_t hash = m_count;
  for (const uint64_t lane : m_lanes) hash = (hash ^ lane) * c_laneMultiplier;
  hash = (hash ^ (hash >> c_firstFinalShift)) * c_firstFinalMultiplier;
  hash = (hash ^ (hash >> c_secondFinalShift)) * c_secondFinalMultiplier;
  return hash ^ (hash >> c_lastFinalShift);
}

}  // namespace pondra
