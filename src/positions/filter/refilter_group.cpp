/*
 * Gathers features into group 4 of the shared group list, and filters the labels of marked
 * features again. The work is done in two stages: one caller collects the features near a point
 * and marks them, and a later call turns the marks back into a group and works through it. The
 * marks carry the features from one stage to the other, because the group itself is rebuilt at
 * each collection.
 */
#include "positions/filter/refilter_group.h"

#include <utility>

#include "engine/records/obstacle_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "features/obstacles/obstacle_groups.h"
#include "features/obstacles/positions_extent.h"
#include "positions/filter/neighbour_refilter.h"

namespace pondra {
namespace {

// The size must be stored before the end of the range is read, as the group ends where the next
// one begins.
NumberRange SetRefilterGroupSize(Eng& eng, int32_t count) {
  ObstacleGroups& groups = eng.obstacleGroups();
  groups.m_numRefilterFtrs = count;
  return {groups.RefilterBase() + 1, groups.NeighbourBase()};
}

// Reads and clears the mark in one step, so a feature is taken once for each time it was marked.
bool TakeRefilterMark(Eng& eng, int iftr) {
  return std::exchange(eng.featureStore().m_ftrStatus[iftr].refilterMark, false);
}

/// Makes group 4 the marked features: all of them for feature 0, else at most that one.
NumberRange CollectMarkedFeatures(Eng& eng, int iftr) {
  const int32_t base = eng.obstacleGroups().RefilterBase();
  if (iftr == 0) {
    return SetRefilterGroupSize(eng, FillGroup(eng, base, [&](int other) { return TakeRefilterMark(eng, other); }));
  }
  eng.featureStore().m_numNeighbours = base;
  if (!TakeRefilterMark(eng, iftr)) return SetRefilterGroupSize(eng, 0);
  SetGroupListEntry(eng, base + 1, iftr);
  return SetRefilterGroupSize(eng, 1);
}

}  // namespace

NumberRange CollectLabelsReachingFeature(Eng& eng, int iftr, int ilab) {
  const double radius = 0.5 * rprm_rb_ftr_sym_wid(eng, iftr);
  const Point2D point = FeatureFirstPoint(eng, iftr);
  const bool background = iprm_rb_lab_bkg(eng, ilab);

  // The checks that need no extent come first. A label without positions is refused before its
  // extent is asked for.
  const auto reaches = [&](int other) {
    if (other == iftr || !IsFeatureActive(eng, other)) return false;
    const int label = NthLabelOfFeature(eng, other, 1);
    if (LabelPositionCount(eng, label) == 0) return false;
    if (IsLaidAlongStreet(eng, label) || iprm_rb_lab_bkg(eng, label) != background) return false;
    // The symbol is treated as a square. With a radius of 5 and an extent whose corner is at (10,
    // 10), a point at (14, 14) counts as reached, though it lies about 5.7 away.
    return EnvelopeContainsPoint(GrowEnvelope(LabelPositionsExtent(eng, label), radius, radius), point);
  };
  return SetRefilterGroupSize(eng, FillGroup(eng, eng.obstacleGroups().RefilterBase(), reaches));
}

void MarkGroupRangeBit24(Eng& eng, NumberRange positions) {
  for (int position = positions.first; position <= positions.last; ++position) {
    SetFeatureStatusBit24(eng, GroupListEntry(eng, position), true);
  }
}

void DeleteGroup4FeaturesWithLabels(Eng& eng, int iftr, FilterMode mode) {
  // Returning here leaves the marks set, as they are cleared only by the collection below.
  if (!eng.quality().lqlt_nbr) return;
  const NumberRange group = CollectMarkedFeatures(eng, iftr);
  for (int position = group.first; position <= group.last; ++position) {
    RefilterLabelsOfFeature(eng, GroupListEntry(eng, position), mode, PointRegeneration::Allowed);
  }
}

}  // namespace pondra
