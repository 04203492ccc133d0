#pragma once

#include <array>
#include <cstdint>

namespace pondra {

/// Knuth's subtractive generator. The same seed gives the same sequence on every machine, so runs can be repeated.
class Random {
 public:
  static constexpr int32_t c_defaultSeed = 79;

  explicit Random(int32_t seed = c_defaultSeed) { Seed(seed); }

  /// Starts the sequence of `seed`, whose sign is ignored.
  void Seed(int32_t seed);

  /// The next value, in 0..999999999.
  int32_t NextRandom();

 private:
  static constexpr int c_tableSize = 55;

  std::array<int32_t, c_tableSize + 1> m_table{};  ///< Entry 0 is not used.
  int m_changedEntry = 0;                          ///< The entry that the last draw replaced.
  int m_subtractedEntry = 0;                       ///< The entry that the last draw subtracted from it.
};

/// The generator's next value as a fraction in [0, 1).
double RandomUniform(Random& random);

}  // namespace pondra
