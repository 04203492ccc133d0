/*
 * The two counts and the contour test throw std::logic_error, so callers get neither zero counts
 * nor false.
 */
#include "placement/contour/label_counts.h"

#include "pending/pending.h"

namespace pondra {

ContourLabelCounts CountSlopeLabels(const Eng&) { Pending("CountSlopeLabels"); }
ContourLabelCounts CountContourLabels(const Eng&) { Pending("CountContourLabels"); }
bool HasContourOutsideSlopes(const Eng&) { Pending("HasContourOutsideSlopes"); }

}  // namespace pondra
