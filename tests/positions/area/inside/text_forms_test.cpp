#include "positions/area/inside/text_forms.h"

#include <gtest/gtest.h>

#include "engine/records/generation_state.h"
#include "engine/store/store_fixture.h"
#include "model/labels/split_candidates.h"

namespace pondra {
namespace {

/// Label 1, of a point, with one position.
class TextFormsTest : public StoreFixture {
 protected:
  const int point = AddPoint(Label(u"Old North Road", pointClass));
  TrialPosition& position = AddPosition(1);
};

// A label broken into parts may be measured again at another size while its positions are made, and choose a split
// with fewer forms: a position of a form that no longer exists is turned away, where a label kept whole takes any.
TEST_F(TextFormsTest, APositionOfASplitThatIsGoneIsTurnedAway) {
  RawLabel& label = LabelObject(eng, 1);
  label.separatorClasses = {SeparatorClass::None, SeparatorClass::None, SeparatorClass::None, SeparatorClass::Optional};
  label.splitIndex = -1;
  label.stacked = false;
  EXPECT_TRUE(ApplyForm(eng, 1, 1, {.splitId = 4}));

  label.stacked = true;
  eng.splitCandidates().m_labelSplits = {{}, {.mask = 0b1, .total = 9}};
  eng.generation().m_partMaskAll = 0;
  EXPECT_TRUE(ApplyForm(eng, 1, 1, {.splitId = 1}));
  EXPECT_EQ(position.splVariant, 1);
  EXPECT_FALSE(ApplyForm(eng, 1, 1, {.splitId = 2}));
  EXPECT_EQ(position.splVariant, 1);
}

}  // namespace
}  // namespace pondra
