#include "placement/contour/slope_queries.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/eng.h"
#include "engine/records/contour_slopes.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "geometry/angle.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace PondraEngine;

/// Equal to the bit, a coordinate that is no number included.
bool SameBits(std::optional<Point2D> a, std::optional<Point2D> b) {
  const auto same = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
  return a.has_value() == b.has_value() && (!a || (same(a->x, b->x) && same(a->y, b->y)));
}

// Two contours of one slope: a plain ring, and a tangled one that goes back over itself, stands still on repeated
// vertices and has segments of no length, as a recorded track does. The nearest points that a label looks for on them
// must be the same whether the contours are kept while they are labelled or copied for each question.
class SlopeQueries : public testing::Test {
 protected:
  SlopeQueries() {
    LineClass& contours = map.NewLineClass();
    contours->SetLineLabelType(LineLabelType::Contour);
    contours->CreateContourSettings(0, 90.0, true);
    TestMap::Points ring;
    for (int degrees = 0; degrees <= 360; degrees += 10) {
      ring.push_back(c_centre + RotateVector({c_inner, 0.0}, ToRadians(degrees)));
    }
    TestMap::Points tangled;
    for (int step = 0; step <= 90; ++step) {
      // Forwards two steps, back one, every tenth place twice.
      const int degrees = 4 * step - 2 * (step % 3 == 2 ? 2 : 0);
      const Point2D place = c_centre + RotateVector({c_outer + (step % 2 ? 3.0 : -3.0), 0.0}, ToRadians(degrees));
      tangled.push_back(place);
      if (step % 10 == 0) tangled.push_back(place);
    }
    tangled.push_back(tangled.front());
    map.AddLine(ring, u"100", contours);
    map.AddLine(tangled, u"120", contours);
    map.RunThrough(ProcessNumber::FilterOverlappingLabels);
    inner = LabelFeatureIndex(eng, map.LabelNumber(u"100"));
    outer = LabelFeatureIndex(eng, map.LabelNumber(u"120"));
    eng.contourSlopes().m_slopes = {Slope{{{.m_ftrId = inner, .m_height = 100}, {.m_ftrId = outer, .m_height = 120}}}};
  }

  /// The nearest points to each reference, on each contour, either way of looking.
  std::vector<std::optional<Point2D>> NearestPoints(bool plain) {
    eng.runState().m_plain = plain;
    const ContourRunsScope kept(eng);
    std::vector<std::optional<Point2D>> found;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 0x1p500;
    for (const Point2D reference : {c_centre, c_centre + Point2D{c_inner + 7.0, 1.0}, c_centre + Point2D{0.0, -c_outer},
                                    c_centre + Point2D{-3.0 * c_outer, 2.0}, Point2D{nan, 0.0}, Point2D{huge, -huge}}) {
      for (const int iftr : {inner, outer}) {
        for (const Visibility visibility : {Visibility::Any, Visibility::Unobstructed}) {
          found.push_back(NearestPointOnContour(eng, reference, iftr, visibility));
        }
      }
    }
    eng.runState().m_plain = false;
    return found;
  }

  static constexpr Point2D c_centre{250, 250};
  static constexpr double c_inner = 60.0;
  static constexpr double c_outer = 120.0;

  TestMap map;
  Eng& eng = map.eng();
  int inner = 0;
  int outer = 0;
};

TEST_F(SlopeQueries, KeptContoursGiveTheNearestPointsOfCopies) {
  const std::vector<std::optional<Point2D>> kept = NearestPoints(false);
  const std::vector<std::optional<Point2D>> copied = NearestPoints(true);
  ASSERT_EQ(kept.size(), copied.size());
  for (size_t question = 0; question < kept.size(); ++question) {
    EXPECT_TRUE(SameBits(kept[question], copied[question])) << "question " << question;
  }
  // Every question about the first reference has an answer, on either contour.
  for (size_t question = 0; question < 4; ++question) EXPECT_TRUE(kept[question].has_value()) << question;
}

}  // namespace
}  // namespace pondra
