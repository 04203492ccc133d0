/*
 * Checks the lists that keep copies of finished labels, and the dump, debug drawing and overlap
 * statistics that read those lists. Each test lays a label out by hand, adds it to a placed or an
 * unplaced list and then changes settings or the label's class to see what the readers make of it.
 * Drawing goes to a display that records strokes instead of painting them, so colours, widths and
 * extents can be compared in order. Characters of the test font are 6 wide and reach from 2 below
 * the baseline to 8 above it, which gives the expected numbers.
 */
#include "model/results/file_label.h"

#include <sstream>

#include "engine/labels/label_status.h"
#include "geometry/path/polyline.h"
#include "model/results/laid_labels.h"
#include "model/results/overlap_statistics.h"
#include "support/log_capture.h"
#include "support/settings.h"

namespace pondra {
namespace {

using namespace testing;

// Adds an empty list of each kind to the hand-laid labels. The lists take copies, so a test may go
// on changing a label after adding it.
class ResultLists : public LaidLabels {
 protected:
  FileLabelList placed{ResultKind::Placed, ResultStatus::Placed};
  FileLabelList unplaced{ResultKind::Unplaced, ResultStatus::Unplaced};
};

/// A line or a point that was drawn.
struct Stroke {
  uint32_t colour;
  double width;
  Envelope extent;
};

// Its pens append to the display's own list, so strokes outlive the pen that drew them, but a pen
// must not outlive the display. Points count as map units one to one, which lets tests expect pen
// widths as they were asked for. Text is ignored.
class RecordingDisplay final : public PondraEngine::DebugDrawDisplay {
 public:
  double PointsToMapUnits(double points) override { return points; }
  std::unique_ptr<Pen> CreatePen(uint32_t colour, double width) override {
    return std::make_unique<RecordingPen>(strokes, colour, width);
  }

  std::vector<Stroke> strokes;

 private:
  struct RecordingPen final : Pen {
    RecordingPen(std::vector<Stroke>& all, uint32_t colour, double width) : strokes(all), style{colour, width, {}} {}
    void DrawPoint(Point2D point) override { DrawPolyline(Polyline(1, point)); }
    // Copies the pen's colour and width into a new stroke, then fills in the extent; the pen's own
    // style stays without one.
    void DrawPolyline(const Polyline& line) override { strokes.emplace_back(style).extent = line.Envelope(); }
    void DrawText(Point2D, std::u16string_view) override {}

