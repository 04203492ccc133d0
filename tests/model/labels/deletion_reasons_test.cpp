/*
 * Looks up the texts for a range of reason codes and checks that known codes have different texts
 * while the rest share one.
 */
#include "model/labels/deletion_reasons.h"

#include <gtest/gtest.h>

#include <set>

namespace pondra {
namespace {

TEST(DeletionReasons, HaveATextEachAndOneForAllOtherCodes) {
  std::set<std::string_view> texts;
  for (int code = -32; code <= 223; ++code) texts.insert(DelReason(EDelLabReason{code}));
  // Equal texts merge in the set, which leaves 54 known ones and the fallback.
  EXPECT_EQ(texts.size(), 54u + 1);

  EXPECT_EQ(DelReason(EDelLabReason{-2}), "Feature purged");
  EXPECT_EQ(DelReason(EDelLabReason{68}), "EDelContourLabReasonOptimunPositionAngleNotUsable");
  EXPECT_EQ(DelReason(EDelLabReason{200}), "Edited manully");
  for (const int code : {-3, 1, 32, 40, 70, 88, 201}) EXPECT_EQ(DelReason(EDelLabReason{code}), "Unknown reason");
}

}  // namespace
}  // namespace pondra
