/*
 * Derives boxes from the engine's corner arrays and turns the corners, with `g_searchBox` as the
 * go-between: it is filled from the corners or from a position's stored bounds, and written from
 * there to the position. Turning the corners does not update the box, so it has to be set again
 * after a turn. `GetPositionBoundsState` tells callers whether stored bounds may replace a layout,
 * and `OrientedBoxOfOutline` reads the corners without changing anything.
 */
#include "layout/corner_arrays.h"

#include <algorithm>
#include <cmath>

#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

// The most lines that a label may get and still keep its bounds.
constexpr int c_maxLinesAroundFeature = 12;
constexpr int c_maxLinesOnFeature = 24;

// In part mode a `splitIndex` of -15 gives a limit of 15 lines. At 15 a point label goes without
// bounds while a label on a line keeps them; at 25 the line label goes without them too, unless
// its text form is curved.
bool HasTooManyLinesForBounds(const Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  const int maxLines = label.IsPartMode() ? -label.splitIndex : 0;
  if (maxLines <= c_maxLinesAroundFeature) return false;

  const PlacementKind kind = LabelFeatureKind(eng, ilab);
  if (kind == PlacementKind::Point || kind == PlacementKind::AreaAsPoint) return true;

  const int alignment = LabelAlgOrDefault(eng, ilab);
  // Past twelve lines, of the alignments from `c_alignAlongBoundary` upward only that one itself
  // keeps its bounds.
  if (kind == PlacementKind::Area && alignment >= c_alignAlongBoundary) return alignment != c_alignAlongBoundary;
  return maxLines > c_maxLinesOnFeature && TextFormOf(alignment) != TextForm::Curved;
}

// Summing the baselines at full length weights each cell by its width: (3, 0) and (0, 4) add up to
// (3, 4) and give (0.6, 0.8). Baselines that cancel out, or no corners, give the x axis.
Point2D MeanBaselineDirection(const CornerArrays& corners) {
  Point2D sum{};
  for (int start = 1; start < corners.Count(); start += Quad::c_numCorners) {
    sum += corners.Corner(start + 1) - corners.Corner(start);
  }
  const double length = VectorLength(sum);
  return length == 0.0 ? Point2D{1.0, 0.0} : Point2D{sum.x / length, sum.y / length};
}

}  // namespace

BoundsState GetPositionBoundsState(const Eng& eng, int ilab, int ipos) {
  // Tested before the stored bounds, since `StorePositionBounds` writes bounds for these labels
  // too.
  if (LabelFeatureKind(eng, ilab) == PlacementKind::Street || HasTooManyLinesForBounds(eng, ilab)) {
    return BoundsState::NeverStored;
  }
  return PositionAt(eng, ilab, ipos).bounds.IsStored() ? BoundsState::Stored : BoundsState::NotYetStored;
}

void SetSearchBoxFromCorners(Eng& eng) {
  CornerArrays& corners = eng.corners();
  corners.g_searchBox = corners.Count() > 0 ? CoordArraysExtent(corners.coords()) : Envelope{};
}

void SetSearchBoxOfRotatedCorners(Eng& eng, double angle) {
  CornerArrays& corners = eng.corners();
  if (angle == 0.0 || corners.Count() == 0) return;
  const Point2D pivot = eng.featureStore().m_rotationPivot;
  // The minus sign turns back: at 90 degrees a corner 2 above the pivot counts as 2 to its right.
  const double cosine = std::cos(ToRadians(-angle));
  const double sine = std::sin(ToRadians(-angle));
  corners.g_searchBox = c_emptyEnvelope;
  for (int corner = 1; corner <= corners.Count(); ++corner) {
    corners.g_searchBox = UnionEnvelope(corners.g_searchBox, RotatePoint(corners.Corner(corner), pivot, cosine, sine));
  }
}

void StorePositionBounds(Eng& eng, int ilab, int ipos) {
  const Envelope& box = eng.corners().g_searchBox;
  RawLabel& label = LabelObject(eng, ilab);
  label.Position(ipos).bounds = PositionBounds::From(box);
  if (label.IsStreetLabel()) return;
  // An envelope without width counts as not begun and is replaced; uniting the box with one that
  // is all 0 would draw in the origin.
  label.TrlPsnsBnds = EnvelopeWidth(label.TrlPsnsBnds) > 0.0 ? UnionEnvelope(label.TrlPsnsBnds, box) : box;
}

void StorePositionBoundsFromCorners(Eng& eng, int ilab, int ipos) {
  SetSearchBoxFromCorners(eng);
  // The empty box of a layout without corners would read as bounds, and stretch the label's envelope to the origin.
  if (eng.corners().Count() > 0) StorePositionBounds(eng, ilab, ipos);
}

bool CornersAreFinite(const CornerArrays& corners) {
  const auto finite = [](double value) { return std::isfinite(value); };
  return std::ranges::all_of(corners.g_xprm, finite) && std::ranges::all_of(corners.g_yprm, finite);
}

void LoadPositionBounds(Eng& eng, int ilab, int ipos) {
  eng.corners().g_searchBox = PositionAt(eng, ilab, ipos).bounds.ToEnvelope();
}

void RotateCorners(Eng& eng, double angle, Point2D centre) {
  if (angle == 0.0) return;
  const double cosine = std::cos(ToRadians(angle));
  const double sine = std::sin(ToRadians(angle));
  CornerArrays& corners = eng.corners();
  for (int corner = 1; corner <= corners.Count(); ++corner) {
    corners.SetCorner(corner, RotatePoint(corners.Corner(corner), centre, cosine, sine));
  }
}

void RotateCornersAboutReference(Eng& eng, int ilab, int ipos, double angle) {
  RotateCorners(eng, angle, PositionAt(eng, ilab, ipos).cnt);
}

void RotateCornersAboutPivot(Eng& eng, double angle) { RotateCorners(eng, angle, eng.featureStore().m_rotationPivot); }

void RotatePositionCorners(Eng& eng, int ilab, int ipos, double presentAngle) {
  RotateCornersAboutReference(eng, ilab, ipos, PositionAt(eng, ilab, ipos).angle - presentAngle);
}

Quad OrientedBoxOfOutline(const Eng& eng) {
  const CornerArrays& corners = eng.corners();
  if (corners.Count() < Quad::c_numCorners) return {};

  const Point2D along = MeanBaselineDirection(corners);
  const Point2D across = LeftNormal(along);
  Envelope projected = c_emptyEnvelope;
  for (int number = 1; number <= corners.Count(); ++number) {
    const Point2D corner = corners.Corner(number);
    projected = UnionEnvelope(projected, Point2D{Dot(corner, along), Dot(corner, across)});
  }
  // The two directions are perpendicular unit vectors, so this undoes the projection: with `along`
  // at (0.6, 0.8) the corner (5, 0) projects to (3, -4) and comes back as (5, 0).
  const auto onMap = [&](Point2D point) { return along * point.x + across * point.y; };
  return MakeParallelogram(onMap(LowerLeft(projected)), onMap(LowerRight(projected)), onMap(UpperRight(projected)));
}

}  // namespace pondra
