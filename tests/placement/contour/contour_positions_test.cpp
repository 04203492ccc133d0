/*
 * Checks that contour label positions built with the help of a layout memo equal those laid from
 * nothing. The fixture makes a round contour, runs the engine up to the overlap filter and adds a
 * label to the line. Each test then regenerates that label's positions around chosen targets and
 * compares them together with the number of the laying that the memo reports.
 */
#include "placement/contour/contour_positions.h"

#include <gmock/gmock.h>

#include <vector>

#include "engine/eng.h"
#include "engine/labels/label_status.h"
#include "engine/run/run_state.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "model/positions/trial_position.h"
#include "placement/contour/contour_layout_memo.h"
#include "placement/contour/contour_lines.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace PondraEngine;

/// What a position's footprint and its scores follow from.
struct Laid {
  Point2D cnt;
  float psnId;
  float contourValue;
  float angle;
  int32_t geomScore;
  int8_t geomRank;
  Envelope bounds;

  friend bool operator==(const Laid&, const Laid&) = default;
};

/// The label's positions, and last the box around them.
std::vector<Laid> PositionsOf(const Eng& eng, int ilab) {
  std::vector<Laid> laid;
  for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) {
    laid.push_back({position->cnt, position->psnId, position->contourValue, position->angle, position->geomScore,
                    position->geomRank, position->bounds.ToEnvelope()});
  }
  // The surrounding box travels as an extra entry with zeros elsewhere, so one comparison of the
  // vectors covers the positions and the box.
  laid.push_back({.cnt = {},
                  .psnId = 0.0f,
                  .contourValue = 0.0f,
                  .angle = 0.0f,
                  .geomScore = 0,
                  .geomRank = 0,
                  .bounds = LabelObject(eng, ilab).TrlPsnsBnds});
  return laid;
}

class ContourPositions : public testing::Test {
 protected:
  ContourPositions() {
    LineClass& contours = map.NewLineClass();
    contours->SetLineLabelType(LineLabelType::Contour);
    contours->CreateContourSettings(0, 90.0, true);
    TestMap::Points ring;
    // Steps of 10 degrees give 37 points, the last back at the first, so the ring is closed.
    for (int degrees = 0; degrees <= 360; degrees += 10) {
      ring.push_back(c_centre + RotateVector({c_radius, 0.0}, ToRadians(degrees)));
    }
    map.AddLine(ring, u"200", contours);
    map.RunThrough(ProcessNumber::FilterOverlappingLabels);
    // As a ladder search gives its contours a label of their own.
    const int iftr = LabelFeatureIndex(eng, map.LabelNumber(u"200"));
    AddContourLabel(eng, iftr);
    ilab = LastContourLabel(eng, iftr);
    UndeleteLabel(eng, ilab);
  }

  /// The positions that the label gets around `target`, and the laying that the memo says they are.
  std::pair<std::vector<Laid>, uint64_t> Generate(Point2D target, ContourLayoutMemo& memo) {
    // Without this check two empty results would count as equal and the comparisons would prove
    // nothing.
    EXPECT_GT(RegenerateContourLabelPositions(eng, ilab, target, c_count, memo), 0);
    return {PositionsOf(eng, ilab), memo.LatestLaying(eng, ilab)};
  }

  static constexpr Point2D c_centre{250, 250};
  static constexpr double c_radius = 100.0;
  static constexpr int c_count = 9;

  TestMap map;
  // Refers into the map, so it has to be declared after it; both are ready before the constructor
  // body runs.
  Eng& eng = map.eng();
  int ilab = 0;
};

TEST_F(ContourPositions, TakenFromTheMemoAreThoseLaidAfresh) {
  ContourLayoutMemo memo;
  // Two targets a hair apart on the south of the ring, and one on its west.
  const Point2D south = c_centre + Point2D{0.0, -c_radius};
  // South comes back at the end, after the laying for the west, so returning to an earlier target
  // is tried too.
  for (const Point2D target : {south, south + Point2D{1e-6, 0.0}, c_centre + Point2D{-c_radius, 0.0}, south}) {
    const auto [kept, laying] = Generate(target, memo);
    // An empty memo has nothing to reuse. The same label is laid again, which is harmless to the
    // first result because PositionsOf copied its values.
    ContourLayoutMemo fresh;
    const auto [afresh, freshLaying] = Generate(target, fresh);
    EXPECT_EQ(kept, afresh);
    // 0 is what the memo reports when no laying is noted.
    EXPECT_NE(laying, 0u);
  }
}

TEST_F(ContourPositions, NearbyTargetsShareALayingAndOthersDoNot) {
  ContourLayoutMemo memo;
  const Point2D south = c_centre + Point2D{0.0, -c_radius};
  const auto [first, southLaying] = Generate(south, memo);
  const auto [again, nearLaying] = Generate(south + Point2D{1e-6, 0.0}, memo);
  const auto [west, westLaying] = Generate(c_centre + Point2D{-c_radius, 0.0}, memo);

  // The targets lie only 1e-6 apart, so the second takes over the first laying and its positions
  // exactly.
  EXPECT_EQ(nearLaying, southLaying);
  EXPECT_EQ(again, first);
  EXPECT_NE(westLaying, southLaying);
  EXPECT_NE(west, first);
}

}  // namespace
}  // namespace pondra
