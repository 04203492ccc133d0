#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

// Memos are exact: an entry is given again only for inputs that are those it was made from, to the last bit. So its
// key holds the bits of all those inputs, and is compared whole.

namespace pondra {

/// The bits of a double, which tell +0 from -0 and one NaN from another, as arithmetic does not.
inline uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }
inline uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

/// A run of values that lie side by side in memory: a vector, an array or a span.
template <class Run>
concept ContiguousRun = requires(const Run& run) {
  std::data(run);
  std::size(run);
};

/// Whether two runs of values hold the same bits, and as many. The values are records of numbers without padding.
template <ContiguousRun First, ContiguousRun Second>
requires std::is_same_v<std::remove_cvref_t<decltype(*std::data(std::declval<const First&>()))>,
                        std::remove_cvref_t<decltype(*std::data(std::declval<const Second&>()))>>
bool SameBits(const First& first, const Second& second) {
  using Value = std::remove_cvref_t<decltype(*std::data(first))>;
  static_assert(std::is_trivially_copyable_v<Value>);
  const size_t size = std::size(first);
  return size == std::size(second) &&
         (size == 0 || std::memcmp(std::data(first), std::data(second), size * sizeof(Value)) == 0);
}
/// Whether two values hold the same bits.
template <class T>
requires(!ContiguousRun<T>) bool SameBits(const T& first, const T& second) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&first, &second, sizeof(T)) == 0;
}

/// All that an entry of a memo was made from, as the bits of its numbers: doubles, floats, integers, codes and runs of
/// them, each run with its length, so that two runs cannot be taken for one. Objects that are compared for identity
/// alone, such as a label class, are kept apart and compared as themselves.
class BitKey {
 public:
  /// Adds the bits of a number or a code.
  template <class T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T> BitKey& Add(T value) {
    if constexpr (std::is_enum_v<T>) {
      return Add(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      m_words.push_back(value ? 1 : 0);
    } else if constexpr (std::is_floating_point_v<T>) {
      m_words.push_back(Bits(value));
    } else {
      // Integers of either sign keep their bits, widened by their sign.
      m_words.push_back(static_cast<uint64_t>(value));
    }
    return *this;
  }

  /// Adds the length of a run and the bits of its values, records of numbers without padding, as they lie in memory.
  template <class T>
  BitKey& AddRun(std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    m_words.push_back(values.size());
    const size_t bytes = values.size_bytes();
    const size_t at = m_words.size();
    m_words.resize(at + (bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t), 0);
    if (bytes > 0) std::memcpy(m_words.data() + at, values.data(), bytes);
    return *this;
  }

  /// Adds an object that only it itself matches.
  BitKey& AddIdentity(const void* object) {
    m_identities.push_back(object);
    return *this;
  }

  std::span<const uint64_t> words() const { return m_words; }
  bool operator==(const BitKey& other) const {
    return m_identities == other.m_identities && SameBits(m_words, other.m_words);
  }

  /// The bytes that the key holds besides itself.
  size_t HeldBytes() const {
    return sizeof(uint64_t) * m_words.capacity() + sizeof(const void*) * m_identities.capacity();
  }

 private:
  std::vector<uint64_t> m_words;
  std::vector<const void*> m_identities;
};

/// A hash of words, which spreads a change of any bit over all of its bits. Long runs, such as the corners of a long
/// text, are taken by four lanes in turn, which do not wait on one another.
class BitHasher {
 public:
  BitHasher& Add(uint64_t word) {
    uint64_t& lane = m_lanes[m_count++ % c_lanes];
    lane = (lane ^ word) * c_laneMultiplier;
    return *this;
  }
  /// The words of a run of records of numbers without padding, as `BitKey::AddRun` adds them.
  template <class T>
  BitHasher& AddRun(std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    Add(values.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    for (size_t at = 0; at < values.size_bytes(); at += sizeof(uint64_t)) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + at, std::min(sizeof(uint64_t), values.size_bytes() - at));
      Add(word);
    }
    return *this;
  }
  uint64_t Result() const;

 private:
  static constexpr size_t c_lanes = 4;
  /// Each word is mixed into its lane by a multiplication by 2^64 divided by the golden ratio, an odd number, which
  /// carries a change of a low bit into every higher one.
  static constexpr uint64_t c_laneMultiplier = 0x9e3779b97f4a7c15;
  /// The lanes start at the first 256 bits of the fraction of pi, so that none starts at 0.
  std::array<uint64_t, c_lanes> m_lanes{0x243f6a8885a308d3, 0x13198a2e03707344, 0xa4093822299f31d0, 0x082efa98ec4e6c89};
  uint64_t m_count = 0;
};

/// The hash of a memo's key, and of any run of words.
struct BitHash {
  uint64_t operator()(const BitKey& key) const { return Of(key.words()); }
  static uint64_t Of(std::span<const uint64_t> words) {
    BitHasher hasher;
    for (const uint64_t word : words) hasher.Add(word);
    return hasher.Result();
  }
};

}  // namespace pondra
