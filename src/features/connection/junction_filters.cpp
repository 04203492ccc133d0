/*
 * Thins the members of the connection records in place, so that what is left at a point are the
 * pieces that may be joined there. One routine goes by name, then by label priority and width, and
 * keeps every record, even one left without members. The other first erases records on inner
 * vertices, then cuts the larger junctions down to their widest pieces and has the straightest
 * pairs chosen name by name. It ends by indexing the records again, because erasing shifts their
 * numbers.
 */
#include "features/connection/junction_filters.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "features/connection/cell_walk.h"
#include "features/connection/connection_search.h"
#include "features/connection/straightest_pairs.h"
#include "features/connection/street_likeness.h"

namespace pondra {
namespace {

using Members = std::vector<ConnectionMember>;

double WidthOf(const Eng& eng, ConnectionMember member) { return rprm_rb_ftr_sym_wid(eng, member.feature()); }

// Counts against the full list, not the thinned one: names A, A, B keep both A, while A, A, A keep
// none, as each has two namesakes. Members are told apart by address, so a second entry of the
// same feature is still compared.
Members MembersWithOneNamesake(const Eng& eng, const Members& members) {
  Members kept;
  for (const ConnectionMember& member : members) {
    const auto isNamesake = [&](const ConnectionMember& other) {
      return &other != &member && HaveSameName(eng, member.feature(), other.feature());
    };
    if (std::ranges::count_if(members, isNamesake) == 1) kept.push_back(member);
  }
  return kept;
}

void KeepMostImportant(const Eng& eng, Members& members) {
  if (members.empty()) return;
  // The smallest rank wins: the lowest priority number first, then the greatest width, which is
  // why the width is negated. Of (2, -5), (2, -3) and (4, -9) only the first stays.
  const auto rank = [&](ConnectionMember member) {
    return std::pair(Lab_Priority(eng, NthLabelOfFeature(eng, member.feature(), 1)), -WidthOf(eng, member));
  };
  const auto best = rank(std::ranges::min(members, {}, rank));
  std::erase_if(members, [&](ConnectionMember member) { return rank(member) != best; });
}

bool HasInnerVertexAt(const Eng& eng, int iftr, Point2D point) {
  if (!MayHaveVertexAt(eng, iftr, point)) return false;
  // Runs from the second vertex to the last but one, so a line that merely ends at the point does
  // not count, and a line of two vertices never does.
  for (int vertex = 2; vertex < FeaturePointCount(eng, iftr); ++vertex) {
    if (PointsCoincide(FeatureVertex(eng, iftr, vertex), point)) return true;
  }
  return false;
}

/// A street is not joined across another that runs through, be it one that the first pass has made.
void DropRecordsOnInnerVertices(Eng& eng) {
  // Fills the cell table that the walk below reads. The records themselves stay those of the ends.
  SelectConnectionFeatures(eng, PlacementKind::Street, ConnectionMode::AllVertices);
  std::erase_if(eng.connectionState().records, [&](const ConnectionRecord& record) {
    const Point2D point = ConnectionPoint(eng, record);
    bool passedThrough = false;
    // A negative cell key is replaced by cell 0. After the first hit the walk goes on without
    // testing more vertices.
    ForEachFeatureNearCell(eng, std::max(PointCellKey(eng, point), 0),
                           [&](int iftr) { passedThrough = passedThrough || HasInnerVertexAt(eng, iftr, point); });
    return passedThrough;
  });
}

/// The members that are as wide as the widest, within 0.01; none unless they all have its name.
Members FindWidestMembers(const Eng& eng, Members members) {
  ConnectionMember widest = members.front();
  for (const ConnectionMember member : members) {
    if (BelowByHundredth(WidthOf(eng, widest), WidthOf(eng, member))) widest = member;
  }
  const double width = WidthOf(eng, widest);
  std::erase_if(members, [&](ConnectionMember member) { return !EqualWithinHundredth(WidthOf(eng, member), width); });

  // Compared only after the narrower members are gone, so a side street of another name does not
  // spoil the junction.
  const auto hasItsName = [&](ConnectionMember peer) { return HaveSameName(eng, widest.feature(), peer.feature()); };
  return std::ranges::all_of(members, hasItsName) ? members : Members();
}

/// Settles the junctions of one name after another.
void ResolveByName(const Eng& eng, std::vector<ConnectionRecord*> pending) {
  for (auto groupStart = pending.begin(); groupStart != pending.end();) {
    const int namingPiece = (*groupStart)->members.front().feature();
    // Moves the records of this name to the front of the rest, in their old order: A, B, A, C
    // becomes A, A, B, C, and the next round starts at B. One member speaks for its record, since
    // all that are left in it share a name.
    const auto groupEnd = std::stable_partition(groupStart + 1, pending.end(), [&](const ConnectionRecord* record) {
      return HaveSameName(eng, namingPiece, record->members.front().feature());
    });
    KeepStraightestPairs(eng, {groupStart, groupEnd});
    groupStart = groupEnd;
  }
}

}  // namespace

void KeepPlainContinuations(Eng& eng) {
  for (ConnectionRecord& record : eng.connectionState().records) {
    record.members = MembersWithOneNamesake(eng, record.members);
    KeepMostImportant(eng, record.members);
  }
}

void ResolveMultiwayJunctions(Eng& eng) {
  DropRecordsOnInnerVertices(eng);
  std::vector<ConnectionRecord*> pending;
  for (ConnectionRecord& record : eng.connectionState().records) {
    if (record.members.size() <= 2) continue;
    record.members = FindWidestMembers(eng, record.members);
    // The pointers stay valid because no record is added or erased until the pairs are settled.
    if (record.members.size() > 1) pending.push_back(&record);
  }
  ResolveByName(eng, std::move(pending));
  IndexConnectionRecords(eng, ConnectionMode::EndsOnly);
}

}  // namespace pondra
