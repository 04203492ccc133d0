#include "features/connection/straightest_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/store/features/feature_queries.h"
#include "features/connection/connection_records.h"
#include "geometry/angle.h"

namespace pondra {
namespace {

constexpr int32_t c_maxPairings = 10000;

using Group = std::span<ConnectionRecord* const>;

/// The ways to choose a pair in every record; nothing when they cannot be counted.
std::optional<int32_t> CountPairings(Group group) {
  int64_t product = 1;
  for (const ConnectionRecord* record : group) {
    const int64_t numMembers = std::ssize(record->members);
    product *= numMembers * (numMembers - 1) / 2;
    if (product > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(product);
}

/// Some record must have more than two members.
void DropShortestSpareMember(const Eng& eng, Group group) {
  const auto length = [&](ConnectionMember member) { return FeatureLength(eng, member.feature()); };
  std::vector<ConnectionMember>* holder = nullptr;
  std::vector<ConnectionMember>::iterator shortest;
  for (ConnectionRecord* record : group) {
    if (record->members.size() <= 2) continue;
    const auto candidate = std::ranges::min_element(record->members, {}, length);
    if (holder && length(*candidate) >= length(*shortest)) continue;
    holder = &record->members;
    shortest = candidate;
  }
  holder->erase(shortest);
}

/// A piece as it is seen from one junction.
struct Arm {
  ConnectionMember member;
  double inwardAngle = 0.0;            ///< In degrees. A ring is entered along its first segment,
  double outwardAngle = 0.0;           ///< and left along its last.
  bool isLoop = false;                 ///< Its far end is exactly the junction again.
  std::vector<int> junctionsAtFarEnd;  ///< Places in the group, from 0.
};

Arm MeasureArm(const Eng& eng, Group group, Point2D junction, ConnectionMember member) {
  const int iftr = member.feature();
  const bool startsHere = PointsCoincide(FeatureFirstPoint(eng, iftr), junction);
  const bool isRing = IsFeatureClosedTol(eng, iftr);
  const Point2D second = FeatureSecondPoint(eng, iftr);
  const Point2D lastButOne = FeatureVertex(eng, iftr, FeaturePointCount(eng, iftr) - 1);
  const Point2D farEnd = startsHere ? FeatureLastPoint(eng, iftr) : FeatureFirstPoint(eng, iftr);

  Arm arm{.member = member,
          .inwardAngle = DirectionAngleDegrees(isRing || startsHere ? second : lastButOne, junction),
          .outwardAngle = DirectionAngleDegrees(junction, isRing || !startsHere ? lastButOne : second),
          .isLoop = farEnd == junction,
          .junctionsAtFarEnd = {}};
  for (int place = 0; place < std::ssize(group); ++place) {
    if (PointsCoincide(ConnectionPoint(eng, *group[place]), farEnd)) arm.junctionsAtFarEnd.push_back(place);
  }
  return arm;
}

/// One way through a junction.
struct Passage {
  Arm in;
  Arm out;

  /// The angles are not folded: 350 and 10 degrees differ by 340.
  double Turn() const { return std::abs(in.inwardAngle - out.outwardAngle); }
};

/// In the order (1, 2), (1, 3), ..., (2, 3), ... of the members.
std::vector<Passage> ListPassages(const Eng& eng, Group group, const ConnectionRecord& record) {
  std::vector<Arm> arms;
  for (const ConnectionMember member : record.members) {
    arms.push_back(MeasureArm(eng, group, ConnectionPoint(eng, record), member));
  }
  std::vector<Passage> passages;
  for (auto in = arms.begin(); in != arms.end(); ++in) {
    for (auto out = in + 1; out != arms.end(); ++out) passages.push_back({*in, *out});
  }
  return passages;
}

/// A passage for each junction of the group.
using Pairing = std::vector<const Passage*>;

/// The pairing with a number, from 0. The first junction's choice changes fastest.
Pairing NthPairing(const std::vector<std::vector<Passage>>& choices, int32_t number) {
  Pairing pairing;
  pairing.reserve(choices.size());
  for (const std::vector<Passage>& passages : choices) {
    const auto numPassages = static_cast<int32_t>(passages.size());
    pairing.push_back(&passages[number % numPassages]);
    number /= numPassages;
  }
  return pairing;
}

/// The places of the junctions whose turn is free: the first at which the way runs into a loop and, when it leaves by
/// the loop, the junction from which it came.
std::vector<int> MarkRecordsExcludedFromCost(const Pairing& pairing) {
  std::vector<bool> taken(pairing.size());
  for (int place = 0; place < std::ssize(pairing); ++place) {
    const auto& [in, out] = *pairing[place];
    if (in.isLoop) return {place};

    const auto previous = std::ranges::find_if(in.junctionsAtFarEnd, [&](int other) { return !taken[other]; });
    if (previous == in.junctionsAtFarEnd.end()) continue;
    if (out.isLoop) return {place, *previous};

    for (const int other : in.junctionsAtFarEnd) taken[other] = true;
    for (const int other : out.junctionsAtFarEnd) taken[other] = true;
  }
  return {};
}

double PairingCost(const Pairing& pairing) {
  const std::vector<int> excluded = MarkRecordsExcludedFromCost(pairing);
  double cost = 0.0;
  for (int place = 0; place < std::ssize(pairing); ++place) {
    if (std::ranges::find(excluded, place) == excluded.end()) cost += pairing[place]->Turn();
  }
  return cost;
}

}  // namespace

void KeepStraightestPairs(const Eng& eng, Group group) {
  std::optional<int32_t> numPairings = CountPairings(group);
  if (!numPairings || *numPairings == 1) return;
  while (*numPairings > c_maxPairings) {
    DropShortestSpareMember(eng, group);
    numPairings = CountPairings(group);
  }

  std::vector<std::vector<Passage>> choices;
  for (const ConnectionRecord* record : group) choices.push_back(ListPassages(eng, group, *record));
  std::vector<double> costs;
  for (int32_t number = 0; number < *numPairings; ++number) costs.push_back(PairingCost(NthPairing(choices, number)));

  const Pairing best = NthPairing(choices, static_cast<int32_t>(std::ranges::min_element(costs) - costs.begin()));
  for (size_t place = 0; place < group.size(); ++place) {
    group[place]->members = {best[place]->in.member, best[place]->out.member};
  }
}

}  // namespace pondra
