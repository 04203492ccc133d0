/*
 * Checks how the split code of a position divides its words into first, middle and last pieces,
 * and how far the cells are shrunk for it. Both read the position in the store, which each case
 * rewrites before calling.
 */
#include "layout/words/street_pieces.h"
#include "layout/cell_scale.h"

#include "engine/records/layout_state.h"
#include "engine/store/store_fixture.h"

namespace pondra {
namespace {

/// Label 1, of a point, with one position whose split and words each case sets.
class StreetPieces : public StoreFixture {
 protected:
  const int point = AddPoint(Label(u"Oslo", pointClass));
  // Declared after the point because label 1 must exist before it can get a position.
  TrialPosition& position = AddPosition(1);
};

TEST_F(StreetPieces, WordsFallIntoPiecesBySplit) {
  // In halves the first piece takes the odd word: five words give 1 to 3 and 4 to 5. No words
  // still give the range 1 to 1, and an empty middle is a default range.
  const struct {
    int16_t numWords;
    int8_t splId;
    NumberRange first, middle, last;
  } cases[] = {
      {0, 1, {1, 1}, {}, {1, 1}}, {5, 0, {1, 5}, {}, {1, 5}},     {5, 1, {1, 3}, {}, {4, 5}},
      {2, 3, {1, 1}, {}, {2, 2}}, {3, 2, {1, 1}, {}, {2, 3}},     {4, 2, {1, 1}, {}, {4, 4}},
      {9, 0, {1, 1}, {}, {9, 9}}, {5, 3, {1, 1}, {2, 4}, {5, 5}},
  };
  for (const auto& [numWords, splId, first, middle, last] : cases) {
    // The plus turns the int8_t into an int, which would otherwise print as a character.
    SCOPED_TRACE(testing::Message() << numWords << " words, split " << +splId);
    position.layout.Edit().numWords = numWords;
    position.splId = splId;
    EXPECT_EQ(FirstPieceWordRange(eng, 1, 1), first);
    EXPECT_EQ(MiddlePieceWordRange(eng, 1, 1), middle);
    EXPECT_EQ(LastPieceWordRange(eng, 1, 1), last);
  }
}

TEST_F(StreetPieces, CellsAreShrunkByTheSplitOfThePosition) {
  const struct {
    int8_t splId;
    int16_t numWords;
    float off;
    double along;
  } cases[] = {{0, 3, 1, 0.8}, {3, 3, 1, 0.95}, {3, 2, 1, 1.0}, {1, 2, -1, 0.9}};
  for (const auto& [splId, numWords, off, along] : cases) {
    position.splId = splId;
    position.layout.Edit().numWords = numWords;
    position.layout.Edit().off = off;
    SetPositionScaleFactors(eng, 1, 1);
    EXPECT_EQ(eng.layout().m_placeScale1, along);
  }
}

}  // namespace
}  // namespace pondra
