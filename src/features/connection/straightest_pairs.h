#pragma once

#include <span>

namespace pondra {

class Eng;
struct ConnectionRecord;

/// Leaves each of the junctions of one street with the two members that turn least there, chosen for all of them
/// together. Every record must have two members or more.
///
/// When there are more than 10000 ways to choose, the shortest pieces are dropped first. When there are more than a
/// 32-bit number can count, the records stay as they are.
void KeepStraightestPairs(const Eng& eng, std::span<ConnectionRecord* const> group);

}  // namespace pondra
