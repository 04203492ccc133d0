/*
 * Sorts the connection records by slice cell and finds the one at a given vertex.
 * IndexConnectionRecords builds the index; the Find functions turn a vertex into a cell, take that
 * stretch of sortedIndex and compare points. Saving and restoring copy records and index together,
 * so they stay in step. The index holds entries from 0 while callers use record numbers from 1,
 * hence the shifts by one.
 */
#include "features/connection/connection_records.h"

#include <algorithm>
#include <numeric>

#include "engine/eng.h"
#include "engine/run/map_extent.h"
#include "engine/store/features/feature_queries.h"
#include "support/numeric.h"

namespace pondra {
namespace {

int32_t SliceAt(double offset, double sliceWidth) {
  // With slices 10 wide, an offset of 25 gives slice 2 and one of -3 gives slice 0; a point on the
  // far border gets the last slice, not one beyond it.
  return offset <= 0.0 ? 0 : std::min(TruncateToInt(offset / sliceWidth), SliceCell::c_numSlices - 1);
}

/// The entries of the records among which one at a point of `cell` is looked for.
std::span<const int32_t> CandidateEntries(const ConnectionState& state, SliceCell cell) {
  // The keys of one slice along x lie next to each other, so without lookup by cell a single
  // stretch covers that whole slice. endKey is one past the last key.
  const int32_t firstKey = state.lookUpByCell ? cell.key() : SliceCell{cell.kx, 0}.key();
  const int32_t endKey = firstKey + (state.lookUpByCell ? 1 : SliceCell::c_numSlices);
  return {state.sortedIndex.begin() + state.cellIndex[firstKey], state.sortedIndex.begin() + state.cellIndex[endKey]};
}

}  // namespace

std::span<const ConnectionMember> ConnectionMembers(const Eng& eng, int record) {
  return eng.connectionState().records[record - 1].members;
}

Point2D ConnectionPoint(const Eng& eng, const ConnectionRecord& record) {
  return FeatureVertex(eng, record.feature, record.vertex);
}

Point2D ConnectionPoint(const Eng& eng, int record) {
  return ConnectionPoint(eng, eng.connectionState().records[record - 1]);
}

SliceCell SliceCellOf(const Eng& eng, Point2D point) {
  const MapExtent& extent = eng.mapExtent();
  return {SliceAt(point.x - extent.xmin, extent.xStep), SliceAt(point.y - extent.ymin, extent.yStep)};
}

void IndexConnectionRecords(Eng& eng, ConnectionMode mode) {
  ConnectionState& state = eng.connectionState();
  state.lookUpByCell = mode == ConnectionMode::AllVertices;

  state.sortedIndex.resize(state.records.size());
  std::iota(state.sortedIndex.begin(), state.sortedIndex.end(), 0);
  // A stable sort keeps the entries of one cell in record order, so the backward search meets the
  // later records first.
  std::ranges::stable_sort(state.sortedIndex, {}, [&](int32_t entry) { return state.records[entry].cell.key(); });

  std::ranges::fill(state.cellIndex, 0);
  // Counting one place higher turns the running sum into start offsets. Counts of 2, 0 and 3 for
  // keys 0 to 2 give 0, 2, 2, 5: key 1 is empty and key 2 owns entries 2 to 4.
  for (const ConnectionRecord& record : state.records) ++state.cellIndex[record.cell.key() + 1];
  std::partial_sum(state.cellIndex.begin(), state.cellIndex.end(), state.cellIndex.begin());
}

int FindConnectionRecordAtVertex(const Eng& eng, int iftr, int vertex) {
  return FindConnectionRecordInRange(eng, iftr, vertex, {1, static_cast<int>(eng.connectionState().records.size())});
}

int FindConnectionRecordInRange(const Eng& eng, int iftr, int vertex, NumberRange records) {
  const ConnectionState& state = eng.connectionState();
  // A search that selects no features clears the records without rebuilding the index, so the old
  // offsets must not be used then.
  if (state.records.empty()) return 0;

  const Point2D point = FeatureVertex(eng, iftr, vertex);
  const std::span<const int32_t> entries = CandidateEntries(state, SliceCellOf(eng, point));
  const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](int32_t entry) {
    const int record = entry + 1;
    return record >= records.first && record <= records.last && PointsCoincide(ConnectionPoint(eng, record), point);
  });
  return found == entries.rend() ? 0 : *found + 1;
}

void SaveConnectionState(Eng& eng) { eng.connectionStateBackup() = eng.connectionState(); }

void RestoreConnectionState(Eng& eng) { eng.connectionState() = eng.connectionStateBackup(); }

void RenumberJoinedFeatureRefs(Eng& eng, int joined, int head, int tail, int junction) {
  int number = 0;
  for (ConnectionRecord& record : eng.connectionState().records) {
    // Numbers start at 1, so a junction of 0 matches no record.
    const bool atJunction = ++number == junction;
    for (ConnectionMember& member : record.members) {
      if (member.feature() != head && member.feature() != tail) continue;
      // With joined 9, head 3 and tail 5, the junction's members 3 and 5 become 9 and -9 whatever
      // their signs were; elsewhere -5 becomes -9.
      const bool positive = atJunction ? member.feature() == head : member.reference > 0;
      member.reference = positive ? joined : -joined;
    }
  }
}

}  // namespace pondra
