/*
 * Checks when a street label gets extra trial positions with a shorter form of its text, and when
 * it gets none. The fixture builds one measured street whose label has abbreviation levels 0 to 3,
 * and the tests append hand-made positions to it. They then call the generator or the retry and
 * read back the position count, the levels and the chosen position.
 */
#include "positions/street/generate/abbreviated_positions.h"

#include <gmock/gmock.h>

#include <vector>

#include "engine/store/chosen_position.h"
#include "support/layout_fixture.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {
namespace {

using enum PondraEngine::DictionaryRecordType;

/// "Elm Street" has one dictionary form, "Elm Str", and two further ones.
class AbbreviatedStreetPositions : public LayoutFixture {
 protected:
  AbbreviatedStreetPositions() {
    map.streetClass()->SetAbbreviation(AbbreviationMode::Truncation);
    map.streetClass()->SetDictionaryIndex(map.AddDictionary(u"streets", {{u"Street", u"Str", Tran}}));
    map.AddStreet({{10, 100}, {400, 100}}, u"Elm Street");
    Measure();
  }

  int AddStreetPosition(int splId, uint8_t abbId, int8_t geomRank = 0) {
    const int ipos = AddPosition();
    Position(ipos).crvId = 1;
    Position(ipos).splId = static_cast<int8_t>(splId);
    Position(ipos).geomRank = geomRank;
    Position(ipos).layout.Edit().abbId = abbId;
    Position(ipos).layout.Edit().numWords = 2;
    return ipos;
  }

  std::vector<int> Levels() const {
    std::vector<int> levels;
    for (const TrialPositionHandle& position : LabelObject(eng, c_label).Positions()) {
      levels.push_back(position->layout->abbId);
    }
    return levels;
  }
};

TEST_F(AbbreviatedStreetPositions, AreNotAddedForSplitTextNorBeyondTheDictionary) {
  for (const auto& [splId, abbId] : {std::pair{1, 0}, std::pair{0, 1}}) {
    // Each case starts from an empty list, so a count of 1 means that only the base is there.
    // Split text gets nothing even at level 0, and whole text gets nothing at level 1, the only
    // dictionary level.
    LabelObject(eng, c_label).ClearTrialPositions();
    const TrialPosition base = Position(AddStreetPosition(splId, static_cast<uint8_t>(abbId)));
    AddAbbreviatedStreetPositions(eng, c_label, base);
    EXPECT_EQ(LabelPositionCount(eng, c_label), 1) << splId << " at " << abbId;
  }
  EXPECT_EQ(eng.abbreviation().g_abbLevels.dictionary, 1);
}

TEST_F(AbbreviatedStreetPositions, AreRetriedOnlyForValidPositionsBelowTheLastLevel) {
  // One past the worst valid rank, so this position is not retried although it is still at level
  // 0.
  AddStreetPosition(0, 0, c_worstValidRank + 1);
  AddStreetPosition(0, 3);  // The dictionary form and both further ones.
  SetChosenPosition(eng, c_label, 2);

  EXPECT_FALSE(RetryStreetPositionsAbbreviated(eng, c_label));
  EXPECT_THAT(Levels(), testing::ElementsAre(0, 3));
  EXPECT_EQ(Position(1).geomRank, c_worstValidRank + 1);
  // A retry that adds nothing still moves the choice from 2 to 1 and leaves the top rank count at
  // -1.
  EXPECT_EQ(ChosenPosition(eng, c_label), 1);
  EXPECT_EQ(TopRankPositionCount(eng, c_label), -1);
}

}  // namespace
}  // namespace pondra
