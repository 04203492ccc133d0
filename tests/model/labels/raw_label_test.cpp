/*
 * Measures the characters and lines of a label, from the host's measures where they can be used
 * and from the font otherwise. The fixture gives a label its metrics first and its class second,
 * and after that the text may have had marks joined or runs reversed. Character indices then refer
 * to the current text, which can be shorter than the text given, while the host's measures are
 * listed by the original characters.
 */
#include "model/labels/raw_label.h"

#include "engine/engine_options.h"
#include "geometry/map_transform.h"
#include "model/labels/label_fixture.h"
#include "model/labels/label_metrics.h"
#include "model/labels/label_text_metrics.h"

namespace pondra {
namespace {

using PondraEngine::MeasuredText;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::FieldsAre;

using RawLabels = LabelFixture;

auto Are(double first, double second, double third) {
  return FieldsAre(DoubleEq(first), DoubleEq(second), DoubleEq(third));
}

/// Measured at the fixture's size, so that the widths come back as they go in.
MeasuredText Widths(std::initializer_list<double> widths) {
  MeasuredText measured;
  measured.size = 10;
  // The host gives descents as positive numbers, and a label reports them as negative ones.
  for (const double width : widths) measured.characters.push_back({width, 7, 1});
  return measured;
}

std::vector<double> WidthsOf(const RawLabel& label) {
  std::vector<double> widths;
  for (int index = 0; index < std::ssize(label.CurrentText()); ++index) {
    // Rounding hides small errors of scaling, so that the widths can be compared as whole numbers.
    widths.push_back(std::round(LabelCharMetrics(label, index).width));
  }
  return widths;
}

TEST_F(RawLabels, RefuseAClassThatCannotPlaceThem) {
  RawLabel label(eng, u"Oslo");
  LabelClass withoutFont;
  // The class has properties, so the missing font alone makes the label refuse it.
  withoutFont.SetProperties(&properties);
  EXPECT_FALSE(label.SetLabelClass(nullptr));
  EXPECT_FALSE(label.SetLabelClass(&withoutFont));
  EXPECT_FALSE(label.IsComplete());
  EXPECT_FALSE(label.IsStreetLabel());
  EXPECT_EQ(label.GetFont(), nullptr);
  EXPECT_EQ(label.MeasureText(), 0.0);
}

TEST_F(RawLabels, AddTheAngleOfTheirPointClass) {
  properties.labelDistance = 0.5;
  RawLabel label(eng, u"Oslo");
  label.SetAngle(0.25);
  EXPECT_TRUE(label.SetLabelClass(&labelClass));
  // For this point class, labelDistance is added to the angle: 0.25 + 0.5 = 0.75. These values are
  // exact in binary, so a plain comparison will do.
  EXPECT_EQ(label.angle(), 0.75);
}

TEST_F(RawLabels, KeepAnAddressAsAUserValueAndIgnoreBadIndices) {
  RawLabel label(eng);
  const auto address = reinterpret_cast<std::intptr_t>(&label);
  // Of these three writes only the one at index 2 may have an effect.
  for (const int index : {-1, 2, 3}) label.SetUserValue(address, index);
  EXPECT_EQ(label.GetUserValue(2), address);
  for (const int index : {-1, 0, 3}) EXPECT_EQ(label.GetUserValue(index), 0);
}

TEST_F(RawLabels, CopyTheirTextButNotWhatWasWorkedOutForThem) {
  RawLabel source = MakeLabel(u"Oslo");
  source.flags.rasterCount = 1;
  source.splitIndex = 2;
  source.TrlPsnsBnds = {1, 2, 3, 4};
  const RawLabel copy = source;
  EXPECT_TRUE(copy.HasSameText(source));
  EXPECT_EQ(copy.font(), &font);
  // These values belong to the label they were worked out for, so the copy starts with the
  // defaults.
  EXPECT_EQ(copy.flags.rasterCount, 0);
  EXPECT_EQ(copy.splitIndex, 0);
  EXPECT_EQ(copy.TrlPsnsBnds, Envelope{});
}

TEST_F(RawLabels, SetWordsOneWordSpacingApart) {
  // The word gap of 6 stands in place of the space's width and the character spacing on its two
  // sides.
  EXPECT_DOUBLE_EQ(MakeLabel(u"ab c").MeasureText(), 10 + 1 + 10 + 6 + 10);
  EXPECT_EQ(MakeLabel(u"").MeasureText(), 0.0);
  // On its own the space is what the gap leaves after a spacing of 1 on either side: 1 + 4 + 1 =
  // 6.
  EXPECT_THAT(LabelCharMetrics(MakeLabel(u"a b"), 1), Are(6 - 2 * 1, 8, -2));
}

TEST_F(RawLabels, ScaleTheHostsMeasuresToTheirFont) {
  MeasuredText measured;
  measured.size = 20;
  measured.widthPercent = 50;
  measured.characters = {{8, 14, 4}};
  LabelMetrics metrics(measured);
  // The font is half the measured size, so 14 and 4 become 7 and 2. The width is halved too, but
  // taking out the 50 percent doubles it again: 8 * 0.5 / 0.5 = 8.
  EXPECT_THAT(LabelCharMetrics(MakeLabel(u"a", &metrics), 0), Are(8, 7, -2));
}

TEST_F(RawLabels, FallBackOnTheFontForWhatTheHostDidNotMeasure) {
  LabelMetrics tooShort(Widths({3}));
  // The second character has no measure and takes the font's width of 10.
  EXPECT_THAT(WidthsOf(MakeLabel(u"ab", &tooShort)), ElementsAre(3, 10));
  EXPECT_THAT(MakeLabel(u"ab", &tooShort).GetLineMetrics(1), Are(2, 12, 9));

  // The measures are scaled by dividing by both values, so a 0 in either rules them out and both
  // widths come from the font.
  for (const auto scale : {&MeasuredText::size, &MeasuredText::widthPercent}) {
    MeasuredText measured = Widths({3, 3});
    measured.*scale = 0;
    measured.hasClusters = true;
    LabelMetrics unscalable(measured);
    EXPECT_THAT(WidthsOf(MakeLabel(u"ab", &unscalable)), ElementsAre(10, 10));
  }
}

TEST_F(RawLabels, FindALaterLinesCharactersAmongTheHostsMeasures) {
  LabelMetrics metrics(Widths({1, 2, 3, 4}));
  RawLabel label = MakeLabel(u"a bc", &metrics);
  label.skippedCharacters = 2;
  // Character 1 of this line is entry 2 + 1 = 3 of the host's list.
  EXPECT_DOUBLE_EQ(LabelCharMetrics(label, 1).width, 4);
}

TEST_F(RawLabels, RepeatTheLastMeasuredLineAndScaleTheLinesWithTheMap) {
  fontMetrics.SetLeadingRatio(0.5);
  MeasuredText measured = Widths({});
  measured.lines = {{0, 20, 2}, {0, 10, 99}};
  LabelMetrics metrics(measured);
  RawLabel label = MakeLabel(u"a", &metrics);
  // The third value is the second times the leading ratio, 20 * 0.5 = 10, so the 99 measured for
  // the second line does not show.
  EXPECT_THAT(label.GetLineMetrics(0), Are(0, 20, 10));
  EXPECT_THAT(label.GetLineMetrics(2), Are(2, 12, 6));

  // Sizes grow by the magnitude of the scale, not by its sign. The label and the metrics are
  // transformed separately, and both must be for their units to agree.
  const MapTransform doubling{.sx = -2};
  label.Transform(doubling);
  metrics.Transform(doubling);
  EXPECT_THAT(label.GetLineMetrics(1), Are(4, 24, 12));
  EXPECT_THAT(label.GetLineMetrics(5), Are(4, 24, 12));
}

TEST_F(RawLabels, JoinMarksToTheCharacterBeforeThemButNeverSeparatorsOrTabs) {
  // There is one measure for each original character. The space and the tab have no width, just
  // like the two marks, yet they must stay characters of their own.
  MeasuredText measured = Widths({5, 0, 0, 0, 0, 6});
  measured.characters[1].ascent = 11;
  measured.characters[2].descent = 3;
  measured.hasClusters = true;
  LabelMetrics metrics(measured);
  const RawLabel label = MakeLabel(u"a\u0301\u0323 \tb", &metrics);
  EXPECT_EQ(label.CurrentText(), u"a \tb");
  EXPECT_THAT(label.clusters[0].attached, ElementsAre(1, 2));
  // The joined character takes the greatest extents of its parts: 11 up from the first mark and 3
  // down from the second.
  EXPECT_THAT(LabelCharMetrics(label, 0), Are(5, 11, -3));
  // The b is now character 3 but still finds its measure at entry 5.
  EXPECT_THAT(LabelCharMetrics(label, 3), Are(6, 7, -1));
}

TEST_F(RawLabels, ReverseMarkedRunsOnceOnAMirroredMap) {
  // A run of one character, a run of four, and an end mark alone. The last character has neither mark nor measure.
  MeasuredText measured = Widths({1, 2, 3, 4, 5, 6});
  // 16 opens a run and 1 closes it, so 17 does both on one character. The last 1 has no run to
  // close and changes nothing.
  measured.runMarks = {17, 16, 0, 0, 1, 1};
  measured.hasClusters = true;
  LabelMetrics metrics(measured);
  EXPECT_EQ(MakeLabel(u"xa bcyz", &metrics).CurrentText(), u"xa bcyz");

  eng.options().m_mirrored = true;
  RawLabel label = MakeLabel(u"xa bcyz", &metrics);
  const RawLabel twin = MakeLabel(u"xa bcyz", &metrics);
  RawLabel copy = label;
  // Setting the class again must not turn the runs back, neither on the label nor on a copy of it.
  label.SetLabelClass(&labelClass);
  copy.SetLabelClass(&labelClass);
  for (const RawLabel* each : std::initializer_list<const RawLabel*>{&label, &twin, &copy}) {
    // The run "a bc" is turned round together with its widths, 2 3 4 5 becoming 5 4 3 2, and the
    // space inside it becomes U+0004. The z has no measure and gets the font's 10.
    EXPECT_EQ(each->CurrentText(), u"xcb\u0004ayz");
    EXPECT_THAT(WidthsOf(*each), ElementsAre(1, 5, 4, 3, 2, 6, 10));
  }
}

}  // namespace
}  // namespace pondra
