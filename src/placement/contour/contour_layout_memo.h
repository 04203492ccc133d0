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
#include "support/exact_memo.h"
#include "support/recent_entries.h"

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

/// What one label gave with a text of one width.
struct LabelLayouts {
  std::array<std::optional<LaidAtPercent>, c_wholeContourPercent + 1> atPercent;
  std::array<std::optional<bool>, c_wholeContourPercent + 1> offPathAt;  ///< Whether it leaves its contour there.
  std::map<std::pair<int, int>, std::vector<LaidAtOffset>> offsets;      ///< By percentage and number of offsets.
  std::map<PositionsPlan, LaidPositions> laid;
};

/// A label with the width of its text, as the layouts that it gave are kept under. The widths are compared as numbers.
struct LabelAtWidth {
  int ilab = 0;
  double width = 0.0;

  friend bool operator==(const LabelAtWidth&, const LabelAtWidth&) = default;
};

/// A label or a feature, which is all that what is kept for it depends on while it is kept.
struct NumberKey {
  int number = 0;

  friend bool operator==(const NumberKey&, const NumberKey&) = default;
};

/// The hash of a key that holds one number for each entry: that number.
struct KeyNumber {
  uint64_t operator()(const LabelAtWidth& key) const { return static_cast<uint64_t>(key.ilab); }
  uint64_t operator()(const NumberKey& key) const { return static_cast<uint64_t>(key.number); }
};

/// A memo of one entry for each label or feature.
template <class Key, class Value>
using NumberedMemo = KeyedMemo<Key, Value, NumberedEntries<MemoEntry<Value, Key>>, KeyNumber>;

/// Keeps nothing in a plain run, whose callers then lay and choose everything afresh.
class ContourLayoutMemo {
 public:
  /// What label `ilab` gave with a text of `width`: emptied when its text had another width, and all labels' are
  /// forgotten once the fitting strategies may have changed any label. In a plain run, empty at every call.
  LabelLayouts& Of(const Eng& eng, int ilab, double width);

  /// Contour `iftr` as its labels are laid on it, once it has been kept: null before, and in a plain run. Its lengths
  /// are worked out already. A search changes no feature's line.
  const Polyline* FindPath(const Eng& eng, int iftr);
  void KeepPath(const Eng& eng, int iftr, const Polyline& path);

  /// A number for new positions laid by a plan, which no other laying in the memo's life gets.
  uint64_t NewLaying() { return ++m_layings; }

  /// The laying that gave label `ilab` the positions that it has now; 0 when they are not all and only those of one
  /// laying. Two labels with the same laying have the same positions. Always 0 in a plain run.
  uint64_t LatestLaying(const Eng& eng, int ilab);
  void NoteLaying(const Eng& eng, int ilab, uint64_t laying);

 private:
  NumberedMemo<LabelAtWidth, LabelLayouts> m_labels;
  LabelLayouts m_unkept;  ///< What a plain run lays into, afresh at each call.
  NumberedMemo<NumberKey, Polyline> m_paths;
  uint64_t m_labelChanges = 0;  ///< The run's count when those were kept.
  uint64_t m_layings = 0;
  NumberedMemo<NumberKey, uint64_t> m_latestLayings;
};

}  // namespace pondra
