// Cubic curves, and the members of Path that draw and flatten them.

#include "geometry/path/bezier.h"

#include "geometry/path/path.h"

namespace pondra {
namespace {

/// How far the control points of a quarter circle lie from its ends, in radii.
constexpr double c_quarterCircleHandle = 0.55285;

constexpr int c_quartersPerCircle = 4;
constexpr int c_verticesPerCurve = 3;

}  // namespace

std::array<Point2D, c_bezierSampleCount> SampleCubicBezier(Point2D start, Point2D firstControl, Point2D secondControl,
                                                           Point2D end) {
  const Point2D linear = 3.0 * (firstControl - start);
  const Point2D quadratic = 3.0 * (secondControl - firstControl) - linear;
  const Point2D cubic = end - start - linear - quadratic;

  std::array<Point2D, c_bezierSampleCount> samples;
  for (int sample = 0; sample < c_bezierSampleCount; ++sample) {
    const double parameter = (sample + 1.0) / c_bezierSampleCount;
    samples[sample] = ((cubic * parameter + quadratic) * parameter + linear) * parameter + start;
  }
  return samples;
}

void Path::AppendBezier(Point2D firstControl, Point2D secondControl, Point2D end) {
  for (const Point2D point : {firstControl, secondControl, end}) AppendTyped(point, VertexType::Bezier);
}

void Path::AppendBezierCircle(Point2D centre, double diameter) {
  Point2D spoke{0.0, -diameter * 0.5};
  MoveTo(centre + spoke);
  for (int quarter = 0; quarter < c_quartersPerCircle; ++quarter) {
    const Point2D nextSpoke = LeftNormal(spoke);
    AppendBezier(centre + spoke + nextSpoke * c_quarterCircleHandle, centre + nextSpoke + spoke * c_quarterCircleHandle,
                 centre + nextSpoke);
    spoke = nextSpoke;
  }
  CloseFigure();
}

void Path::CloseFigure() {
  if (m_marks && !Empty()) m_marks->back().closesFigure = true;
}

void Path::ToggleCloseFigure() {
  if (m_marks && !Empty()) m_marks->back().closesFigure = !m_marks->back().closesFigure;
}

Path Path::FlattenBeziers() const {
  const auto startsCurve = [this](int vertex) {
    return m_marks && (*m_marks)[vertex].type == VertexType::Bezier && vertex > 0 &&
           vertex + c_verticesPerCurve <= count();
  };

  Path flat;
  int vertex = 0;
  while (vertex < count()) {
    if (startsCurve(vertex)) {
      const auto samples =
          SampleCubicBezier(Vertex(vertex - 1), Vertex(vertex), Vertex(vertex + 1), Vertex(vertex + 2));
      for (const Point2D sample : samples) flat.LineTo(sample);
      vertex += c_verticesPerCurve;
    } else {
      flat.LineTo(Vertex(vertex++));
    }
  }
  // The last sample of a curve can miss its end by a rounding error, which would leave a ring open.
  if (IsClosed()) flat.LineTo(First());
  return flat;
}

}  // namespace pondra
