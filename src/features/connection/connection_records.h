#pragma once

#include <cstdint>
#include <span>

#include "engine/records/connection_state.h"
#include "engine/store/number_range.h"
#include "geometry/point.h"

// The points at which lines meet, as `FindConnectionCandidates` has last listed them. Records are numbered from 1, and
// 0 stands for none. Vertices count from 1.

namespace pondra {

class Eng;

/// Where lines count as meeting.
enum class ConnectionMode { AllVertices = 0, EndsOnly = 1 };

// Reading a record, which must exist.

std::span<const ConnectionMember> ConnectionMembers(const Eng& eng, int record);

/// A line that passes through counts twice.
inline int ConnectionMemberCount(const Eng& eng, int record) {
  return static_cast<int>(ConnectionMembers(eng, record).size());
}

Point2D ConnectionPoint(const Eng& eng, const ConnectionRecord& record);
Point2D ConnectionPoint(const Eng& eng, int record);

// Finding one.

/// A point outside the working extent falls into the nearest slices.
SliceCell SliceCellOf(const Eng& eng, Point2D point);

/// Must follow every change of the list of records. Those of all vertices are many, and are looked up by cell.
void IndexConnectionRecords(Eng& eng, ConnectionMode mode);

/// The record whose point coincides with a vertex of a feature; 0 for none. One that lies just across the border of
/// the vertex's slice is not found.
int FindConnectionRecordAtVertex(const Eng& eng, int iftr, int vertex);

/// The same among the records with the given numbers.
int FindConnectionRecordInRange(const Eng& eng, int iftr, int vertex, NumberRange records);

// Trial joins.

/// Copy the whole state into its one backup, and back.
void SaveConnectionState(Eng& eng);
void RestoreConnectionState(Eng& eng);

/// Puts feature `joined` in the place of its two pieces in all records. At `junction`, where they met, `head` becomes
/// the positive member and `tail` the negative one; elsewhere a member keeps its sign.
void RenumberJoinedFeatureRefs(Eng& eng, int joined, int head, int tail, int junction);

}  // namespace pondra
