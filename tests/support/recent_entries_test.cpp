#include "support/recent_entries.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pondra {
namespace {

// With all places taken, a new entry takes the place of the one found longest ago, not of the one made first.
TEST(RecentEntries, HandOnTheEntryUsedLongestAgo) {
  RecentEntries<int, 3> memo;
  const auto find = [&memo](int wanted) { return memo.Find([wanted](int entry) { return entry == wanted; }); };
  for (const int value : {1, 2, 3}) {
    EXPECT_EQ(find(value), nullptr);
    memo.Make() = value;
  }
  ASSERT_NE(find(1), nullptr);
  EXPECT_EQ(find(4), nullptr);
  memo.Make() = 4;  // 2 was used longest ago
  EXPECT_EQ(find(2), nullptr);
  for (const int kept : {1, 3, 4}) EXPECT_NE(find(kept), nullptr) << kept;
  memo.Clear();
  EXPECT_EQ(find(1), nullptr);
}

// A new entry takes the place of the one kept longest ago, however lately that one was read.
TEST(LastEntries, KeepTheLastInTheirPlaces) {
  LastEntries<int, 2> memo;
  for (const int value : {1, 2, 3}) memo.Keep(value);
  EXPECT_EQ(memo.entries(), (std::vector<int>{3, 2}));
  memo.Keep(4);
  EXPECT_EQ(memo.entries(), (std::vector<int>{3, 4}));
  memo.Clear();
  memo.Keep(5);
  EXPECT_EQ(memo.entries(), (std::vector<int>{5}));
}

// Entries are found by their hash and matched whole; once the bound is reached, the next entry starts afresh.
TEST(RefilledEntries, LetAllGoOnceFull) {
  RefilledEntries<int, 3> memo;
  const auto find = [&memo](uint64_t hash, int wanted) {
    return memo.Find(hash, [wanted](int entry) { return entry == wanted; });
  };
  memo.Make(1) = 10;
  memo.Make(1) = 11;  // the same hash, another entry
  memo.Make(2) = 20;
  ASSERT_NE(find(1, 11), nullptr);
  EXPECT_NE(find(1, 10), nullptr);
  EXPECT_EQ(find(2, 10), nullptr);
  EXPECT_EQ(memo.size(), 3u);
  memo.Make(3) = 30;
  EXPECT_EQ(memo.size(), 1u);
  for (const auto& [hash, value] : {std::pair{1, 10}, {1, 11}, {2, 20}}) EXPECT_EQ(find(hash, value), nullptr) << value;
  EXPECT_NE(find(3, 30), nullptr);
}

}  // namespace
}  // namespace pondra
