/*
 * Checks the two things that stacking properties decide: how each separator character breaks a
 * label into lines, and how the lines are justified. Separators are added with flags and read back
 * as a type, as flags or in the list of forced ones. Justification flags are reduced to a single
 * mode, which mirroring can change.
 */
#include "model/style/stacking_properties.h"

#include <gtest/gtest.h>

namespace pondra {
namespace {

TEST(StackingProperties, ClassifyASeparatorByItsLatestFlags) {
  // Indexed by forced (4), visible (2) and breakAfter (1). An invisible separator has the same
  // type whether or not it breaks after: entries 0 and 1 are both 1, entries 4 and 5 both 4.
  constexpr int c_typeByFlags[] = {1, 1, 3, 2, 4, 4, 6, 5};
  // A hyphen, and a dash beyond the first 128 characters.
  for (const char16_t separator : {u'-', u'\u2014'}) {
    StackingProperties stacking;
    for (int bits = 0; bits < 8; ++bits) {
      // The same object takes all eight settings in turn, so each call has to replace the flags of
      // the one before.
      stacking.AddSeparator(separator,
                            {.forced = (bits & 4) != 0, .visible = (bits & 2) != 0, .breakAfter = (bits & 1) != 0});
      EXPECT_EQ(stacking.GetSeparatorType(separator), SeparatorType{c_typeByFlags[bits]}) << bits;
    }
    EXPECT_EQ(stacking.GetSeparatorType(separator == u'-' ? u'\u2014' : u'-'), SeparatorType::None);
  }
}

TEST(StackingProperties, KeepOnlyTheSegmentSeparatorAndTheLimitsThroughAReset) {
  StackingProperties stacking({.maxLines = 2});
  EXPECT_EQ(stacking.GetSeparatorType(u'\x01'), SeparatorType::ForcedDropped);
  stacking.AddSeparator(u' ', {.visible = false});
  // Overwrites the built-in segment separator, so the check after Reset shows that it is restored
  // and not just left alone.
  stacking.AddSeparator(u'\x01', {});

  stacking.Reset();

  EXPECT_EQ(stacking.GetSeparatorType(u'\x01'), SeparatorType::ForcedDropped);
  EXPECT_EQ(stacking.GetSeparatorType(u' '), SeparatorType::None);
  EXPECT_TRUE(stacking.GetSeparatorFlags(u' ').visible);
  EXPECT_EQ(stacking.maxLines, 2);
}

TEST(StackingProperties, ListTheForcedSeparatorsInOrderWithTheSegmentSeparator) {
  StackingProperties stacking;
  stacking.AddSeparator(u'/', {.forced = true, .visible = false});
  stacking.AddSeparator(u' ', {.visible = false});
  stacking.AddSeparator(u'-', {.forced = true, .breakAfter = true});
  stacking.AddSeparator(u'+', {.forced = true});
  // The order is that of the character codes, not of adding, and the space is missing because it
  // is not forced.
  EXPECT_EQ(stacking.ForcedSeparators(), u"\x01+-/");
  stacking.AddSeparator(u'-', {});
  EXPECT_EQ(stacking.ForcedSeparators(), u"\x01+/");
}

TEST(StackingProperties, ChooseTheJustificationFromTheirFlagsAndMirrorIt) {
  // Indexed by left (4), centre (2) and right (1). No flag at all gives the same mode as all
  // three. Mirroring swaps modes 3 and 4: left with centre, entry 6, goes from 3 to 4.
  constexpr int c_modeByFlags[] = {1, 4, 5, 4, 3, 2, 3, 1};
  constexpr int c_mirroredMode[] = {1, 3, 5, 3, 4, 2, 4, 1};
  for (int bits = 0; bits < 8; ++bits) {
    StackingProperties stacking(
        {.justifyLeft = (bits & 4) != 0, .justifyCentre = (bits & 2) != 0, .justifyRight = (bits & 1) != 0});
    EXPECT_TRUE(stacking.justifyLeft || stacking.justifyCentre || stacking.justifyRight);
    EXPECT_EQ(SplitJustificationMode(&stacking), StackJustification{c_modeByFlags[bits]}) << bits;
    stacking.MirrorJustification();
    EXPECT_EQ(SplitJustificationMode(&stacking), StackJustification{c_mirroredMode[bits]}) << bits;
  }
  EXPECT_EQ(SplitJustificationMode(nullptr), StackJustification::Centre);
}

}  // namespace
}  // namespace pondra
