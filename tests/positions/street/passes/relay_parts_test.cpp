/*
 * Shifts the words of a chosen street position and checks that word 2 keeps its distance, both for
 * a label that never moved and for one that stands behind.
 */
#include "positions/street/passes/relay_parts.h"

#include "engine/records/part_adjustment_state.h"
#include "engine/store/chosen_position.h"
#include "features/connection/street_map.h"
#include "positions/common/part_distances.h"

namespace pondra {
namespace {

TEST(StreetPartShift, LeavesAloneWordsThatNeverMovedAndLabelsThatStandBehind) {
  for (const bool background : {false, true}) {
    StreetMap map;
    map.streetClass()->background = background;
    map.Street({{100, 100}, {300, 100}}, u"Elm Oak");
    Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
    TrialPosition& position = LabelObject(eng, 1).AddTrialPosition();
    SetChosenPosition(eng, 1, 1);
    position.layout.Edit().numWords = 2;
    // Only the words of the label that stands behind have moved from where they were laid.
    const double moved = background ? 60.0 : 50.0;
    // Word 1 has 10 in both distances. Word 2 has 50 in both, or 60 against a laid 50 when the
    // label stands behind, and that gap of 10 must survive the call.
    for (const auto& [word, laid] : {std::pair(1, 10.0), std::pair(2, 50.0)}) {
      SetPartDist3(position, word, laid);
      SetPartDist1(position, word, word == 2 ? moved : laid);
    }

    ShiftStreetLabelParts(eng);
    EXPECT_EQ(GetPartDist1(position, 2), moved);
    EXPECT_EQ(eng.partAdjustment().g_partAdjustMode, PartAdjustMode::FullSteps);
  }
}

}  // namespace
}  // namespace pondra
