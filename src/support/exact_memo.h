#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "support/bit_key.h"
#include "support/plain_mode.h"
#include "support/recent_entries.h"

namespace pondra {

/// An entry of a memo: what was made, under the whole key that it was made from and the hash of that key.
template <class Value>
struct MemoEntry {
  uint64_t hash = 0;
  BitKey key;
  Value value{};
};

/// A memo that gives again what was made from the same inputs, bit for bit. An entry is looked up by the hash of its
/// key and taken only when the whole key is the same, so that two keys which share a hash can never give each other's
/// entries. `Keeping` decides which entries stay, as `RecentEntries`, `LastEntries` or `UsedEntries` do; `Hash` is
/// `BitHash` but for tests. A run without shortcuts finds nothing and keeps nothing, so that each step is worked
/// plainly.
template <class Value, class Keeping, class Hash = BitHash>
class ExactMemo {
 public:
  using Entry = MemoEntry<Value>;
  static_assert(std::is_same_v<typename Keeping::Entry, Entry>);

  /// The value kept under `key`; null when there is none, or when the shortcuts are bypassed.
  Value* Find(const BitKey& key, Shortcuts shortcuts) {
    if (shortcuts == Shortcuts::Bypass) return nullptr;
    Entry* const found = FindEntry(Hash{}(key), key);
    return found ? &found->value : nullptr;
  }

  /// Keeps `value` under `key`, in place of what was kept under it, and gives back where; null, keeping nothing, when
  /// the shortcuts are bypassed.
  Value* Keep(BitKey key, Value value, Shortcuts shortcuts) {
    if (shortcuts == Shortcuts::Bypass) return nullptr;
    const uint64_t hash = Hash{}(key);
    Entry* entry = FindEntry(hash, key);
    if (!entry) {
      if constexpr (requires { m_entries.Make(hash); }) {
        entry = &m_entries.Make(hash);
      } else {
        entry = &m_entries.Make();
      }
    }
    *entry = Entry{hash, std::move(key), std::move(value)};
    return &entry->value;
  }

  void Clear() { m_entries.Clear(); }
  /// How many entries are kept, where the policy counts them.
  size_t size() const { return m_entries.size(); }
  bool empty() const { return size() == 0; }

  /// The entries, for a policy's own hand-on.
  Keeping& entries() { return m_entries; }
  const Keeping& entries() const { return m_entries; }

 private:
  Entry* FindEntry(uint64_t hash, const BitKey& key) {
    const auto matches = [&](const Entry& entry) { return entry.hash == hash && entry.key == key; };
    if constexpr (requires { m_entries.Find(hash, matches); }) {
      return m_entries.Find(hash, matches);
    } else {
      return m_entries.Find(matches);
    }
  }

  Keeping m_entries;
};

/// An exact memo of the last `Count` entries used.
template <class Value, int Count, class Hash = BitHash>
using RecentMemo = ExactMemo<Value, RecentEntries<MemoEntry<Value>, Count>, Hash>;
/// An exact memo of the last `Count` entries kept.
template <class Value, int Count, class Hash = BitHash>
using LastMemo = ExactMemo<Value, LastEntries<MemoEntry<Value>, Count>, Hash>;
/// An exact memo of what one search makes and uses, handed on to the next.
template <class Value, class Hash = BitHash>
using SearchMemo = ExactMemo<Value, UsedEntries<MemoEntry<Value>>, Hash>;

}  // namespace pondra
