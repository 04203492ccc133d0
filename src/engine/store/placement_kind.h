#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pondra {

/// How a feature's labels are laid out, which follows from the feature and the class of its first label.
enum class PlacementKind : int8_t {
  Point = 1,
  Line = 2,
  Area = 3,
  AreaAsPoint = 4,  ///< An area whose label stands around it, as around a point symbol.
  Street = 5,
  SpecialArea = 6,  ///< An area that holds other areas. Only ever stored: `FeatureKind` reports it as `Area`.
};

/// The kinds that `FeatureKind` reports, in the order of their codes.
inline constexpr std::array c_reportedKinds = {PlacementKind::Point, PlacementKind::Line, PlacementKind::Area,
                                               PlacementKind::AreaAsPoint, PlacementKind::Street};

constexpr bool IsLineKind(PlacementKind kind) { return kind == PlacementKind::Line || kind == PlacementKind::Street; }

constexpr bool IsAreaKind(PlacementKind kind) {
  return kind == PlacementKind::Area || kind == PlacementKind::AreaAsPoint || kind == PlacementKind::SpecialArea;
}

/// A count of features or labels for each placement kind.
class KindCounts {
 public:
  int32_t& operator[](PlacementKind kind) { return m_counts[Index(kind)]; }
  int32_t operator[](PlacementKind kind) const { return m_counts[Index(kind)]; }

 private:
  static constexpr size_t Index(PlacementKind kind) { return static_cast<size_t>(kind) - 1; }

  std::array<int32_t, static_cast<size_t>(PlacementKind::SpecialArea)> m_counts{};
};

}  // namespace pondra
