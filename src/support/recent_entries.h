#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <unordered_map>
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

  size_t size() const { return m_kept.size(); }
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
  std::vector<Entry>& entries() { return m_entries; }
  size_t size() const { return m_entries.size(); }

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

/// Entries found by their hashes, at most `MostEntries` of them: once that many are kept, a new entry lets all of them
/// go first. Many small results, none likelier than another to be asked for again, whose bound is only one of memory.
template <class EntryType, size_t MostEntries>
class RefilledEntries {
 public:
  using Entry = EntryType;

  /// The first entry of `hash` for which `matches` holds; null when there is none.
  template <class Matches>
  Entry* Find(uint64_t hash, Matches matches) {
    for (auto [at, end] = m_kept.equal_range(hash); at != end; ++at) {
      if (matches(at->second)) return &at->second;
    }
    return nullptr;
  }

  /// The place of a new entry of `hash`, after all the others have gone if there is no room.
  Entry& Make(uint64_t hash) {
    if (m_kept.size() >= MostEntries) m_kept.clear();
    return m_kept.emplace(hash, Entry{})->second;
  }

  size_t size() const { return m_kept.size(); }
  void Clear() { m_kept.clear(); }

 private:
  std::unordered_multimap<uint64_t, Entry> m_kept;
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

/// Entries that together hold at most `Budget` bytes, as `Weigh` counts those of one, one for each hash: a new entry
/// takes the place of one of its hash, and then those kept longest ago leave until the rest fit, though the newest
/// always stays. Large results, such as the grids and indexes of areas, that are made again and again in turn; an
/// entry is worth its copy only once it is asked for a second time (`AskedBefore` of the memo).
template <class EntryType, class Weigh, size_t Budget>
class BudgetEntries {
 public:
  using Entry = EntryType;

  /// The entry of `hash`, if `matches` holds for it; null otherwise.
  template <class Matches>
  Entry* Find(uint64_t hash, Matches matches) {
    const auto found = m_places.find(hash);
    return found != m_places.end() && matches(found->second->entry) ? &found->second->entry : nullptr;
  }

  /// The place of a new entry of `hash`, which the caller writes whole and then hands to `Kept`; it is the newest.
  Entry& Make(uint64_t hash) {
    if (const auto found = m_places.find(hash); found != m_places.end()) Drop(found->second);
    m_order.emplace_back();
    m_places[hash] = std::prev(m_order.end());
    return m_order.back().entry;
  }

  /// Counts the bytes of `entry` as written, and lets the oldest entries go until the rest fit. The entry is the newest
  /// then, also where it was written over one of its own key, so that it stays.
  void Kept(const Entry& entry) {
    const Place place = m_places.at(entry.hash);
    m_order.splice(m_order.end(), m_order, place);
    Held& held = *place;
    m_bytes = m_bytes - held.bytes + Weigh{}(entry);
    held.bytes = Weigh{}(entry);
    while (m_bytes > Budget && m_order.size() > 1) {
      m_places.erase(m_order.front().entry.hash);
      Drop(m_order.begin());
    }
  }

  bool NoteAsked(uint64_t hash) { return m_asked.Note(hash); }

  size_t size() const { return m_order.size(); }
  size_t bytes() const { return m_bytes; }
  void Clear() {
    m_order.clear();
    m_places.clear();
    m_bytes = 0;
    m_asked.Clear();
  }

 private:
  struct Held {
    Entry entry;
    size_t bytes = 0;
  };
  using Place = typename std::list<Held>::iterator;

  void Drop(Place place) {
    m_bytes -= place->bytes;
    m_order.erase(place);
  }

  std::list<Held> m_order;  ///< Oldest first.
  std::unordered_map<uint64_t, Place> m_places;
  size_t m_bytes = 0;
  AskedKeys m_asked;
};

/// Entries found by their hashes, as many as hold at most `Budget` units, as `Weigh` counts those of one, and at most
/// `MostEntries` of them: an entry found is marked as just used, and those used longest ago leave until the rest fit,
/// though the newest always stays. Many results of large inputs, such as the parallels of long lines, that a search
/// asks for over and over.
template <class EntryType, class Weigh, size_t Budget, size_t MostEntries>
class RecentBudgetEntries {
 public:
  using Entry = EntryType;

  /// The first entry of `hash` for which `matches` holds, marked as just used; null when there is none.
  template <class Matches>
  Entry* Find(uint64_t hash, Matches matches) {
    for (auto [at, end] = m_places.equal_range(hash); at != end; ++at) {
      if (matches(at->second->entry)) return Use(at->second);
    }
    return nullptr;
  }

