#pragma once

#include <vector>

// The 96 positions around a point are numbered clockwise from the upper left, and fall into 16 zones of six.

namespace pondra {

class Eng;

inline constexpr int c_numPointPositions = 96;
inline constexpr int c_positionsPerZone = 6;
inline constexpr double c_firstPointPositionAngle = 135.0;
inline constexpr double c_degreesPerPointPosition = 3.75;

/// The positions on the axes through the point.
inline constexpr int c_positionAbove = 13;
inline constexpr int c_positionRight = 37;
inline constexpr int c_positionBelow = 61;
inline constexpr int c_positionLeft = 85;

/// The number of the position at `place` 1 to 6 of a zone.
constexpr int PointPositionNumber(int zone, int place) { return place + c_positionsPerZone * (zone - 1); }

/// The direction of a position in degrees, from 135 downwards and not brought into any range.
constexpr double PointPositionAngle(int number) {
  return c_firstPointPositionAngle - c_degreesPerPointPosition * (number - 1);
}

/// The number, 1 to 96, of the position around a point that lies in a direction given in degrees. The numbers run
/// clockwise; 96 is at 135 degrees, and twice as wide as the others.
int PointPositionIndexAtAngle(double angle);

/// A number brought into 1..6 by whole multiples of 6.
int WrapIndex1To6(int number);

/// The places `first`, `first` + `step` and so on up to `last`.
struct ZonePlaces {
  int first = 1;
  int last = c_positionsPerZone;
  int step = 1;
};

/// The places of each zone that are tried: the more labels the map has, the fewer.
ZonePlaces ThinnedZonePlaces(const Eng& eng);

/// The same for a point's label, which has one place only when its own angle directs it.
ZonePlaces ZonePlacesOfLabel(const Eng& eng, int ilab);

/// The zones in which a point's label is tried, the preferred first: only one when its own angle directs it.
std::vector<int> ZonesOfLabel(const Eng& eng, int ilab);

}  // namespace pondra
