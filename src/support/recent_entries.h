#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace pondra {

/// The last few entries of a memo, at most `Count`: an entry found is marked as just used, and a new one takes the
/// place of the entry used longest ago once all places are taken.
template <class EntryType, int Count>
class RecentEntries {
 public:
  using Entry = EntryType;
  static constexpr int c_mostEntries = Count;

  /// The first entry for which `matches` holds, marked as just used; null when there is none. Every search counts as a
  /// use, so an entry made after a search that found nothing is the newest.
  template <class Matches>
  Entry* Find(Matches matches) {
    ++m_uses;
    for (Kept& kept : m_kept) {
      if (matches(kept.entry)) {
        kept.lastUse = m_uses;
        return &kept.entry;
      }
    }
    return nullptr;
  }

  /// The place of a new entry, marked as used at the last search: a new place while there is room, else that of the
  /// entry used longest ago, which the caller writes over whole.
  Entry& Make() {
    Kept* kept =
        std::ssize(m_kept) < Count ? &m_kept.emplace_back() : &*std::ranges::min_element(m_kept, {}, &Kept::lastUse);
    kept->lastUse = m_uses;
    return kept->entry;
  }

  void Clear() { m_kept.clear(); }

 private:
  struct Kept {
    Entry entry;
    uint64_t lastUse = 0;
  };
  std::vector<Kept> m_kept;
  uint64_t m_uses = 0;
};

/// The last `Count` entries kept, in the order of their places: a new entry takes the place of the one kept longest
/// ago, whether or not that one was found since.
template <class EntryType, int Count>
class LastEntries {
 public:
  using Entry = EntryType;

  const std::vector<Entry>& entries() const { return m_entries; }

  void Keep(Entry entry) {
    if (std::ssize(m_entries) < Count) {
      m_entries.push_back(std::move(entry));
    } else {
      m_entries[static_cast<size_t>(m_next)] = std::move(entry);
    }
    m_next = (m_next + 1) % Count;
  }

  void Clear() {
    m_entries.clear();
    m_next = 0;
  }

 private:
  std::vector<Entry> m_entries;
  int32_t m_next = 0;  ///< The place to be written next.
};

}  // namespace pondra