  /// The first of the `count` entries used last, newest first, for which `matches` holds, marked as just used; null
  /// when there is none. For what is likeliest to be asked for again at once, and costs less to match than to hash.
  template <class Matches>
  Entry* FindNewest(int count, Matches matches) {
    auto at = m_order.end();
    for (int tried = 0; tried < count && at != m_order.begin(); ++tried) {
      if (matches((--at)->entry)) return Use(at);
    }
    return nullptr;
  }

  /// The place of a new entry of `hash`, the newest, which the caller writes whole and then hands to `Kept`.
  Entry& Make(uint64_t hash) {
    m_order.emplace_back();
    m_places.emplace(hash, std::prev(m_order.end()));
    return m_order.back().entry;
  }

  /// Counts the units of `entry` as written, and lets those used longest ago go until the rest fit.
  void Kept(const Entry& entry) {
    Held& held = *PlaceOf(entry);
    m_units = m_units - held.units + Weigh{}(entry);
    held.units = Weigh{}(entry);
    while ((m_units > Budget || m_order.size() > MostEntries) && m_order.size() > 1) Drop(m_order.begin());
  }

  size_t size() const { return m_order.size(); }
  size_t units() const { return m_units; }
  void Clear() {
    m_order.clear();
    m_places.clear();
    m_units = 0;
  }

 private:
  struct Held {
    Entry entry;
    size_t units = 0;
  };
  using Place = typename std::list<Held>::iterator;

  Entry* Use(Place place) {
    m_order.splice(m_order.end(), m_order, place);
    return &place->entry;
  }
  Place PlaceOf(const Entry& entry) {
    for (auto [at, end] = m_places.equal_range(entry.hash); at != end; ++at) {
      if (&at->second->entry == &entry) return at->second;
    }
    return m_order.end();
  }
  void Drop(Place place) {
    for (auto [at, end] = m_places.equal_range(place->entry.hash); at != end; ++at) {
      if (at->second == place) {
        m_places.erase(at);
        break;
      }
    }
    m_units -= place->units;
    m_order.erase(place);
  }

  std::list<Held> m_order;  ///< Used longest ago first.
  std::unordered_multimap<uint64_t, Place> m_places;
  size_t m_units = 0;
};

/// Counts no units, for entries kept without a budget.
struct NoUnits {
  template <class Key, class Value>
  int64_t operator()(const Key&, const Value&) const {
    return 0;
  }
};

/// One entry for each number, which is the hash of its key, such as a label's: a new entry of a number takes the place
/// of the one kept under it. Together they hold at most `Budget` units, as `Weigh` counts those of a key and its
/// value; a new entry that does not fit is refused (`Admits`), and the one its number had stays, so that the first
/// entries kept are never crowded out by later ones. An entry stays where it is until its number is kept again.
template <class EntryType, class Weigh = NoUnits, int64_t Budget = std::numeric_limits<int64_t>::max()>
class NumberedEntries {
 public:
  using Entry = EntryType;

  /// The entry of number `hash`, if `matches` holds for it; null otherwise.
  template <class Matches>
  Entry* Find(uint64_t hash, Matches matches) {
    const auto found = m_held.find(hash);
    return found != m_held.end() && matches(found->second.entry) ? &found->second.entry : nullptr;
  }

  /// Whether an entry of `key` and `value` fits in place of the one that its number has.
  template <class Key, class Value>
  bool Admits(uint64_t hash, const Key& key, const Value& value) const {
    const auto found = m_held.find(hash);
    return Weigh{}(key, value) <= Budget - (m_units - (found != m_held.end() ? found->second.units : 0));
  }

  /// The place of the entry of number `hash`, which the caller writes whole and then hands to `Kept`.
  Entry& Make(uint64_t hash) { return m_held[hash].entry; }

  /// Counts the units of `entry` as written.
  void Kept(const Entry& entry) {
    Held& held = m_held.at(entry.hash);
    const int64_t units = Weigh{}(entry.key, entry.value);
    m_units += units - held.units;
    held.units = units;
  }

  /// The entry kept under number `hash`, whatever its key; null when there is none.
  const Entry* Numbered(uint64_t hash) const {
    const auto found = m_held.find(hash);
    return found != m_held.end() ? &found->second.entry : nullptr;
  }

  size_t size() const { return m_held.size(); }
  int64_t units() const { return m_units; }
  void Clear() {
    m_held.clear();
    m_units = 0;
  }

 private:
  struct Held {
    Entry entry;
    int64_t units = 0;
  };

  std::map<uint64_t, Held> m_held;
  int64_t m_units = 0;
};

}  // namespace pondra
