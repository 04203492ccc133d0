#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/quad.h"

// How a street stands to the other lines that meet at a connection record.

namespace pondra {

class Eng;

/// Whether a wider line ends the search of `IsWidestAtJunction`.
enum class WidthTest { Apply = 1, Skip = 2 };

struct JunctionStanding {
  bool widest = false;
  int otherLabel = 0;  ///< The first label of the last other member that was looked at; 0 when it has none.
};

/// Whether no other member has a wider symbol than `iftr`: always so with `Skip`, never for record 0.
JunctionStanding IsWidestAtJunction(const Eng& eng, int record, int iftr, WidthTest test);

/// Whether `iftr` is the main street of the junction: the widest, and if another is as wide, the longest of all. No
/// street is where any line passes through or meets itself, nor for record 0.
bool CompareJunctionMembers(const Eng& eng, int record, int iftr);

/// Whether `point` lies on the symbol of another member, within its casing. Where only two lines meet, one without a
/// label does not count.
bool IsPointOnJunctionMemberBand(const Eng& eng, int record, int iftr, Point2D point);

/// The bands that `IsPointOnJunctionMemberBand` tests, read once for the many points of a walk along a street's end:
/// the box of each segment and the bend at its end. No line may move while it is in use.
class JunctionBands {
 public:
  JunctionBands(const Eng& eng, int record, int iftr);

  /// The box of a segment's band that holds `point`, or else whether a bend does.
  struct Hit {
    bool onBand = false;
    const Quad* box = nullptr;  ///< Null for a point on a bend.
  };

  /// The same answer as `IsPointOnJunctionMemberBand`.
  Hit Find(Point2D point);

 private:
  struct Piece {
    Quad box;
    Point2D bend;
    bool hasBend = false;
    double radiusSquared = 0.0;
  };

  bool PieceHolds(int piece, Point2D point) const;

  std::vector<Piece> m_pieces;  ///< Of all the bands, member by member and segment by segment.
  int m_lastHit = -1;           ///< The piece that held the last point found on a band.
};

}  // namespace pondra
