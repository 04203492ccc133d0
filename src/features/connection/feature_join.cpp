/*
 * Merges one line into another: it compares the four ways their ends can meet, joins at the
 * nearest pair, then tops up the repeated labels. A join that cannot be made marks the capacity
 * limit for feature points as hit, so the caller gets both an error code and false.
 */
#include "features/connection/feature_join.h"

#include <algorithm>
#include <array>

#include "engine/store/capacity_table.h"
#include "features/feature_filter.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

struct MeetingEnds {
  PathEnd own;
  PathEnd other;
};

/// Of pairs that are equally near, the earlier one is taken.
constexpr std::array<MeetingEnds, 4> c_endPairs = {{{PathEnd::First, PathEnd::First},
                                                    {PathEnd::First, PathEnd::Last},
                                                    {PathEnd::Last, PathEnd::First},
                                                    {PathEnd::Last, PathEnd::Last}}};

Point2D EndPoint(const Path& path, PathEnd end) { return end == PathEnd::First ? path.First() : path.Last(); }

MeetingEnds NearestEnds(const Path& path, const Path& other) {
  // Squared distances order the pairs just as plain distances would.
  return std::ranges::min(c_endPairs, {}, [&](MeetingEnds ends) {
    return PointDistanceSquared(EndPoint(path, ends.own), EndPoint(other, ends.other));
  });
}

}  // namespace

void ReportFailedJoin(Eng& eng) { MarkCapacityLimitHit(eng, CapacityItem::TotalFeaturePoints); }

bool JoinFeatureGeometries(Eng& eng, int iftr, int other) {
  Feature& line = FeatureObject(eng, iftr);
  const Feature& addition = FeatureObject(eng, other);
  // Tested before either geometry is touched, so a refused join leaves both lines as they were.
  if (line.type() != FeatureType::Line || addition.type() != FeatureType::Line) {
    ReportFailedJoin(eng);
    return false;
  }
  const MeetingEnds ends = NearestEnds(line.geometry(), addition.geometry());
  line.geometry().Join(addition.geometry(), ends.own, ends.other);
  // Must follow the join, since the added labels depend on the joined length.
  TopUpRepeatedLineLabels(eng, iftr);
  return true;
}

}  // namespace pondra
