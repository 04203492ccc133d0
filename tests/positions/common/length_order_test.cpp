/*
 * Checks the sort by length against a plain exchange sort, ties included, and then its use on
 * street labels, which trade places only among themselves.
 */
#include "positions/common/length_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "engine/labels/label_order.h"
#include "support/test_map.h"

namespace pondra {
namespace {

// The exchanges are not stable, so ties have an order of their own: lengths 2, 2, 1 give 2, 1, 0,
// where a stable sort would give 2, 0, 1.
std::vector<int32_t> PlainExchangeSort(const std::vector<double>& lengths) {
  std::vector<int32_t> order(lengths.size());
  std::iota(order.begin(), order.end(), 0);
  for (size_t place = 0; place < order.size(); ++place) {
    for (size_t later = place + 1; later < order.size(); ++later) {
      if (lengths[order[later]] < lengths[order[place]]) std::swap(order[place], order[later]);
    }
  }
  return order;
}

TEST(LengthOrder, BreaksTiesAsThePlainExchangesDo) {
  std::mt19937 random(7);
  for (size_t count = 0; count < 120; ++count) {
    std::vector<double> lengths(count);
    // At most 13 different lengths occur, so ties are common, and a count of 13 makes them all 0.
    for (double& length : lengths) length = static_cast<double>(random() % (1 + count % 13));
    ASSERT_EQ(ExchangeSortOrder(lengths), PlainExchangeSort(lengths)) << count << " lengths";
  }
}

TEST(LengthOrder, SortsStreetLabelsAmongTheirOwnPlaces) {
  TestMap map;
  map.eng().SetConnection(false);
  map.AddPoint({20, 20}, u"Oslo");
  map.AddStreet({{100, 100}, {400, 100}}, u"Long");
  map.AddLine({{100, 200}, {150, 200}}, u"Brook");
  map.AddStreet({{100, 300}, {200, 300}}, u"Short");
  Eng& eng = map.RunThrough(ProcessNumber::None);
  ASSERT_LT(map.LabelNumber(u"Long"), map.LabelNumber(u"Short"));
  SortStreetLabelsByFeatureLength(eng);

  const auto labelAtPlaceOf = [&](std::u16string_view text) { return eng.labelOrder().LabelAt(map.LabelNumber(text)); };
  EXPECT_EQ(labelAtPlaceOf(u"Long"), map.LabelNumber(u"Short"));
  EXPECT_EQ(labelAtPlaceOf(u"Short"), map.LabelNumber(u"Long"));
  // Brook is shorter than both streets, 50 against 100 and 300, yet keeps its place because it is
  // no street.
  EXPECT_EQ(labelAtPlaceOf(u"Brook"), map.LabelNumber(u"Brook"));
}

}  // namespace
}  // namespace pondra
