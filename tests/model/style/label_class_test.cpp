/*
 * Checks how a label class derives a chain of fallback classes from its placement properties, and
 * what the links share. The tests set properties on one class and follow fallback() from link to
 * link. The chain is built when properties are set, so a test that changes the line later passes
 * it in again. A line asks for links in two ways: the fallback in its offset gives an area placed
 * like a point, and its HorizontalFallback flag gives a horizontal line.
 */
#include "model/style/label_class.h"

#include <gtest/gtest.h>

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "geometry/map_transform.h"
#include "model/style/area_placement_properties.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"

namespace pondra {
namespace {

// The true switches on the second pair of distances, 10 and 20, which the derived area takes as
// its first pair.
constexpr LabelOffset c_offsetWithFallback{OffsetMode::FromGeometry, 1.0, 2.0, true, 10.0, 20.0};

class LabelClasses : public testing::Test {
 protected:
  Eng eng;
  LineLabelPlacementProperties line{eng};
  LabelClass labelClass;
};

TEST_F(LabelClasses, FallBackOnAPointLikePlacementAndThenOnAHorizontalOne) {
  line.SetLineLabelType(LineLabelType::Street);
  line.SetPriority(7);
  line.SetRepeatInterval(50.0);
  line.SetOffset(c_offsetWithFallback);
  line.SetLineFlag(LineFlag::HorizontalFallback, true);
  labelClass.SetProperties(&line);
  // The engine owns the derived properties, so they follow its transform.
  for (const CountedPtr<Object>& object : eng.objects().m_objects) object->Transform({.sx = 2.0});

  ASSERT_TRUE(labelClass.fallback());
  const AreaLabelPlacementProperties* area = labelClass.fallback()->properties()->AsArea();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->placementType, PlacementType::AreaAsPoint);
  EXPECT_EQ(area->code(), AreaPlacementCode::Outside);
  EXPECT_EQ(area->clipMode, AreaAnchorMode::InteriorPoint);
  // The second pair, 10 and 20, has become the first and was then doubled by the transform. The
  // fallback is off, so the area does not ask for it again.
  EXPECT_EQ(area->offset, (LabelOffset{OffsetMode::FromGeometry, 20.0, 40.0, false, 0.0, 0.0}));
  EXPECT_EQ(area->priority, 7);
  EXPECT_EQ(area->zonePreferences, line.zonePreferences);

  const CountedPtr<LabelClass> last = labelClass.fallback()->fallback();
  ASSERT_TRUE(last);
  const LineLabelPlacementProperties* horizontal = last->properties()->AsLine();
  ASSERT_TRUE(horizontal);
  EXPECT_EQ(horizontal->placementType, PlacementType::Line);
  EXPECT_EQ(horizontal->code(), LinePlacementCode::Horizontal);
  EXPECT_EQ(horizontal->maxOverrun, 2000.0);
  EXPECT_EQ(horizontal->offset.offset, 2.0);
  // The line's interval of 50 is not carried over; a doubled copy would be 100.
  EXPECT_EQ(horizontal->repeatInterval, 0.0);
  EXPECT_FALSE(last->fallback());

  EXPECT_LT(line.creationNumber(), area->creationNumber());
  EXPECT_LT(area->creationNumber(), horizontal->creationNumber());
}

TEST_F(LabelClasses, ShareFontAndBoxWithTheirFallbacksWhicheverIsSetFirst) {
  Font font({.size = 10.0});
  BoxProperties box({.type = BoxType::Marker}, 1.0);
  line.SetOffset(c_offsetWithFallback);
  line.SetLineFlag(LineFlag::HorizontalFallback, true);
  labelClass.SetBoxProperties(&box);
  labelClass.SetProperties(&line);
  labelClass.SetFont(&font);

  // The box is set before the chain exists and the font after it, so both have to reach all three
  // links.
  int numClasses = 0;
  for (const LabelClass* link = &labelClass; link; link = link->fallback().get(), ++numClasses) {
    EXPECT_EQ(link->font(), &font);
    EXPECT_EQ(link->boxProperties(), &box);
  }
  EXPECT_EQ(numClasses, 3);
}

TEST_F(LabelClasses, HaveOnlyTheFallbacksThatALineAsksFor) {
  PointLabelPlacementProperties point(eng);
  point.SetOffset(c_offsetWithFallback);
  labelClass.SetProperties(&point);
  // A line with neither option has no chain, even right after a point whose offset has a fallback.
  labelClass.SetProperties(&line);
  EXPECT_FALSE(labelClass.fallback());

  line.SetLineFlag(LineFlag::HorizontalFallback, true);
  labelClass.SetProperties(&line);
  ASSERT_TRUE(labelClass.fallback());
  EXPECT_TRUE(labelClass.fallback()->properties()->AsLine());
  EXPECT_FALSE(labelClass.fallback()->fallback());
}

TEST_F(LabelClasses, WithAStrictBufferAskForTheExtraOverlapPass) {
  labelClass.SetProperties(&line);
  EXPECT_FALSE(eng.options().m_ovlPassRqd);
  line.SetBufferMode(true);
  labelClass.SetProperties(&line);
  EXPECT_TRUE(eng.options().m_ovlPassRqd);
}

TEST_F(LabelClasses, RefuseNullProperties) {
  labelClass.SetProperties(nullptr);
  EXPECT_EQ(labelClass.GetPlacementProperties(), nullptr);
  labelClass.SetProperties(&line);
  // Null leaves the class as it was: empty at first, and with the line once that is set.
  labelClass.SetProperties(nullptr);
  EXPECT_EQ(labelClass.properties(), &line);
}

}  // namespace
}  // namespace pondra