    std::vector<Stroke>& strokes;
    Stroke style;
  };
};

Matcher<Stroke> IsStroke(uint32_t colour, double width, const Envelope& extent) {
  return FieldsAre(colour, width, HasExtent(extent));
}

std::vector<Stroke> Drawing(FileLabelList& list) {
  RecordingDisplay display;
  DrawPlacedLabelDebug(list, display);
  return display.strokes;
}

TEST_F(ResultLists, HandOutCopiesInOrderWithTheirOwnFonts) {
  PlacedLabel& reduced = Lay({{u"One", {}}});
  reduced.EnsureOwnFont().SetSize(7);
  AddFileLabel(unplaced, reduced);
  AddFileLabel(unplaced, Lay({{u"Two", {}}}));
  // The list took its copy with size 7 above, so this change must not reach it. The same holds for
  // the size set on a handed-out copy below.
  reduced.ownFont()->SetSize(1);

  unplaced.NextCopy()->ownFont()->SetSize(2);
  unplaced.ResetCursor();
  const auto first = unplaced.NextCopy();
  EXPECT_EQ(first->GetPlacedText(), u"One");
  EXPECT_EQ(first->font()->GetSize(), 7);
  EXPECT_EQ(first->GetResultStatus(), ResultStatus::Unplaced);
  EXPECT_EQ(first->boxes, reduced.boxes);

  CountOverlappingLabels(unplaced);  // Leaves the host's cursor alone.
  // The cursor still stands after the first label, so this is "Two", which has no font of its own;
  // the next call finds the end and gives null.
  EXPECT_EQ(unplaced.NextCopy()->ownFont(), nullptr);
  EXPECT_EQ(unplaced.NextCopy(), nullptr);
}

TEST_F(ResultLists, DumpTheOutcomeAndOnlyTheExtentOfWhatAppears) {
  AddFileLabel(unplaced, Lay({{u"Oslo", {10, 20}}}));
  SetLabelDelCode(map.eng(), 1, EDelLabReason::LostOverlapContest);
  const auto dump = [&] {
    std::ostringstream out;
    DumpFileLabels(unplaced, out);
    return out.str();
  };
  const std::string start = "\nilab(1),\tiftr(1),\tlab(Given),\t";
  const std::string middle =
      "(81:" + std::string(DelReason(EDelLabReason{81})) + ")\tftr((100,\t 100,\t 100,\t 100)\t)";

  EXPECT_EQ(dump(), start + "Unplaced" + middle + "\tlab((0,0),(0,0))\n");
  // The deletion code stays set, yet a class that is never deleted turns the outcome into Placed,
  // and the extent appears: four characters from x 10 to 34, and y from 20 - 2 to 20 + 8.
  map.pointClass()->neverDelete = true;
  EXPECT_EQ(dump(), start + "Placed" + middle + "\tlab((10,18),(34,28))\n");
}

TEST_F(ResultLists, DrawWhatTheSettingsAskFor) {
  const ScratchRegistry registry;
  map.pointClass()->buffer = 50;
  map.pointClass().SetBox({.type = PondraEngine::BoxType::LineCallout, .borderWidth = 2, .sideAllowance = 3});
  PlacedLabel& label = Lay({{u"a b", {150, 152}}});
  label.result.anchor = Point2D{100, 100};
  AddFileLabel(placed, label);
  AddFileLabel(unplaced, label);
  EXPECT_THAT(Drawing(placed), IsEmpty());

  registry.Set(DebugSettingsKey(), u"DrawCharacterBoxes", 1u);
  registry.Set(DebugSettingsKey(), u"DrawLeaderLines", 1u);
  // The same label in the unplaced list draws nothing, even with both settings on.
  EXPECT_THAT(Drawing(unplaced), IsEmpty());
  // The space of "a b" gets no character box. The leader ends 3 left of the text, at 147, by the
  // side allowance. The box at 146 to 172 adds that 3 and half the border of 2 at the sides, but
  // only the half border above and below. The last extent is the text grown by 5 on every side.
  EXPECT_THAT(Drawing(placed),
              ElementsAre(IsStroke(0, 0, {150, 150, 156, 160}), IsStroke(0, 0, {162, 150, 168, 160}),
                          IsStroke(0x7fff, 0, {100, 100, 147, 150}), IsStroke(0xff00, 1.75, {147, 150, 147, 150}),
                          IsStroke(0x7fff, 1.25, {100, 100, 100, 100}), IsStroke(0x7fff, 0, {150, 150, 168, 160}),
                          IsStroke(0xeaadea, 0, {146, 149, 172, 161}), IsStroke(0x7fff, 0, {145, 145, 173, 165})));
}

TEST_F(ResultLists, ALabelOverlapsItselfWhenTheMiddlesOfTwoCharactersDo) {
  const LogCapture log({u"DebugSelfOverlap"});
  EXPECT_EQ(CountOverlappingCharacters(placed), 0.0);

  // The middles, 60 % of a width of 6, meet when characters are less than 3.6 apart.
  AddFileLabel(placed, Lay({{u"a", {}}, {u"b", {3.7, 0}}}));
  // All three characters meet one another, yet the label counts once: one of three labels gives
  // 1/3. In the next label "g" lies on the space after "f", which does not count.
  AddFileLabel(placed, Lay({{u"c", {}}, {u"d", {3.5, 0}}, {u"e", {}}}));
  AddFileLabel(placed, Lay({{u"f ", {}}, {u"g", {6, 0}}}));
  EXPECT_DOUBLE_EQ(CountOverlappingCharacters(placed), 1.0 / 3.0);
  EXPECT_THAT(log.Text(), EndsWith("\ncde"));
}

TEST_F(ResultLists, AnOverlappingPairCountsOnceAndBackgroundLabelsNever) {
  const LogCapture log({u"DebugLabelOverlap"});
  EXPECT_EQ(CountOverlappingLabels(placed), 0.0);

  AddFileLabel(placed, Lay({{u"Right", {20, 5}}}));
  AddFileLabel(placed, Lay({{u"a b", {4, 50}}}));
  AddFileLabel(placed, Lay({{u"Left", {0, 0}}}));
  AddFileLabel(placed, Lay({{u"x", {10, 50}}}));  // In the space of "a b".
  // Only "Left", which ends at x 24, meets "Right", which starts at 20. One pair among four labels
  // gives 1/4, where counting both partners would give 1/2.
  EXPECT_EQ(CountOverlappingLabels(placed), 0.25);
  EXPECT_THAT(log.Text(), EndsWith("\nLeft\t~\tRight"));

  map.pointClass()->background = true;
  EXPECT_EQ(CountOverlappingLabels(placed), 0.0);
}

}  // namespace
}  // namespace pondra
