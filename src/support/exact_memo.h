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
template <class Value, class KeyType = BitKey>
struct MemoEntry {
  using Key = KeyType;
  uint64_t hash = 0;
  Key key;
  Value value{};
};

/// For a memo whose policy walks its few entries, and so never looks one up by its hash.
struct NoHash {
  template <class Probe>
  uint64_t operator()(const Probe&) const {
    return 0;
  }
};

/// A memo that gives again what was made from the same inputs. An entry is looked up by the hash of its key and taken
/// only when the whole key is the same, so that two keys which share a hash can never give each other's entries.
/// `Key` says what "the same" is: the bits of all the inputs (`BitKey`), or a key of the memo's own that holds an
/// object or a stamp that changes whenever its contents do, and that a probe is compared with by `==`; `Hash` gives
/// the same hash for a probe as for a key that it matches. `Keeping` decides which entries stay, as `RecentEntries`,
/// `LastEntries`, `UsedEntries` or `BudgetEntries` do. A run without shortcuts finds nothing and keeps nothing, so that
/// each step is worked plainly: this is the one place where a plain run passes the memos by.
template <class Key, class Value, class Keeping, class Hash = BitHash>
class KeyedMemo {
 public:
  using Entry = MemoEntry<Value, Key>;
  static_assert(std::is_same_v<typename Keeping::Entry, Entry>);

  /// The value kept under the key that `probe` matches; null when there is none, or when the shortcuts are bypassed.
  template <class Probe>
  Value* Find(const Probe& probe, Shortcuts shortcuts) {
    if (shortcuts == Shortcuts::Bypass) return nullptr;
    Entry* const found = FindEntry(Hash{}(probe), probe);
    return found ? &found->value : nullptr;
  }

  /// The value kept under one of the `count` keys used last that `probe` matches, for a policy that tells them
  /// (`RecentBudgetEntries`); null when there is none, or when the shortcuts are bypassed.
  template <class Probe>
  Value* FindNewest(const Probe& probe, int count, Shortcuts shortcuts) {
    if (shortcuts == Shortcuts::Bypass) return nullptr;
    Entry* const found = m_entries.FindNewest(count, [&](const Entry& entry) { return entry.key == probe; });
    return found ? &found->value : nullptr;
  }

  /// Keeps `value` under `key`, in place of what was kept under it, and gives back where; null, keeping nothing, when
  /// the shortcuts are bypassed or the policy refuses it (`NumberedEntries`).
  Value* Keep(Key key, Value value, Shortcuts shortcuts) {
    if (shortcuts == Shortcuts::Bypass) return nullptr;
    const uint64_t hash = Hash{}(key);
    if constexpr (requires { m_entries.Admits(hash, key, value); }) {
      if (!m_entries.Admits(hash, key, value)) return nullptr;
    }
    Entry* entry = FindEntry(hash, key);
    if (!entry) {
      if constexpr (requires { m_entries.Make(hash); }) {
        entry = &m_entries.Make(hash);
      } else {
        entry = &m_entries.Make();
      }
    }
    *entry = Entry{hash, std::move(key), std::move(value)};
    if constexpr (requires { m_entries.Kept(*entry); }) m_entries.Kept(*entry);
    return &entry->value;
  }

  /// For a policy that keeps an entry only once it is asked for a second time (`BudgetEntries`): notes that an entry
  /// of the key that `probe` matches is asked to be kept, and tells whether one was asked before, so that what is
  /// made only once costs no copy. Never, when the shortcuts are bypassed.
  template <class Probe>
  bool AskedBefore(const Probe& probe, Shortcuts shortcuts) {
    return shortcuts == Shortcuts::Take && m_entries.NoteAsked(Hash{}(probe));
  }

  void Clear() { m_entries.Clear(); }
  /// How many entries are kept, where the policy counts them.
  size_t size() const { return m_entries.size(); }
  bool empty() const { return size() == 0; }

  /// The entries, for a policy's own hand-on.
  Keeping& entries() { return m_entries; }
  const Keeping& entries() const { return m_entries; }

 private:
  template <class Probe>
  Entry* FindEntry(uint64_t hash, const Probe& probe) {
    const auto matches = [&](const Entry& entry) { return entry.hash == hash && entry.key == probe; };
    if constexpr (requires { m_entries.Find(hash, matches); }) {
      return m_entries.Find(hash, matches);
    } else {
      return m_entries.Find(matches);
    }
  }

  Keeping m_entries;
};

/// A memo whose entries are kept under the bits of all that they were made from.
template <class Value, class Keeping, class Hash = BitHash>
using ExactMemo = KeyedMemo<BitKey, Value, Keeping, Hash>;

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
