/*
 * Prepares the ranks of a label's positions for a filtering, and loosens them afterwards when too
 * few stayed valid. Marking puts the ranks that are to be decided anew back to 0 and, in the
 * partial modes, leaves a note for each position by its index in a table shared through the
 * engine. Readmission goes through the recoding, which raises the count of valid positions, and
 * that count decides whether yet another rank is let in.
 */
#include "positions/filter/position_ranks.h"

#include <algorithm>

#include "engine/records/filter_scratch.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "positions/filter/filter_chain.h"

namespace pondra {
namespace {

/// One in so many of a label's positions should be valid, or else the next rank comes back.
constexpr int c_readmissionDivisors[] = {5, 10, 20};

int WorstValidRankInUse(const RawLabel& label) {
  int worst = 0;
  for (const TrialPositionHandle& position : label.Positions()) {
    if (position->IsValid()) worst = std::max<int>(worst, position->geomRank);
  }
  return worst;
}

}  // namespace

void MarkPositionStatusFlags(Eng& eng, int ilab, FilterMode mode) {
  const std::span<TrialPositionHandle> positions = LabelObject(eng, ilab).Positions();
  if (mode == FilterMode::All) {
    for (const TrialPositionHandle& position : positions) position->RaiseGeomRank(0);
    return;
  }

  // The table only grows, so entries past this label's last position may be left from a longer
  // label.
  std::vector<PositionMarks>& marks = eng.filterScratch().PositionMarkTable;
  if (marks.size() < positions.size()) marks.resize(positions.size());
  const int settledRank = mode == FilterMode::AfterDeletion ? 0 : c_worstRank;
  for (size_t index = 0; index < positions.size(); ++index) {
    marks[index].toFilter = positions[index]->geomRank != settledRank;
    if (marks[index].toFilter) positions[index]->geomRank = 0;
  }
}

void RecodePositionStatus(Eng& eng, int ilab, int from, int to) {
  int32_t numRecoded = 0;
  for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) {
    if (position->geomRank != from) continue;
    position->geomRank = static_cast<int8_t>(to);
    ++numRecoded;
  }
  if (from > c_worstValidRank && to <= c_worstValidRank) {
    SetTopRankPositionCount(eng, ilab, TopRankPositionCount(eng, ilab) + numRecoded);
  }
}

void ReadmitRejectedPositions(Eng& eng, int ilab) {
  if (IsLaidAlongStreet(eng, ilab)) return;
  const RawLabel& label = LabelObject(eng, ilab);
  int rank = WorstValidRankInUse(label);
  for (const int divisor : c_readmissionDivisors) {
    // The bar falls each round: of 40 positions 8, then 4, then 2 must be valid. At least one is
    // asked for, since 3 / 5 would give 0.
    if (TopRankPositionCount(eng, ilab) >= std::max(1, label.PositionCount() / divisor)) return;
    RecodePositionStatus(eng, ilab, ++rank, c_worstValidRank);
  }
}

}  // namespace pondra
