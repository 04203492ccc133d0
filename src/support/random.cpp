#include "support/random.h"

#include <cstdlib>

namespace pondra {
namespace {

constexpr int32_t c_modulus = 1'000'000'000;
constexpr int64_t c_seedBase = 161'803'398;

/// A shade below one over the modulus. Placements depend on the exact value.
constexpr double c_uniformScale = 9.99999999e-10;

/// How far the subtracted entry lies ahead of the changed one.
constexpr int c_lag = 31;

/// Seeding fills the table in steps of this many entries, then mixes it this many times.
constexpr int c_fillStride = 21;
constexpr int c_mixingRounds = 4;

int32_t SubtractModular(int32_t a, int32_t b) { return a < b ? a - b + c_modulus : a - b; }

}  // namespace

void Random::Seed(int32_t seed) {
  // A seed beyond the base plus the modulus would start the table above the modulus, and every draw after it could
  // reach 1 or more as a fraction: the reduction keeps all entries in range.
  auto previous = static_cast<int32_t>(std::abs(c_seedBase - std::abs(int64_t{seed})) % c_modulus);
  int32_t current = 1;
  m_table[c_tableSize] = previous;
  for (int step = 1; step < c_tableSize; ++step) {
    const int entry = c_fillStride * step % c_tableSize;
    m_table[entry] = current;
    current = SubtractModular(previous, current);
    previous = m_table[entry];
  }

  m_changedEntry = 0;
  m_subtractedEntry = c_lag;
  // Whole rounds of draws mix the table and bring both places back to where they began.
  for (int draw = 0; draw < c_mixingRounds * c_tableSize; ++draw) NextRandom();
}

int32_t Random::NextRandom() {
  const auto following = [](int entry) { return entry == c_tableSize ? 1 : entry + 1; };
  m_changedEntry = following(m_changedEntry);
  m_subtractedEntry = following(m_subtractedEntry);
  m_table[m_changedEntry] = SubtractModular(m_table[m_changedEntry], m_table[m_subtractedEntry]);
  return m_table[m_changedEntry];
}

double RandomUniform(Random& random) { return random.NextRandom() * c_uniformScale; }

}  // namespace pondra
