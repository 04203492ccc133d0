#include "support/exact_memo.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pondra {
namespace {

/// A hash that every key shares, so that only the comparison of whole keys can tell them apart.
struct CollidingHash {
  uint64_t operator()(const BitKey&) const { return 7; }
};

BitKey KeyOf(std::span<const double> values) {
  BitKey key;
  key.AddRun(values);
  return key;
}

// Keys that differ in one bit, or only in how their words are grouped, are different keys.
TEST(BitKey, TellsApartWhatArithmeticTakesAlike) {
  const double next = std::nextafter(1.0, 2.0);
  const std::array<std::pair<BitKey, BitKey>, 4> different = {{
      {BitKey().Add(0.0), BitKey().Add(-0.0)},
      {BitKey().Add(1.0), BitKey().Add(next)},
      {BitKey().Add(1.0f), BitKey().Add(1.0)},
      {KeyOf(std::array{1.0, 2.0}).AddRun(std::span<const double>()),
       KeyOf(std::array{1.0}).AddRun(std::span<const double>(std::array{2.0}))},
  }};
  for (const auto& [first, second] : different) {
    EXPECT_FALSE(first == second);
    EXPECT_NE(BitHash()(first), BitHash()(second));
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(BitKey().Add(nan) == BitKey().Add(nan));
  int object = 0;
  int other = 0;
  EXPECT_FALSE(BitKey().AddIdentity(&object) == BitKey().AddIdentity(&other));
}

// Two keys that share their hash and differ in one bit of one value each keep and find their own entry.
TEST(ExactMemo, NeverGivesTheEntryOfAnotherKeyWithTheSameHash) {
  RecentMemo<int, 4, CollidingHash> memo;
  const std::vector<double> corners = {10.0, 20.0, 30.0, 40.0};
  std::vector<double> moved = corners;
  moved[2] = std::nextafter(moved[2], 100.0);
  memo.Keep(KeyOf(corners), 1, Shortcuts::Take);
  EXPECT_EQ(memo.Find(KeyOf(moved), Shortcuts::Take), nullptr);
  memo.Keep(KeyOf(moved), 2, Shortcuts::Take);
  ASSERT_NE(memo.Find(KeyOf(corners), Shortcuts::Take), nullptr);
  EXPECT_EQ(*memo.Find(KeyOf(corners), Shortcuts::Take), 1);
  EXPECT_EQ(*memo.Find(KeyOf(moved), Shortcuts::Take), 2);
}

// Each policy keeps what it promises: the recently used, the last kept, or what one search made or found.
TEST(ExactMemo, KeepsEntriesByItsPolicy) {
  const auto key = [](int value) { return BitKey().Add(value); };
  RecentMemo<int, 2, CollidingHash> recent;
  LastMemo<int, 2, CollidingHash> last;
  for (const int value : {1, 2}) {
    recent.Keep(key(value), value, Shortcuts::Take);
    last.Keep(key(value), value, Shortcuts::Take);
  }
  EXPECT_NE(recent.Find(key(1), Shortcuts::Take), nullptr);
  EXPECT_NE(last.Find(key(1), Shortcuts::Take), nullptr);
  recent.Keep(key(3), 3, Shortcuts::Take);  // 2 was used longest ago
  last.Keep(key(3), 3, Shortcuts::Take);    // 1 was kept longest ago
  EXPECT_NE(recent.Find(key(1), Shortcuts::Take), nullptr);
  EXPECT_EQ(recent.Find(key(2), Shortcuts::Take), nullptr);
  EXPECT_EQ(last.Find(key(1), Shortcuts::Take), nullptr);
  EXPECT_NE(last.Find(key(2), Shortcuts::Take), nullptr);

  SearchMemo<int, CollidingHash> search;
  for (const int value : {1, 2, 3}) search.Keep(key(value), value, Shortcuts::Take);
  search.entries().HandOn();  // all were made by the first search
  EXPECT_NE(search.Find(key(2), Shortcuts::Take), nullptr);
  search.entries().HandOn();  // the second found only 2
  EXPECT_EQ(search.Find(key(1), Shortcuts::Take), nullptr);
  EXPECT_EQ(search.Find(key(3), Shortcuts::Take), nullptr);
  ASSERT_NE(search.Find(key(2), Shortcuts::Take), nullptr);
  EXPECT_EQ(*search.Find(key(2), Shortcuts::Take), 2);
}

// Without shortcuts a memo neither keeps nor finds anything, even what it kept before.
TEST(ExactMemo, PlainRunsBypassIt) {
  RecentMemo<int, 4> memo;
  EXPECT_EQ(memo.Keep(BitKey().Add(1), 1, Shortcuts::Bypass), nullptr);
  EXPECT_EQ(memo.Find(BitKey().Add(1), Shortcuts::Take), nullptr);
  memo.Keep(BitKey().Add(2), 2, Shortcuts::Take);
  EXPECT_EQ(memo.Find(BitKey().Add(2), Shortcuts::Bypass), nullptr);
  EXPECT_NE(memo.Find(BitKey().Add(2), Shortcuts::Take), nullptr);
}

/// A memo whose entries weigh what they hold, within ten, and whose keys hash as their first word.
struct FirstWordHash {
  uint64_t operator()(const BitKey& key) const { return key.words()[0]; }
};
struct WeighValue {
  size_t operator()(const MemoEntry<int>& entry) const { return static_cast<size_t>(entry.value); }
};
using WeighedMemo = ExactMemo<int, BudgetEntries<MemoEntry<int>, WeighValue, 10>, FirstWordHash>;

// The oldest entries leave once the budget is spent, but never the newest, however large; a new entry takes the place
// of another of its hash.
TEST(BudgetEntries, KeepWhatTheBudgetHolds) {
  WeighedMemo memo;
  const auto key = [](uint64_t hash, int tail) { return BitKey().Add(hash).Add(tail); };
  memo.Keep(key(1, 0), 4, Shortcuts::Take);
  memo.Keep(key(2, 0), 4, Shortcuts::Take);
  EXPECT_EQ(memo.entries().bytes(), 8u);
  memo.Keep(key(3, 0), 4, Shortcuts::Take);  // 12 bytes: 1 leaves
  EXPECT_EQ(memo.Find(key(1, 0), Shortcuts::Take), nullptr);
  EXPECT_NE(memo.Find(key(2, 0), Shortcuts::Take), nullptr);
  EXPECT_EQ(memo.entries().bytes(), 8u);

  memo.Keep(key(2, 1), 1, Shortcuts::Take);  // in the place of (2, 0), and the newest
  EXPECT_EQ(memo.Find(key(2, 0), Shortcuts::Take), nullptr);
  EXPECT_EQ(memo.size(), 2u);
  EXPECT_EQ(memo.entries().bytes(), 5u);

  memo.Keep(key(4, 0), 25, Shortcuts::Take);  // over the budget alone, and kept alone
  EXPECT_EQ(memo.size(), 1u);
  ASSERT_NE(memo.Find(key(4, 0), Shortcuts::Take), nullptr);
  EXPECT_EQ(*memo.Find(key(4, 0), Shortcuts::Take), 25);
}

// A key kept again, over the entry of its own, is the newest then: the entries kept before it leave first, and what
// was kept stays where `Keep` tells.
TEST(BudgetEntries, KeepAKeyKeptAgainAsTheNewest) {
  WeighedMemo memo;
  const BitKey first = BitKey().Add(uint64_t{1});
  memo.Keep(first, 4, Shortcuts::Take);
  memo.Keep(BitKey().Add(uint64_t{2}), 4, Shortcuts::Take);
  const int* const kept = memo.Keep(first, 7, Shortcuts::Take);  // 11 bytes: 2 leaves
  EXPECT_EQ(memo.Find(BitKey().Add(uint64_t{2}), Shortcuts::Take), nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(memo.Find(first, Shortcuts::Take), kept);
  EXPECT_EQ(*kept, 7);
  EXPECT_EQ(memo.entries().bytes(), 7u);
}

// An entry is worth keeping from the second time that its key is asked for; a plain run never asks.
TEST(BudgetEntries, TellAKeyAskedForBefore) {
  WeighedMemo memo;
  EXPECT_FALSE(memo.AskedBefore(BitKey().Add(uint64_t{5}), Shortcuts::Take));
  EXPECT_FALSE(memo.AskedBefore(BitKey().Add(uint64_t{6}), Shortcuts::Bypass));
  EXPECT_TRUE(memo.AskedBefore(BitKey().Add(uint64_t{5}), Shortcuts::Take));
  EXPECT_FALSE(memo.AskedBefore(BitKey().Add(uint64_t{6}), Shortcuts::Take));
  memo.Clear();
  EXPECT_FALSE(memo.AskedBefore(BitKey().Add(uint64_t{5}), Shortcuts::Take));
}

using RecentWeighedMemo = ExactMemo<int, RecentBudgetEntries<MemoEntry<int>, WeighValue, 10, 3>, FirstWordHash>;

// Those used longest ago leave once the units or the number of entries are spent, never the newest; an entry found,
// by hash or among the newest, is the newest then.
TEST(RecentBudgetEntries, HandOnThoseUsedLongestAgo) {
  RecentWeighedMemo memo;
  const auto key = [](uint64_t hash) { return BitKey().Add(hash); };
  for (const uint64_t hash : {1, 2, 3}) memo.Keep(key(hash), 1, Shortcuts::Take);
  EXPECT_NE(memo.Find(key(1), Shortcuts::Take), nullptr);
  memo.Keep(key(4), 1, Shortcuts::Take);  // four entries: 2 was used longest ago
  EXPECT_EQ(memo.Find(key(2), Shortcuts::Take), nullptr);
  EXPECT_EQ(memo.size(), 3u);

  // 3 is the oldest of 1, 3, 4, but found among the two newest it is not: only 4 and 1 are looked at.
  EXPECT_EQ(memo.FindNewest(key(3), 2, Shortcuts::Take), nullptr);
  EXPECT_NE(memo.FindNewest(key(4), 2, Shortcuts::Take), nullptr);
  EXPECT_NE(memo.FindNewest(key(3), 3, Shortcuts::Take), nullptr);  // 1 is now the oldest
  EXPECT_EQ(memo.FindNewest(key(3), 3, Shortcuts::Bypass), nullptr);
  memo.Keep(key(5), 8, Shortcuts::Take);  // 11 units: 1 leaves, and 4, 3 and 5 hold 10
  EXPECT_EQ(memo.Find(key(1), Shortcuts::Take), nullptr);
  EXPECT_EQ(memo.entries().units(), 10u);
  memo.Keep(key(6), 12, Shortcuts::Take);
  EXPECT_EQ(memo.size(), 1u);
  EXPECT_NE(memo.Find(key(6), Shortcuts::Take), nullptr);
}

/// A key that is an object itself: it matches only that object.
struct ObjectKey {
  const int* object = nullptr;
  friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
  friend bool operator==(const ObjectKey& key, const int& probe) { return key.object == &probe; }
};

// A memo of a key of its own finds by that key's sameness, not by what the object holds, and is bypassed alike.
TEST(KeyedMemo, FindsByTheSamenessOfItsKey) {
  KeyedMemo<ObjectKey, int, RecentEntries<MemoEntry<int, ObjectKey>, 2>, NoHash> memo;
  const int first = 3;
  const int second = 3;
  memo.Keep({&first}, 1, Shortcuts::Take);
  EXPECT_EQ(memo.Find(second, Shortcuts::Take), nullptr);
  ASSERT_NE(memo.Find(first, Shortcuts::Take), nullptr);
  EXPECT_EQ(*memo.Find(first, Shortcuts::Take), 1);
  EXPECT_EQ(memo.Find(first, Shortcuts::Bypass), nullptr);
}

/// A key numbered by its user, as a label's forms are: the number is its hash, the text what it was made from.
struct NumberedKey {
  uint64_t number = 0;
  std::string text;
  friend bool operator==(const NumberedKey&, const NumberedKey&) = default;
};
struct NumberOf {
  uint64_t operator()(const NumberedKey& key) const { return key.number; }
};
struct TextAndValueUnits {
  int64_t operator()(const NumberedKey& key, int value) const { return std::ssize(key.text) + value; }
};

// Each number holds its one entry; an entry that would overrun the budget is refused, and the entry that its number
// had stays, while the entries kept first are never let go for it.
TEST(NumberedEntries, RefuseWhatTheBudgetCannotHold) {
  KeyedMemo<NumberedKey, int, NumberedEntries<MemoEntry<int, NumberedKey>, TextAndValueUnits, 10>, NumberOf> memo;
  const auto find = [&memo](uint64_t number, std::string text) {
    const int* const found = memo.Find(NumberedKey{number, std::move(text)}, Shortcuts::Take);
    return found ? *found : -1;
  };
  ASSERT_NE(memo.Keep({2, "ab"}, 3, Shortcuts::Take), nullptr);       // 5 units
  ASSERT_NE(memo.Keep({4, "a"}, 2, Shortcuts::Take), nullptr);        // 8
  EXPECT_EQ(memo.Keep({5, "abc"}, 0, Shortcuts::Take), nullptr);      // 11: refused
  EXPECT_EQ(memo.Keep({2, "abcdefg"}, 1, Shortcuts::Take), nullptr);  // 3 + 8 in place of 5: refused
  EXPECT_EQ(find(2, "ab"), 3);
  EXPECT_EQ(find(5, "abc"), -1);
  ASSERT_NE(memo.Keep({2, "abcd"}, 3, Shortcuts::Take), nullptr);  // 3 + 7 in place of 5: fits
  EXPECT_EQ(find(2, "ab"), -1);
  EXPECT_EQ(find(2, "abcd"), 3);
  EXPECT_EQ(find(4, "abcd"), -1);  // another number's key
  EXPECT_EQ(memo.entries().units(), 10);
  EXPECT_EQ(memo.size(), 2u);
  ASSERT_NE(memo.entries().Numbered(4), nullptr);
  EXPECT_EQ(memo.entries().Numbered(4)->key.text, "a");
  EXPECT_EQ(memo.entries().Numbered(3), nullptr);
  EXPECT_EQ(memo.Keep({6, ""}, 0, Shortcuts::Bypass), nullptr);
  EXPECT_EQ(memo.entries().Numbered(6), nullptr);
}

}  // namespace
}  // namespace pondra
