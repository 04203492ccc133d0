#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/path/polyline.h"
#include "geometry/point.h"
#include "placement/contour/contour_lines.h"

// Laying a contour label on a chord of its contour, and turning it along that, depends on nothing but the label and the
// place. A search that generates the positions of the same labels around place after place keeps what the steps that
// do not depend on its target gave, and does not lay the label there again.

namespace pondra {

class Eng;

/// A label laid at a whole percentage of its contour, as the search for the percentage nearest a target sees it.
struct LaidAtPercent {
  bool usable = false;   ///< It stays on its contour and is not too steep for its class.
  Point2D reference;     ///< Turned along its chord.
  Point2D middleBefore;  ///< Of the chords a percent before it and a percent behind it; not at the contour's ends.
  Point2D middleBehind;
};

/// A label laid at one of the offsets around a whole percentage that are tried to bring it nearest a target.
struct LaidAtOffset {
  double offset = 0.0;
  Point2D reference;  ///< Not yet turned.
  bool offPath = false;
};

/// What one label gave with a text of `width`.
struct LabelLayouts {
  double width = 0.0;
  std::array<std::optional<LaidAtPercent>, c_wholeContourPercent + 1> atPercent;
  std::array<std::optional<bool>, c_wholeContourPercent + 1> offPathAt;  ///< Whether it leaves its contour there.
  std::map<std::pair<int, int>, std::vector<LaidAtOffset>> offsets;      ///< By percentage and number of offsets.
};

class ContourLayoutMemo {
 public:
  /// What label `ilab` gave with a text of `width`: emptied when its text had another width, and all labels' are
  /// forgotten once the fitting strategies may have changed any label.
  LabelLayouts& Of(const Eng& eng, int ilab, double width);

  /// Contour `iftr` as its labels are laid on it, once it has been taken from the feature: none before. Its lengths
  /// are worked out already. A search changes no feature's line.
  std::optional<Polyline>& PathOf(int iftr) { return m_paths[iftr]; }

 private:
  std::map<int, LabelLayouts> m_labels;
  std::map<int, std::optional<Polyline>> m_paths;
  uint64_t m_labelChanges = 0;  ///< The run's count when those were kept.
};

}  // namespace pondra
