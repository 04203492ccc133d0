/*
 * Checks the routines that edit one shared line of report columns, and the writers that put text
 * in a log or stream. Columns count from 1, a field includes both its first and its last column,
 * and brackets go just outside it. Most tests set the line through a reference to the engine's
 * buffer and read the result there.
 */
#include "report/report_line.h"

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

#include "engine/store/log_writers.h"
#include "engine/store/store_fixture.h"
#include "support/log_capture.h"

namespace pondra {
namespace {

using testing::EndsWith;

class ReportLine : public StoreFixture {
 protected:
  std::string& line = eng.reportLine().columns;
};

TEST_F(ReportLine, IntegersAreRightAlignedAndKeepTheirLastDigits) {
  // A field of five keeps the last five characters: -12345 loses its sign, and INT32_MIN is
  // reduced to 83648.
  const struct {
    int32_t value;
    Padding padding;
    const char* text;
  } cases[] = {
      {7, Padding::Blanks, "[    7]"},      {0, Padding::Blanks, "[    0]"},
      {-42, Padding::Zeros, "[00-42]"},     {-1234, Padding::Blanks, "[-1234]"},
      {-12345, Padding::Blanks, "[12345]"}, {INT32_MIN, Padding::Blanks, "[83648]"},
  };
  for (const auto& [value, padding, text] : cases) {
    line = "xxxxxxx";
    ReportLine_PutNumber(eng, 2, 6, value, padding, Brackets::On);
    EXPECT_EQ(line, text);
  }
}

TEST_F(ReportLine, RealsAreCutAndThoseOutOfRangeLeftBlank) {
  // Digits past the last decimal are dropped, so 45.129 gives 45.12. A value out of range blanks
  // the field and sets no brackets.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {45.129, 2, "[  45.12]"}, {-0.25, 3, "[ -0.250]"}, {2.0625, 3, "[  2.062]"},
      {3.0e9, 2, "x       x"},  {NAN, 2, "x       x"},   {-INFINITY, 2, "x       x"},
  };
  for (const auto& [value, decimals, text] : cases) {
    line = "xxxxxxxxx";
    ReportLine_PutNumber(eng, 2, 8, value, decimals, Padding::Blanks, Brackets::On);
    EXPECT_EQ(line, text);
  }
}

TEST_F(ReportLine, TextsKeepToTheirFields) {
  // Columns 5, 8 and 9 hold x afterwards as well, though only column 10 is named.
  ReportLine_PutChar(eng, 10, 'x');
  ReportLine_PutText(eng, 1, 3, "abcde", Brackets::On);
  ReportLine_PutText(eng, 7, 9, "f", Brackets::On);
  EXPECT_EQ(line, "abc]x[fxx]");
  // 144 does not fit two columns and gives asterisks; its bracket replaces the c in column 3.
  ReportLine_FillBracketed(eng, 1, 2, 144, Brackets::On);
  EXPECT_EQ(line, "**]]x[fxx]");
}

TEST_F(ReportLine, ParsesWholeFieldsOnly) {
  // Blanks between digits are skipped, a letter makes the whole field 0, and large numbers stop at
  // 100,000,000.
  const std::pair<const char*, int32_t> cases[] = {
      {"  -1234  ", -1234}, {"+1 2", 12}, {"12x", 0}, {"1234567890", 100'000'000}, {"   ", 0},
  };
  for (const auto& [text, value] : cases) {
    line = text;
    EXPECT_EQ(ReportLine_ParseInt(eng, 1, static_cast<int>(line.size())), value) << text;
  }
}

TEST_F(ReportLine, FindsAndCompactsWords) {
  line = "  ab   c d ";
  EXPECT_EQ(ReportLine_FindColumn(eng, 20, 1, c_anyNonBlank), 10);
  EXPECT_EQ(ReportLine_FindColumn(eng, 1, 20, 'c'), 8);
  // No a lies in columns 20 down to 4, so the result is 3, one step beyond the end of the search.
  EXPECT_EQ(ReportLine_FindColumn(eng, 20, 4, 'a'), 3);
  ReportLine_CompactBlanks(eng, 1, 12);
  EXPECT_EQ(line, "ab c d      ");
}

TEST_F(ReportLine, TheLogGets78PrintableColumns) {
  const LogCapture log({u"Debug"});
  AddPoint(Label(u"Caf\u00E9", pointClass));
  // Fills more than is logged: nine columns are overwritten and 69 dots remain, 78 in all.
  ReportLine_Fill(eng, 1, 100, '.');
  ReportLine_PutLabelText(eng, 1, 1, 6);
  ReportLine_PutChar(eng, 7, '\t');
  // There is no label 2, so its field shows asterisks.
  ReportLine_PutLabelText(eng, 2, 8, 9);
  ReportLine_Flush(eng);
  EXPECT_THAT(log.Text(), EndsWith("\nCaf*  \t**" + std::string(69, '.')));

  LogTextLabel(eng, "label", 1);
  LogTextInt("count", -3);
  EXPECT_THAT(log.Text(), EndsWith("\nlabel\t'Caf*'\ncount\t-3"));
}

TEST(WritePointVector, WritesTheCountAndEachPoint) {
  std::ostringstream out;
  WritePointVector(out, std::vector<Point2D>{{1, 2.5}, {-3, 4}});
  EXPECT_EQ(out.str(), "vector(2) <\t(1,\t 2.5)\t,\t(-3,\t 4)\t,\t>\t");
}

}  // namespace
}  // namespace pondra
