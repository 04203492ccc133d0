#include "positions/area/inside/fixed_positions.h"

#include <vector>

#include "engine/records/corner_state.h"
#include "engine/run/run_state.h"
#include "engine/store/position_accessors.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "model/style/area_placement_properties.h"
#include "support/test_map.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using PondraEngine::AreaPlacementCode;

TEST(FixedAreaPositions, StoreTheBoundsOfTheLabelAtTheReferencePointItEndsAt) {
  // Pressed into a corner or against a side, the label's last random move is one that no longer fits and is taken
  // back: the label is laid again where it ends, and the bounds are those that it has there.
  TestMap map;
  map.areaClass()->SetPlacementCode(AreaPlacementCode::FixedHorizontal);
  map.areaClass()->SetPositionRanks(std::vector<int32_t>(9, 1));
  map.AddArea(RingOf({100, 100, 400, 260}), u"Long Meadow");
  Eng& eng = map.RunThrough(ProcessNumber::TrialPositions);
  constexpr int c_label = 1;
  SelectCurrentLabel(eng, c_label);
  LoadLabelWorkRecord(eng, c_label, OutlineCase::Placing);

  const int count = LabelPositionCount(eng, c_label);
  ASSERT_GT(count, 1);
  for (int ipos = 1; ipos <= count; ++ipos) {
    SCOPED_TRACE(ipos);
    const Envelope stored = PositionAt(eng, c_label, ipos).bounds.ToEnvelope();
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    SetSearchBoxFromCorners(eng);
    EXPECT_EQ(PositionBounds::From(eng.corners().g_searchBox).ToEnvelope(), stored);
  }
}

}  // namespace
}  // namespace pondra
