#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/path/polyline.h"
#include "geometry/point.h"
#include "model/positions/trial_position.h"
#include "placement/contour/contour_lines.h"

// Laying a contour label on a chord of its contour, and turning it along that, depends on nothing but the label and the
// place. A search that generates the positions of the same labels around place after place keeps what the steps that
// do not depend on its target gave, and does not lay the label there again. Targets that come to the same plan get
// copies of the positions that it laid first.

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

/// Where the positions around a target go. The target decides nothing else about them: targets near one another give
/// the same plan, and so the same positions.
struct PositionsPlan {
  int percent = 0;      ///< The whole percentage nearest the target.
  int firstStep = -1;   ///< The side to which its neighbours are laid first.
  double tuning = 0.0;  ///< The offset that brings the label at `percent` nearest the target.
  int window = 0;       ///< The number of positions asked for.

  friend auto operator<=>(const PositionsPlan&, const PositionsPlan&) = default;
};

/// The positions that a plan laid, in their order, with the box around them and what that box was before.
struct LaidPositions {
  uint64_t laying = 0;  ///< Its number in the memo.
  std::vector<TrialPosition> positions;
  Envelope boundsBefore;
  Envelope boundsAfter;
};

/// What one label gave with a text of `width`.
struct LabelLayouts {
  double width = 0.0;
  std::array<std::optional<LaidAtPercent>, c_wholeContourPercent + 1> atPercent;
  std::array<std::optional<bool>, c_wholeContourPercent + 1> offPathAt;  ///< Whether it leaves its contour there.
  std::map<std::pair<int, int>, std::vector<LaidAtOffset>> offsets;      ///< By percentage and number of offsets.
  std::map<PositionsPlan, LaidPositions> laid;
};

class ContourLayoutMemo {
 public:
  /// A plain memo keeps nothing for its callers to reuse: they lay and choose everything afresh.
  explicit ContourLayoutMemo(bool plain = false) : m_plain(plain) {}

  bool IsPlain() const { return m_plain; }

  /// What label `ilab` gave with a text of `width`: emptied when its text had another width, and all labels' are
  /// forgotten once the fitting strategies may have changed any label.
  LabelLayouts& Of(const Eng& eng, int ilab, double width);

  /// Contour `iftr` as its labels are laid on it, once it has been taken from the feature: none before. Its lengths
  /// are worked out already. A search changes no feature's line.
  std::optional<Polyline>& PathOf(int iftr) { return m_paths[iftr]; }

  /// A number for new positions laid by a plan, which no other laying in the memo's life gets.
  uint64_t NewLaying() { return ++m_layings; }

  /// The laying that gave label `ilab` the positions that it has now; 0 when they are not all and only those of one
  /// laying. Two labels with the same laying have the same positions. Always 0 in a plain memo.
  uint64_t LatestLaying(int ilab) const;
  void NoteLaying(int ilab, uint64_t laying) { m_latestLayings[ilab] = laying; }

 private:
  bool m_plain = false;
  std::map<int, LabelLayouts> m_labels;
  std::map<int, std::optional<Polyline>> m_paths;
  uint64_t m_labelChanges = 0;  ///< The run's count when those were kept.
  uint64_t m_layings = 0;
  std::map<int, uint64_t> m_latestLayings;
};

}  // namespace pondra
