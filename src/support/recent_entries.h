#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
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

  /// The first entry for which `matches` holds; null when there is none.
  template <class Matches>
  Entry* Find(Matches matches) {
    const auto found = std::ranges::find_if(m_entries, matches);
    return found == m_entries.end() ? nullptr : &*found;
  }

  /// The place of a new entry: a new place while there is room, else that of the entry kept longest ago, which the
  /// caller writes over whole.
  Entry& Make() {
    Entry& entry = std::ssize(m_entries) < Count ? m_entries.emplace_back() : m_entries[static_cast<size_t>(m_next)];
    m_next = (m_next + 1) % Count;
    return entry;
  }

  void Keep(Entry entry) { Make() = std::move(entry); }

  void Clear() {
    m_entries.clear();
    m_next = 0;
  }

 private:
  std::vector<Entry> m_entries;
  int32_t m_next = 0;  ///< The place to be written next.
};

/// The entries that one search makes and finds, as many as it makes, each found by its hash. The search hands on to the
/// next one those that it made or found, which are all that the next may need, and lets the others go.
template <class EntryType>
class UsedEntries {
 public:
  using Entry = EntryType;

  /// The first entry of `hash` for which `matches` holds, marked as used; null when there is none.
  template <class Matches>
  Entry* Find(uint64_t hash, Matches matches) {
    for (auto [at, end] = m_kept.equal_range(hash); at != end; ++at) {
      if (matches(at->second.entry)) {
        at->second.used = true;
        return &at->second.entry;
      }
    }
    return nullptr;
  }

  /// The place of a new entry of `hash`, marked as used.
  Entry& Make(uint64_t hash) {
    Kept& kept = m_kept.emplace(hash, Kept{})->second;
    kept.used = true;
    return kept.entry;
  }

  /// Lets go of the entries that were neither made nor found since the last hand-on; the others are kept, as not yet
  /// used by the next search.
  void HandOn() {
    std::erase_if(m_kept, [](const auto& kept) { return !kept.second.used; });
    for (auto& [hash, kept] : m_kept) kept.used = false;
  }

  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& [hash, kept] : m_kept) visit(kept.entry);
  }

  size_t size() const { return m_kept.size(); }
  void Clear() { m_kept.clear(); }

 private:
  struct Kept {
    Entry entry;
    bool used = false;
  };
  std::multimap<uint64_t, Kept> m_kept;
};

}  // namespace pondra
