#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/cell_rect.h"
#include "geometry/envelope.h"
#include "model/positions/trial_position.h"
#include "placement/contour/slope_queries.h"

// The labels of one candidate ladder. It labels the first `count` contours of its slope, each with its last label.

namespace pondra {

class ContourLayoutMemo;

/// Another slope that ends in the same contours as the one in hand, as the slopes of two tops of one hill do.
struct SharedTail {
  const Slope* other = nullptr;
  int m_tailStart = 0;       ///< The last contour of the slope in hand that the other does not share.
  int m_otherTailStart = 0;  ///< Likewise of the other.
};

std::vector<SharedTail> FindSharedSlopeTails(const Eng& eng, const Slope& slope);

/// How many contours the ladder labels. It is cut short where closed contours lie far apart, and it labels none beyond
/// the parting from another slope that it runs into.
[[nodiscard]] int ClipLadderToSlope(const Eng& eng, const Slope& slope, const std::vector<SharedTail>& tails,
                                    Ladder& ladder);

/// Makes the labels active, with positions around their crossings, and returns the number of valid positions. A label
/// that gets none is deleted. The memo serves all the ladders of one search.
[[nodiscard]] int GenerateLadderLabelPositions(Eng& eng, const Slope& slope, int count, const Ladder& ladder,
                                               ContourLayoutMemo& memo);

/// What a label chose among the positions of one laying while the label raster held none of the slope's labels: its
/// positions as the choice left them, the chosen one, and whether that covers other labels.
struct RungChoice {
  std::vector<TrialPosition> positions;
  Envelope bounds;
  int chosen = 0;
  bool coversOtherLabels = false;
};

/// By label and laying. They hold while the rasters hold what they did when the search for a ladder began, but for the
/// slope's labels: for all of one search.
using RungChoices = std::map<std::pair<int, uint64_t>, RungChoice>;

/// A label that was put into the label raster clear of all labels there, with the cells that testing it there for
/// other labels reads; none when they are not known.
struct WrittenRung {
  int ilab = 0;
  std::optional<CellRect> testedCells;
};

/// Puts each at its best position and into the label raster, or deletes it when it overlaps another there. A label
/// whose positions are a laying that it has chosen among before chooses as it did then. Returns those written, in
/// their order.
std::vector<WrittenRung> ChooseLadderLabelPositions(Eng& eng, const Slope& slope, int count, ContourLayoutMemo& layouts,
                                                    RungChoices& choices);

/// Whether the label written at `index` is still clear of all labels in the raster: nothing has been written since
/// it but those after it, and none of those that are still placed reaches the cells that its test reads.
[[nodiscard]] bool StaysClearOfLaterRungs(const Eng& eng, const std::vector<WrittenRung>& written, size_t index);

/// Whether one of them is less than `gap` percent of its contour away from an earlier label of it.
[[nodiscard]] bool IsLadderTooClose(const Eng& eng, const Slope& slope, int count, double gap);

/// One of those labels, with the place of its contour in the slope.
struct Rung {
  int k = 0;
  int ilab = 0;
};

/// Those that are active. Only a class that asks for ladders ever has one.
std::vector<Rung> ActiveRungs(const Eng& eng, const Slope& slope, int count);

/// The other labels of a rung's contour that are placed.
std::vector<int> EarlierLabels(const Eng& eng, int ilab);

}  // namespace pondra
