/*
 * Loads characters and label spans straight into the store, without measuring a map, and checks
 * how texts get cells of their own. Spans count cells from 1 and include their last cell, so {3,
 * 2} is empty. Repacking and separating run one after the other on each arrangement; the marker
 * tests check the room remembered for a text.
 */
#include "text/measure/characters/character_store.h"

#include <vector>

#include "engine/store/label_registration.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/measured_map.h"
#include "text/measure/text_markers.h"

namespace pondra {
namespace {

using Spans = std::vector<TextSpan>;

/// Fills the store with `characters`, and gives it one label for each span.
void LoadTexts(Eng& eng, std::u16string_view characters, const Spans& spans) {
  // All labels hang on one feature, and their spans go in as given, even overlapping ones.
  const int iftr = AddFeatureSlot(eng, PlacementKind::Point);
  AppendLabelText(eng, characters);
  for (const TextSpan span : spans) AddLabelSlot(eng, span, iftr);
}

Spans SpansOf(const Eng& eng) {
  return {eng.labelStore().LabelTextSpans.begin(), eng.labelStore().LabelTextSpans.end()};
}

// The three texts on {1, 3} end up with three cells each, which pushes {4, 8} to {10, 14}: 3 * 3 +
// 5 = 14 cells used.
TEST(CharacterStore, EndsUpWithCellsOfTheirOwnForAllTexts) {
  const struct {
    Spans before;
    TextOrder order;
    Spans after;
    int used;
  } cases[] = {
      {{{3, 4}}, TextOrder::Packed, {{3, 4}}, 8},
      {{{1, 2}, {3, 2}, {3, 8}}, TextOrder::Packed, {{1, 2}, {3, 2}, {3, 8}}, 8},
      {{{1, 2}, {4, 7}, {8, 7}}, TextOrder::WithGaps, {{1, 2}, {3, 6}, {7, 6}}, 6},
      {{{2, 1}, {3, 4}}, TextOrder::WithGaps, {{1, 0}, {1, 2}}, 2},
      {{{1, 3}, {1, 3}, {1, 3}, {4, 8}}, TextOrder::Shared, {{1, 3}, {4, 6}, {7, 9}, {10, 14}}, 14},
      {{{5, 8}, {1, 4}}, TextOrder::Overlapping, {{5, 8}, {1, 4}}, 8},
      // The first label evicts the last before the second evicts the third.
      {{{1, 3}, {5, 8}, {7, 8}, {3, 5}}, TextOrder::Overlapping, {{1, 3}, {5, 8}, {12, 13}, {9, 11}}, 13},
      // The cells that an evicted label has left are free.
      {{{1, 3}, {3, 5}, {5, 8}}, TextOrder::Overlapping, {{1, 3}, {9, 11}, {5, 8}}, 11},
  };
  for (const auto& [before, order, after, used] : cases) {
    MeasuredMap map;
    Eng& eng = map.eng();
    const std::u16string_view characters = u"abcdefgh";
    LoadTexts(eng, characters, before);
    EXPECT_EQ(CheckLabelCharRangesOrdered(eng), order);

    RepackLabelTexts(eng);
    SeparateLabelTexts(eng);
    EXPECT_EQ(SpansOf(eng), after);
    EXPECT_EQ(eng.labelStore().m_numLabChars, used);
    for (int index = 0; index < std::ssize(before); ++index) {
      // Spans count from 1 and string offsets from 0. A text that has moved must still read as
      // before.
      EXPECT_EQ(map.Text(index + 1), characters.substr(before[index].first - 1, before[index].length()));
    }
  }
}

TEST(CharacterStore, TurnsAbbreviationOffWhenTextsCannotBeSeparated) {
  Eng eng;
  const Spans overlapping = {{1, 3}, {3, 5}};
  LoadTexts(eng, u"abcde", overlapping);
  eng.abbreviation().m_abbActive = true;
  // With this error set beforehand the separation cannot go through: the spans stay shared,
  // abbreviation goes off and the error is cleared.
  SetEngineErrorCode(eng, 2);

  SeparateLabelTexts(eng);
  EXPECT_EQ(SpansOf(eng), overlapping);
  EXPECT_FALSE(eng.abbreviation().m_abbActive);
  EXPECT_FALSE(IsEngineErrorSet(eng));
}

TEST(TextMarkers, KeepTheRoomWhereItIsWhileTheTextIsShortened) {
  Eng eng;
  LoadTexts(eng, u"xRoad", {{2, 5}});
  EXPECT_FALSE(ScanTextEndMarkers(eng, 1));
  const auto isTheRoom = testing::Optional(testing::FieldsAre(TextSpan{2, 5}, TextSpan{8, 11}));

  WriteTextEndMarkers(eng, 1);
  EXPECT_THAT(ScanTextEndMarkers(eng, 1), isTheRoom);
  for (const int last : {4, 2}) {
    SetLabelRangeAndMeasure(eng, 1, {2, last}, Remeasure::No);
    // The 5 is the last cell of the unshortened text, so the markers go on describing {2, 5} while
    // the label shrinks to {2, 2}.
    FillTextEndMarkers(eng, 1, 5);
    EXPECT_THAT(ScanTextEndMarkers(eng, 1), isTheRoom);
    EXPECT_TRUE(HasTextEndMarker(eng, 1));
  }

  ClearAllTextMarkers(eng);
  EXPECT_FALSE(HasTextEndMarker(eng, 1));
}

// Labels 1 and 4 are empty: one starts on the first cell of "ab", the other right behind "c".
// Writing markers for label 1 must not touch "ab", nor clearing label 4 take away those of label
// 3.
TEST(TextMarkers, OfOneLabelAreNotTakenForItsNeighbours) {
  MeasuredMap map;
  Eng& eng = map.eng();
  LoadTexts(eng, u"abc", {{1, 0}, {1, 2}, {3, 3}, {4, 3}});
  WriteTextEndMarkers(eng, 1);
  WriteTextEndMarkers(eng, 3);
  ClearTextEndMarkers(eng, 4);

  EXPECT_EQ(map.Text(2), u"ab");
  for (const int ilab : {1, 2, 3, 4}) {
    EXPECT_EQ(HasTextEndMarker(eng, ilab), ilab == 3) << ilab;
    EXPECT_EQ(ScanTextEndMarkers(eng, ilab).has_value(), ilab == 3) << ilab;
  }
}

}  // namespace
}  // namespace pondra
