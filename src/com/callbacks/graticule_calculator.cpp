/*
 * Answers the engine's questions about parallels by probing: a map point is converted to the
 * spatial reference, moved a tiny step along x there and converted back, which shows the
 * parallel's direction and local scale. Both public methods build a Projection for the call and
 * must go through ToReference before ToMap. When the probe fails, they answer with a horizontal
 * direction or line.
 */
#include "com/callbacks/graticule_calculator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "com/host_calls.h"
#include "com/overposter_state.h"
#include "geometry/path/polyline.h"

namespace pondra {
namespace {

/// A short way along a parallel, in the spatial reference's units.
constexpr double c_probeStep = 1e-06;

/// Converts between the engine's map, which is not rotated, and the spatial reference.
class Projection {
 public:
  explicit Projection(const OverposterState& state)
      : m_state(state),
        m_conversion(Query<HostCoordinateConversion>(state.m_spatialReference)),
        m_rotates(state.m_rotated && !state.KeepsDisplayRotation()) {}

  std::optional<ZtPoint> ToReference(ZtPoint point) const {
    if (!m_conversion) return std::nullopt;
    Rotate(point, HostTransformDirection::Backward);
    return Succeeded(m_conversion->MapToReference(1, &point)) ? std::optional(point) : std::nullopt;
  }

  // Converts in place, and relies on an earlier successful ToReference for a conversion that is
  // not null. Coordinates that are not finite count as a failure even when the host reports
  // success.
  bool ToMap(std::span<ZtPoint> points) const {
    if (Failed(m_conversion->ReferenceToMap(static_cast<int32_t>(points.size()), points.data()))) return false;
    for (ZtPoint& point : points) Rotate(point, HostTransformDirection::Forward);
    return std::ranges::all_of(points, IsFinite);
  }

  /// Where on the map a probing step from a point of the reference leads.
  std::optional<ZtPoint> Probe(std::optional<ZtPoint> from) const {
    if (!from) return std::nullopt;
    ZtPoint to{from->x + c_probeStep, from->y};
    return ToMap({&to, 1}) ? std::optional(to) : std::nullopt;
  }

 private:
  void Rotate(ZtPoint& point, HostTransformDirection direction) const {
    const auto carrier = m_rotates ? Query<HostTransformable>(m_state.m_hostPoint) : nullptr;
    if (!carrier || !m_state.m_rotationTransform) return;
    // The state's one host point serves as the carrier, so whatever coordinates it held are
    // overwritten.
    m_state.m_hostPoint->SetCoordinates(point.x, point.y);
    carrier->Transform(direction, m_state.m_rotationTransform.Get());
    m_state.m_hostPoint->GetCoordinates(&point.x, &point.y);
  }

  const OverposterState& m_state;
  ComPtr<HostCoordinateConversion> m_conversion;
  bool m_rotates;
};

}  // namespace

ZtPoint PondraGraticuleCalculator::GetGraticuleDirection(ZtPoint point) {
  const Projection projection(m_state);
  const std::optional<ZtPoint> ahead = projection.Probe(projection.ToReference(point));
  return ahead ? ZtPoint{ahead->x - point.x, ahead->y - point.y} : ZtPoint{1.0, 0.0};
}

void PondraGraticuleCalculator::GetGraticuleLine(ZtPoint point, double length, int32_t halfCount, Polyline& line) {
  // Set first, so that an early return or a failed conversion leaves this horizontal segment.
  line = Polyline({point, {point.x + length, point.y}});

  const Projection projection(m_state);
  const std::optional<ZtPoint> centre = projection.ToReference(point);
  const std::optional<ZtPoint> ahead = projection.Probe(centre);
  const double probeLength = ahead ? std::hypot(ahead->x - point.x, ahead->y - point.y) : 0.0;
  if (probeLength == 0.0 || !std::isfinite(probeLength) || halfCount < 0) return;

  // Scales the probe so that neighbouring points lie about `length` apart on the map. If the probe
  // covers 0.5 map units and `length` is 10, the step is 2e-05; a `halfCount` of 2 then gives five
  // points with `point` in the middle.
  const double step = length / probeLength * c_probeStep;
  std::vector<ZtPoint> points;
  for (int32_t i = -halfCount; i <= halfCount; ++i) points.push_back({centre->x + i * step, centre->y});
  if (projection.ToMap(points)) line = Polyline(std::move(points));
}

}  // namespace pondra
