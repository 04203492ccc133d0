/*
 * Ranks the positions of an area labelled like a point, and measures how close a feature's
 * vertices come to a laid-out label. The measuring goes from cheap to exact: envelope against
 * search box, then point against box, then the parts of the label.
 */
#include "positions/area/outside/area_point_filters.h"

#include <algorithm>

#include "engine/records/corner_state.h"
#include "engine/store/features/feature_queries.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/measures/label_distances.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "positions/filter/obstacle_ranks.h"
#include "positions/point/symbol_clearance.h"

namespace pondra {
namespace {

/// A label of one cell is measured exactly at once; a longer one is first measured by its box.
double DistanceToLabel(Eng& eng, LabelPartsDistances& toLabel, Point2D point) {
  if (eng.corners().Count() == Quad::c_numCorners) return toLabel.To(point);
  const double toBox = PointToBoxDistance(eng, point, ClearanceMode::Graded);
  // With a clearance of 5, a box distance of 7 is returned as it stands, while 4 leads to the
  // exact measure.
  if (toBox >= eng.distanceCutoffs().g_obstacleClearance) return toBox;
  return toLabel.To(point);
}

}  // namespace

void EvaluateNeighbourConflicts(Eng& eng, int ilab, FilterMode mode) {
  RankPositionsBySurroundings(eng, ilab, mode);
  RankPositionsAgainstAreaPointObstacles(eng, ilab, mode);
  RankPositionsByForm(eng, ilab, mode);
}

double ClearanceToFeature(Eng& eng, int ilab, int iftr, int ipos) {
  LabelPartsDistances toLabel(eng, ilab, ipos);
  return ClearanceToFeature(eng, toLabel, iftr);
}

double ClearanceToFeature(Eng& eng, LabelPartsDistances& toLabel, int iftr) {
  const double clearance = eng.distanceCutoffs().g_obstacleClearance;
  const Envelope reach = GrowEnvelope(FeatureEnvelope(eng, iftr), clearance, clearance);
  // A feature out of reach gets a value just past the clearance, 6 for a clearance of 5, without a
  // look at its vertices.
  if (EnvelopesDisjointStrict(reach, eng.corners().g_searchBox)) return clearance + 1.0;

  const Path& vertices = FeatureObject(eng, iftr).geometry();
  double nearest = c_unmeasuredDistance;
  for (int vertex = 0; vertex < vertices.count(); ++vertex) {
    nearest = std::min(nearest, DistanceToLabel(eng, toLabel, vertices.Vertex(vertex)));
    // Below the cutoff the search stops, so the result may exceed the true least distance. A
    // feature without vertices keeps `c_unmeasuredDistance`.
    if (nearest < eng.distanceCutoffs().m_distCutoff) break;
  }
  return nearest;
}

}  // namespace pondra
