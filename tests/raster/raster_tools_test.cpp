/*
 * Checks two ways of showing a raster, as line segments on a debug display and as a text picture,
 * against one small sample. The collector takes the place of the display: its pens append to a
 * vector that it owns, so the segments can be read once drawing is over.
 */
#include "raster/raster_tools.h"

#include <gmock/gmock.h>

#include <sstream>

#include "geometry/map_transform.h"
#include "geometry/path/polyline.h"
#include "geometry/segment.h"
#include "raster/raster_grid.h"

namespace pondra {
namespace {

class LineCollector : public PondraEngine::DebugDrawDisplay {
 public:
  double PointsToMapUnits(double points) override { return points; }
  std::unique_ptr<Pen> CreatePen(uint32_t, double) override { return std::make_unique<CollectingPen>(lines); }

  std::vector<Segment> lines;

 private:
  struct CollectingPen : Pen {
    explicit CollectingPen(std::vector<Segment>& collected) : lines(collected) {}
    void DrawPoint(Point2D) override {}
    void DrawText(Point2D, std::u16string_view) override {}
    void DrawPolyline(const Polyline& line) override { lines.push_back({line.First(), line.Last()}); }

    std::vector<Segment>& lines;
  };
};

RasterGrid SampleRaster() {
  RasterGrid raster;
  raster.Allocate(12, 5);
  raster.Cell(9, 1) = 9;
  raster.Cell(9, 3) = 10;
  raster.Cell(9, 4) = 275;
  raster.Cell(10, 2) = 259;
  // Cells of value 1 appear in neither output: ixmax stays 10 although column 12 is marked, and
  // iymax stays 4 although row 5 is.
  raster.Cell(10, 5) = raster.Cell(12, 2) = 1;
  return raster;
}

TEST(RasterTools, DrawEachRunUpToTheRowAfterIt) {
  LineCollector display;
  // Rows 3 and 4 hold different values, 10 and 275, yet form one run, from 3 * 2 = 6 to the row
  // after it, 5 * 2 = 10.
  DrawRasterRuns(display, 0, {.tx = 100, .sy = 2}, SampleRaster());
  EXPECT_THAT(display.lines, testing::ElementsAre(Segment{{109, 2}, {109, 4}}, Segment{{109, 6}, {109, 10}},
                                                  Segment{{110, 4}, {110, 6}}));
}

TEST(RasterTools, DumpTheOccupiedPartAsLetters) {
  RasterGrid raster = SampleRaster();
  std::ostringstream picture;
  DumpRasterGrid(picture, raster);
  EXPECT_EQ(picture.str(),
            "ixmin\t9\tiymin\t1\tixmax\t10\tiymax\t4\t\n"
            "    00\n    00\n    01\n    90\n"
            "   1a.\n   2.z\n   3b.\n   4b.\n");

  // Without occupied cells the bounds stay crossed, 12 above 1 and 5 above 1, so no column or row
  // is printed.
  raster.Clear();
  picture.str("");
  DumpRasterGrid(picture, raster);
  EXPECT_EQ(picture.str(), "ixmin\t12\tiymin\t5\tixmax\t1\tiymax\t1\t\n    \n    \n    \n    \n");
}

}  // namespace
}  // namespace pondra
