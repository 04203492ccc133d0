/*
 * Paints the non-empty branches of every route on a debug display: first the line, segment by
 * segment, then the nodes at its two ends. Points go through the map transform before they are
 * drawn. The colour cycle sits in a static index, so it runs on from one call to the next.
 */
#include "features/network/route_drawing.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "features/network/line_network.h"
#include "geometry/map_transform.h"
#include "model/features/feature.h"

namespace pondra {
namespace {

using PondraEngine::DebugDrawDisplay;

constexpr std::array<uint32_t, 9> c_colours = {0xff0000, 0x2f4f2f, 0x0000ff, 0x007fff, 0xff00ff,
                                               0x009999, 0x000000, 0x781f87, 0x33405c};
// Indexed by the number of the node class, so the letters must keep the order of the enumerators.
constexpr std::u16string_view c_nodeClassLetters = u"?dbmt3xc";

constexpr double c_lineWidth = 0.08;
constexpr uint32_t c_tickColour = 0xc0c0c0;
constexpr double c_tickWidth = 0.16;
constexpr double c_tickPoints = 8.0;
constexpr uint32_t c_dotColour = 0xcdcdcd;
constexpr double c_dotWidth = 8.0;
constexpr double c_letterSize = 6.0;

// Steps before it reads: the first line ever drawn takes entry 1, and entry 0 comes after entry 8.
uint32_t NextColour() {
  static size_t index = 0;
  index = (index + 1) % c_colours.size();
  return c_colours[index];
}

void DrawSegment(DebugDrawDisplay::Pen& pen, Point2D from, Point2D to) {
  pen.DrawPolyline(Polyline(std::vector{from, to}));
}

void DrawLine(const MapTransform& toMap, const Path& line, DebugDrawDisplay& display) {
  const auto pen = display.CreatePen(NextColour(), c_lineWidth);
  for (int vertex = 1; vertex < line.count(); ++vertex) {
    DrawSegment(*pen, toMap.MapPoint(line.Vertex(vertex - 1)), toMap.MapPoint(line.Vertex(vertex)));
  }
}

// The tick runs 8 points along both axes, so it is about 11.3 points long. The letter's colour
// tells the number of branches, modulo nine: four give entry 4, ten give entry 1.
void DrawNode(const MapTransform& toMap, const Node& node, DebugDrawDisplay& display) {
  const Point2D point = toMap.MapPoint(node.point);
  const double tick = display.PointsToMapUnits(c_tickPoints);
  DrawSegment(*display.CreatePen(c_tickColour, c_tickWidth), point, point + Point2D{tick, tick});
  display.CreatePen(c_dotColour, c_dotWidth)->DrawPoint(point);
  display.CreatePen(c_colours[node.branches.size() % c_colours.size()], c_letterSize)
      ->DrawText(point, c_nodeClassLetters.substr(static_cast<size_t>(node.nodeClass), 1));
}

}  // namespace

void DrawRouteMapDebug(const MapTransform& toMap, const NodeBranchGraph& graph, DebugDrawDisplay& display) {
  for (const Route& route : graph.routes) {
    for (const Branch* branch : route.branches) {
      if (branch->IsEmpty()) continue;
      DrawLine(toMap, branch->feature->geometry(), display);
      DrawNode(toMap, *branch->start, display);
      DrawNode(toMap, *branch->end, display);
    }
  }
}

}  // namespace pondra
