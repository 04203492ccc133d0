#include "support/exact_memo.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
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

}  // namespace
}  // namespace pondra
