#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Shapes of a street that one label along it cannot follow well, found so that the street can be cut into pieces that
// it can. Vertices and segments count from 1; segment k runs from vertex k to vertex k + 1. Coordinates are compared
// exactly. The tests read the street's single label as the caller has loaded it into the working record, with its word
// widths.

namespace pondra {

class Eng;

/// The shapes, each with the vertices at which it is cut.
enum class StreetShapeCode : int32_t {
  None = 0,
  UOpenAtBottom = 1,  ///< A narrow U, cut at vertices 2 and 3, open towards the bottom of its envelope.
  UOpenAtLeft = 2,
  UOpenAtTop = 3,
  UOpenAtRight = 4,
  ClosedQuadrilateral = 111,        ///< Cut at vertices 2, 3 and 4.
  NearlyClosedQuadrilateral = 112,  ///< Its ends lie within half its shortest side.
  TwoRunLoop = 201,                 ///< A closed loop that goes out one way and comes back; cut where it turns.
  LongRun = 301,                    ///< One run dwarfs the rest; cut at the end of the first run.
  HookAtEnd = 401,                  ///< Three points; cut at vertex 2.
  HookAtStart = 402,                ///< Three points; cut at vertex 2.
  FourPointHookAtStart = 403,       ///< Cut at vertex 2.
  FourPointHookAtEnd = 404,         ///< Cut at vertex 3.
  HooksAtBothEnds = 405,            ///< Cut at vertices 2 and 3.
};

/// What a test has found.
struct StreetShape {
  StreetShapeCode code = StreetShapeCode::None;
  std::vector<int> cuts;  ///< The vertices at which to cut, in increasing order.

  /// Of a quadrilateral, by side from 1: 1 when the side touches the left of the envelope, plus 2 the right, 4 the
  /// bottom and 6 the top.
  std::array<int32_t, 5> sideCodes{};
};

/// How the segments of a street run.
struct SegmentDirections {
  std::array<int32_t, 3> counts{};  ///< By `SegmentDirection`, 1 and 2.
  double deviation1 = 0.0;          ///< The largest angle to the vertical, in degrees, of a segment of each direction.
  double deviation2 = 0.0;
};
SegmentDirections MeasureSegmentDirections(const Eng& eng, int iftr);

/// A vertex in 2..n - 1 that equals the first vertex, or failing that the last; none for a closed street or one of at
/// most three vertices.
std::optional<int> FindSelfTouchVertex(const Eng& eng, int iftr);

/// A narrow U of four vertices or a loop of four sides: one of the U codes, the two quadrilateral codes, or none.
StreetShape TestSmallStreetShape(Eng& eng, int iftr);

/// Whether every vertex lies on the envelope and the street goes round it one way: the U code of its open side.
StreetShapeCode TestNarrowU(const Eng& eng, int iftr);

/// The side codes of a five-vertex street, and their sums below 7 and from 7 up. A street with a side along an axis is
/// judged turned by one degree; its geometry is left exactly as it was.
struct LoopSides {
  int32_t lowSum = 0;
  int32_t highSum = 0;
  std::array<int32_t, 5> sideCodes{};
};
LoopSides ClassifyLoopSides(Eng& eng, int iftr);

/// Turns the street's vertices by one degree times `sign` about the middle of its vertices 1 and 3.
void RotateStreetAboutDiagonal(Eng& eng, int iftr, double sign);

/// These give a shape or nothing. The long-run tests read the word widths of the street's first label, and measure
/// its words when it has fewer than three.
std::optional<StreetShape> TestTwoRunLoop(const Eng& eng, int iftr);
std::optional<StreetShape> TestLongRun(Eng& eng, int iftr);
std::optional<StreetShape> TestLongRunShortName(Eng& eng, int iftr);
std::optional<StreetShape> TestEndHooks(const Eng& eng, int iftr);

}  // namespace pondra
