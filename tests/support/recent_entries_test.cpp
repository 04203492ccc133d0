#include "support/recent_entries.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pondra
