/*
 * Measures labels in a test font with characters 6 wide and 8 high, and compares the dimension
 * table with sums that can be done by hand. MeasureLabel fills the table from the current label's
 * character records and the width percentage; several tests change one input, measure again and
 * look at which values follow. The later tests read pieces of a label: characters within a window,
 * and word widths held in the work record.
 */
#include "text/measure/label_dimensions.h"

#include <array>
#include <vector>

#include "engine/records/fit_scale_state.h"
#include "engine/records/work_record_state.h"
#include "pondra/utf.h"
#include "text/measure/characters/character_measures.h"
#include "text/measure/current_label.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/measured_map.h"

namespace pondra {
namespace {

constexpr double c_tolerance = 1e-9;

/// Makes each digit as high and as deep as its value.
void GradeDigits(TestClass& labelClass) {
  for (int digit = 1; digit <= 9; ++digit) {
    // Metrics are parts of the font size, here 10, so a 4 is 6 wide, 4 high and 4 deep.
    labelClass.font().metrics()->AddCharacterMetrics(u'0' + digit, {0.6, 0.1 * digit, -0.1 * digit});
  }
}

/// A point labelled "Oslo" in the point class, which compresses to half its width in steps of 10 % and spaces its
/// characters by 1.
void AddCompressibleOslo(MeasuredMap& map) {
  map.pointClass()->SetCompressionLimit(50);
  map.pointClass()->SetCompressionStep(10);
  map.pointClass().font().SetCharacterSpacing(1.0);
  map.AddPoint({100, 100}, u"Oslo");
}

TEST(LabelDimensions, AddSpacingAndKerningBetweenTheCharactersOfEachLine) {
  MeasuredMap map;
  map.StackPointLabels(2);
  Font& font = map.pointClass().font();
  font.SetCharacterSpacing(1.0);
  font.metrics()->AddKerningPair(u'A', u'V', -0.5);
  font.metrics()->AddKerningPair(u'V', u'x', 1.5);  // Counts as 1.
  font.metrics()->AddKerningPair(u' ', u'y', 0.3);  // Does not count.
  const Eng& eng = map.MeasurePointLabel(u"AVx yz");

  // The space is 4 wide, which with its two gaps makes the word spacing.
  EXPECT_NEAR(LabelDim(eng, 1, DimX::GlyphWidth), 5 * 6 + 4, c_tolerance);
  // Kerning counts in character widths: -0.5 takes off 3 and the capped 1 adds 6, for 42 in all.
  // The first line, "AVx", has two of the five gaps and both pairs; its 23 is also the greater
  // width, against 13 for "yz".
  EXPECT_NEAR(LabelDim(eng, 1, DimX::TextWidth), 34 + 5 - 3 + 6, c_tolerance);
  EXPECT_NEAR(GetLabelDimX3(eng, 1), 18 + 2 - 3 + 6, c_tolerance);
  EXPECT_NEAR(GetLabelDimX4(eng, 1), 12 + 1, c_tolerance);
  EXPECT_NEAR(GetLabelDimX2(eng, 1), 23, c_tolerance);
  EXPECT_NEAR(GetLabelDimY1(eng, 1), 8, c_tolerance);
  EXPECT_NEAR(GetLabelDimY2(eng, 1), 8 + 12, c_tolerance);
}

// The last value is the depth of the first line above a centred second line. In "12345678 11" the
// first line is 48 wide and "11" lies below 18 to 30, where 4 and 5 stand and 6 begins, hence -6.
// A text without a second line leaves all but its own bottom and top at 0.
TEST(LabelDimensions, FindHowFarTheOverhangsReachTowardsTheOtherLine) {
  const struct {
    std::u16string_view text;
    std::array<double, 11> bottomToSharedBottomCentre;
  } cases[] = {
      {u"12345678 11", {-8, -1, 8, 8, -8, -7, -4, -8, -3, -8, -6}},
      {u"87654321 11", {-8, -1, 8, 8, -6, -8, -8, -3, -8, -2, -5}},
      {u"12 12345678", {-8, -8, 8, 2, 8, 7, 4, 8, -2, -2, -2}},
      {u"12 87654321", {-8, -8, 8, 2, 6, 8, 8, 3, -2, -2, -2}},
      {u"12 34", {-4, -4, 8, 2, 4, 3, 3, 4, -2, -2, -2}},
      {u"1234", {-4, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [text, expected] : cases) {
    MeasuredMap map;
    map.StackPointLabels(2);
    GradeDigits(map.pointClass());
    const Eng& eng = map.MeasurePointLabel(text);
    for (int index = 0; index < std::ssize(expected); ++index) {
      const auto column = static_cast<DimY>(static_cast<int>(DimY::Bottom) + index);
      EXPECT_NEAR(LabelDim(eng, 1, column), expected[index], c_tolerance) << ToUtf8(text) << ", value " << index;
    }
  }
}

TEST(LabelDimensions, FollowTheCompressionButLeaveTheBlockAtFullSize) {
  MeasuredMap map;
  AddCompressibleOslo(map);
  map.AddPoint({200, 200}, u"Bodo", map.NewPointClass());
  Eng& eng = map.Measure();
  const int compressible = map.LabelNumber(u"Oslo");
  const int rigid = map.LabelNumber(u"Bodo");

  eng.fitScale().m_widthPercent = 80;
  MeasureLabel(eng, rigid);
  MeasureLabel(eng, compressible);
  // "Oslo" takes 4 * 6 + 3 = 27, so 80 percent gives 21.6. "Bodo" belongs to a class without
  // compression and stays at 24.
  EXPECT_NEAR(LabelDim(eng, rigid, DimX::TextWidth), 24, c_tolerance);
  EXPECT_NEAR(LabelDim(eng, compressible, DimX::TextWidth), 0.8 * 27, c_tolerance);
  EXPECT_NEAR(LabelDim(eng, compressible, DimY::TextHeight), 8, c_tolerance);
  // Block and character records keep the full size, so measuring at another percentage starts from
  // 6 and 1, not from shrunken values.
  EXPECT_NEAR(eng.currentLabel().block.widthUnit, 6, c_tolerance);
  EXPECT_NEAR(eng.currentLabel().chars[0].spacingAfter, 1, c_tolerance);
}

TEST(LabelDimensions, AreKeptForASweepOnlyWhileAllTheyReadStaysAsItWas) {
  MeasuredMap map;
  AddCompressibleOslo(map);
  Eng& eng = map.Measure();
  // Lives to the end of the test, so kept widths may be reused in all the calls below.
  const KeptLabelMeasuresScope kept(eng, 1);
  SelectCurrentLabel(eng, 1);
  const auto widthAt = [&](double percent) {
    eng.fitScale().m_widthPercent = percent;
    MeasureLabel(eng, 1);
    return LabelDim(eng, 1, DimX::TextWidth);
  };

  EXPECT_NEAR(widthAt(80), 0.8 * 27, c_tolerance);
  // What another step wrote in between is measured over again.
  LabelDim(eng, 1, DimX::TextWidth) = 0;
  EXPECT_NEAR(widthAt(80), 0.8 * 27, c_tolerance);
  EXPECT_NEAR(widthAt(100), 27, c_tolerance);
  // A layout that leaves a wider gap behind the first character widens the text at full size.
  eng.currentLabel().chars[0].spacingAfter += 1;
  EXPECT_NEAR(widthAt(100), 28, c_tolerance);

  // The records beyond the text, as a longer label left them, are neither read nor written.
  std::vector<LabelCharRecord>& chars = eng.currentLabel().chars;
  chars.resize(12);
  chars[10].width = 5;
  const double compressed = widthAt(80);
  const std::vector<LabelCharRecord> measured(chars.begin(), chars.begin() + 4);
  chars[10].width = 7;
  // Whether the width is kept or measured again, it must come out exactly the same, hence no
  // tolerance.
  EXPECT_EQ(widthAt(80), compressed);
  EXPECT_EQ(chars.size(), 12u);
  EXPECT_EQ(chars[10].width, 7);
  EXPECT_EQ(chars[3].width, measured[3].width);
  EXPECT_EQ(chars[0].spacingAfter, measured[0].spacingAfter);
}

TEST(LabelDimensions, LeaveWhatIsKnownOfAStreetAlone) {
  MeasuredMap map;
  map.streetClass().Stack();
  map.AddStreet({{50, 50}, {400, 50}}, u"High Street");
  Eng& eng = map.Measure();
  // These two values do not follow from the text; they are set by hand and must survive the next
  // measuring.
  LabelDim(eng, 1, DimX::EndJunction) = 7;
  LabelDim(eng, 1, DimY::ParentStreet) = 9;

  MeasureLabel(eng, 1);
  EXPECT_EQ(LabelObject(eng, 1).splitIndex, 0);
  EXPECT_NEAR(LabelDim(eng, 1, DimX::TextWidth), 66, c_tolerance);
  EXPECT_EQ(LabelDim(eng, 1, DimX::EndJunction), 7);
  EXPECT_EQ(GetLabelDimY2Rounded(eng, 1), 9);
}

TEST(LabelDimensions, AreZeroForAnEmptyTextAndForAFontWithoutSize) {
  MeasuredMap map;
  map.StackPointLabels(2);
  PointClass& sizeless = map.NewPointClass();
  sizeless.font().SetSize(0);
  map.AddPoint({100, 100}, u"  ");
  map.AddPoint({200, 200}, u"No size", sizeless);
  Eng& eng = map.Measure();

  for (const int ilab : {1, 2}) {
    EXPECT_EQ(LabelObject(eng, ilab).splitIndex, 0);
    EXPECT_EQ(LabelDim(eng, ilab, DimX::TextWidth), 0);
  }
  SelectCurrentLabel(eng, map.LabelNumber(u"No size"));
  // Without a font size the diagonal is 0, but the text height must still be above 0.
  EXPECT_EQ(eng.currentLabel().block.diagonal, 0);
  EXPECT_GT(eng.currentLabel().block.textHeight, 0);
}

TEST(LabelDimensions, TakeTheHostsWidthsForEachLineAlone) {
  MeasuredMap map;
  map.StackPointLabels(2);
  RawLabel& label = map.AddPoint({100, 100}, u"ab cd").label();
  label.SetFormatted(true);
  PondraEngine::MeasuredText measured;
  measured.size = test_font::c_size;
  // Powers of two show which characters went into a sum: 3 is "ab", 24 is "cd", and 31 is all five
  // with the blank's 4.
  measured.characters = {{1}, {2}, {4}, {8}, {16}};
  label.SetLabelMetrics(map.eng().CreateLabelMetrics(measured));
  Eng& eng = map.Measure();

  EXPECT_NEAR(MeasureFirstLinePart(eng, 1), 3, c_tolerance);
  EXPECT_NEAR(MeasureSecondLinePart(eng, 1), 24, c_tolerance);
  EXPECT_EQ(map.Text(1), u"ab cd");
  EXPECT_NEAR(LabelDim(eng, 1, DimX::TextWidth), 31, c_tolerance);
  EXPECT_NEAR(LabelDim(eng, 1, DimX::FirstLineWidth), 3, c_tolerance);
}

TEST(CharacterMeasures, LookOnlyAtTheCharactersInAWindow) {
  MeasuredMap map;
  map.StackPointLabels(2);
  GradeDigits(map.pointClass());
  Eng& eng = map.MeasurePointLabel(u"123 456");
  // The buffer of 2 at each end leaves 102 to 120 for three characters. The last one still counts
  // at 122, the end of its buffer; from 123 on no character is met and the result is 0.
  eng.currentLabel().g_labelBuffer = 2;
  const BaselineStretch line{100, 122};  // The characters meet at 108 and 114.

  EXPECT_NEAR(SecondLineCharsMinY(eng, 1, TextLines::Split, line, {90, 107}), -4, c_tolerance);
  EXPECT_NEAR(SecondLineCharsMinY(eng, 1, TextLines::Split, line, {109, 113}), -5, c_tolerance);
  EXPECT_NEAR(FirstLineCharsMaxY(eng, 1, TextLines::Split, line, {122, 130}), 3, c_tolerance);
  // On one line the text needs 7 * 6 + 2 * 2 = 46, and the window meets only the 1.
  EXPECT_NEAR(SecondLineCharsMinY(eng, 1, TextLines::One, {100, 146}, {90, 107}), -1, c_tolerance);
  EXPECT_EQ(FirstLineCharsMaxY(eng, 1, TextLines::Split, line, {123, 130}), 0);

  // Half a character width is 3, and characters 2 to 4 have two gaps between them.
  eng.currentLabel().block.layoutSpacing = 0.5;
  EXPECT_NEAR(MeasureCharRangeWidth(eng, 1, {2, 4}), 18 + 2 * 3, c_tolerance);
}

TEST(DimensionTables, GiveTheWorkRecordsLinesOnlyWhileALabelIsStackedOnSeveral) {
  MeasuredMap map;
  map.StackPointLabels(5);
  Eng& eng = map.MeasurePointLabel(u"one two three");
  eng.workRecord().SetWordWidth(2, 77);

  // While the label is stacked, its width comes from entry 2 of the work record; otherwise it is
  // the measured 30 of "three".
  EXPECT_EQ(GetLabelDimX2(eng, 1), 77);
  LabelObject(eng, 1).stacked = false;
  EXPECT_NEAR(GetLabelDimX2(eng, 1), 30, c_tolerance);
}

TEST(DimensionTables, PickThePiecesOfAStreetLabel) {
  Eng eng;
  // Each entry holds its own number, so the value that comes back names the entry that was read.
  for (size_t entry = 0; entry <= LabelWorkRecord::c_wordWidthEntries; ++entry) {
    eng.workRecord().SetWordWidth(entry, static_cast<double>(entry));
  }
  const struct {
    int numWords;
    int splId;
    std::array<double, 5> entries;
  } cases[] = {
      {3, 0, {2, 2, 1, 1, 1}},     {2, 1, {11, 12, 11, 12, 0}},  {3, 1, {31, 13, 21, 13, 0}},
      {3, 2, {11, 32, 11, 22, 0}}, {3, 3, {11, 13, 11, 13, 12}}, {4, 1, {31, 33, 21, 23, 0}},
      {5, 1, {51, 34, 41, 24, 0}}, {6, 1, {51, 54, 41, 44, 0}},  {7, 1, {71, 55, 61, 45, 0}},
      {8, 1, {71, 75, 61, 65, 0}}, {9, 1, {2, 2, 1, 1, 0}},
  };
  for (const auto& [words, splId, entries] : cases) {
    EXPECT_THAT(entries, testing::ElementsAre(GetPartWidthA(eng, words, splId), GetPartWidthB(eng, words, splId),
                                              GetPartWidthC(eng, words, splId), GetPartWidthD(eng, words, splId),
                                              GetPartWidthE(eng, words, splId)));
  }
}

}  // namespace
}  // namespace pondra
