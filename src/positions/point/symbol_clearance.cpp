#include "positions/point/symbol_clearance.h"

#include <algorithm>

#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "geometry/envelope.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/measures/label_distances.h"
#include "model/features/label_outline.h"
#include "model/features/point_symbol_outline.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

constexpr int c_coarseEdgeSamples = 2;
constexpr int c_mediumEdgeSamples = 4;
constexpr int c_fineEdgeSamples = 8;

/// The value of `iqlt_sym` at which every symbol is measured as a circle.
constexpr int32_t c_simpleSymbols = 1;

/// No outline reaches farther from its point than this share of the symbol's size.
constexpr double c_outlineReach = 0.75;

double SymbolSize(const Eng& eng, int iftr) {
  return std::max(rprm_rb_ftr_sym_wid(eng, iftr), rprm_rb_ftr_sym_hgt(eng, iftr));
}

/// The cut-offs hold for the circle's edge, so they are raised while its centre is measured.
template <typename DistanceTo>
double CircleClearance(Eng& eng, int iftr, double radius, ClearanceMode mode, DistanceTo distanceTo) {
  DistanceCutoffs& cutoffs = eng.distanceCutoffs();
  const ScopedRestore restore(cutoffs);
  cutoffs.m_distCutoff += radius;
  if (mode == ClearanceMode::Graded) cutoffs.g_obstacleClearance += radius;
  return distanceTo(FeatureFirstPoint(eng, iftr)) - radius;
}

/// Below this a clearance in `mode` must come out exact, and every distance that ends the search lies below it.
double ExactUpTo(const Eng& eng, ClearanceMode mode) {
  const DistanceCutoffs& cutoffs = eng.distanceCutoffs();
  if (mode == ClearanceMode::Conflict) return cutoffs.m_distCutoff;
  return std::max(cutoffs.g_obstacleClearance, cutoffs.m_distCutoff);
}

/// `isSurelyAsFar(point, distance)` tells whether the label lies at least `distance` from a point. A point of the
/// outline that lies at least `ExactUpTo` away can neither end the search nor be the nearest of a clearance that must
/// be exact, so it is not measured.
template <typename DistanceTo, typename SurelyAsFar>
double OutlineClearance(Eng& eng, int iftr, ClearanceMode mode, EdgeSampling sampling, DistanceTo distanceTo,
                        SurelyAsFar isSurelyAsFar) {
  BuildPointSymbolOutline(eng, 0, iftr);
  const LabelOutline& outline = eng.labelOutline();
  const int samples = sampling == EdgeSampling::ByLabelSize ? SymbolEdgeSampleCount(eng, iftr) : c_fineEdgeSamples;
  const double exactUpTo = ExactUpTo(eng, mode);

  double clearance = c_unmeasuredDistance;
  for (int edge = 1; edge < outline.count; ++edge) {
    for (int sample = 0; sample < samples; ++sample) {
      const double fraction = static_cast<double>(sample) / samples;
      const Point2D point = PointBetween(outline.Vertex(edge), outline.Vertex(edge + 1), fraction);
      if (isSurelyAsFar(point, exactUpTo)) continue;
      clearance = std::min(clearance, distanceTo(point));
      if (clearance < eng.distanceCutoffs().m_distCutoff) return clearance;
    }
  }
  return clearance;
}

/// For a label whose distances have no bound.
constexpr auto c_noBound = [](Point2D, double) { return false; };

template <typename DistanceTo, typename SurelyAsFar>
double SymbolClearance(Eng& eng, int iftr, ClearanceMode mode, EdgeSampling sampling, DistanceTo distanceTo,
                       SurelyAsFar isSurelyAsFar) {
  if (PointShape{iprm_rb_ftr_sym(eng, iftr)} == PointShape::Circle) {
    return CircleClearance(eng, iftr, rprm_rb_ftr_sym_wid(eng, iftr) / 2.0, mode, distanceTo);
  }
  if (eng.quality().iqlt_sym == c_simpleSymbols) {
    return CircleClearance(eng, iftr, SymbolSize(eng, iftr) / 2.0, mode, distanceTo);
  }
  if (mode == ClearanceMode::Graded) {
    const double estimate = CircleClearance(eng, iftr, c_outlineReach * SymbolSize(eng, iftr), mode, distanceTo);
    if (estimate > eng.distanceCutoffs().g_obstacleClearance) return estimate;
  }
  return OutlineClearance(eng, iftr, mode, sampling, distanceTo, isSurelyAsFar);
}

}  // namespace

double PointToBoxDistance(const Eng& eng, Point2D point, ClearanceMode mode) {
  const Envelope& box = eng.corners().g_searchBox;
  // A gap is negative where the point lies between the two sides.
  const double gapX = std::max(box.xmin - point.x, point.x - box.xmax);
  const double gapY = std::max(box.ymin - point.y, point.y - box.ymax);
  if (gapX < 0.0) return std::max(gapX, gapY);

  const DistanceCutoffs& cutoffs = eng.distanceCutoffs();
  const double cutoff = mode == ClearanceMode::Conflict ? cutoffs.m_distCutoff : cutoffs.g_obstacleClearance;
  if (gapX >= cutoff) return cutoff + 1.0;
  if (gapY < 0.0) return gapX;
  return gapY >= cutoff ? cutoff + 1.0 : VectorLength(gapX, gapY);
}

int SymbolEdgeSampleCount(const Eng& eng, int iftr) {
  const CurrentLabelBlock& block = eng.currentLabel().block;
  const double characterSize = std::max(block.widthUnit, block.textHeight);
  const double symbolSize = SymbolSize(eng, iftr);
  if (symbolSize <= characterSize / 2.0) return c_coarseEdgeSamples;
  return symbolSize <= characterSize ? c_mediumEdgeSamples : c_fineEdgeSamples;
}

double MeasureSymbolToLabel(Eng& eng, int iftr, ClearanceMode mode, int ilab, int ipos) {
  return SymbolClearance(
      eng, iftr, mode, EdgeSampling::ByLabelSize,
      [&](Point2D point) { return LabelPartsDistanceToPoint(eng, ilab, ipos, point); }, c_noBound);
}

double MeasureSymbolToLabel(Eng& eng, int iftr, ClearanceMode mode, LabelPartsDistances& toLabel) {
  if (IsPlainRun(eng)) {
    return SymbolClearance(
        eng, iftr, mode, EdgeSampling::ByLabelSize, [&](Point2D point) { return toLabel.To(point); }, c_noBound);
  }
  return SymbolClearance(
      eng, iftr, mode, EdgeSampling::ByLabelSize, [&](Point2D point) { return toLabel.To(point); },
      [&](Point2D point, double distance) { return toLabel.IsSurelyAsFar(EnvelopeFromPoint(point), distance); });
}

double MeasureSymbolToLabelBox(Eng& eng, int iftr, ClearanceMode mode, EdgeSampling sampling) {
  return SymbolClearance(
      eng, iftr, mode, sampling, [&](Point2D point) { return PointToBoxDistance(eng, point, mode); }, c_noBound);
}

}  // namespace pondra
