/*
 * Lays out parallel streets, links their labels by number, and checks the column that names a
 * label's partner and the comparison of texts, which takes linked street labels together. Labels
 * are looked up by their text, so the texts within one map must differ.
 */
#include <vector>

#include "engine/labels/label_pairs.h"
#include "features/connection/link_columns.h"
#include "text/measure/measured_map.h"
#include "text/measure/same_text.h"

namespace pondra {
namespace {

/// A street label, and the link number that it is given.
struct LinkedText {
  std::u16string_view text;
  int32_t link = 0;
};

Eng& LinkStreets(MeasuredMap& map, const std::vector<LinkedText>& labels) {
  double y = 0;
  for (const LinkedText& label : labels) {
    y += 20;
    map.AddStreet({{50, y}, {400, y}}, label.text);
  }
  Eng& eng = map.Measure();
  // Links go in after measuring, when labels can be looked up by number, and the columns are
  // filled last, from the complete links.
  for (const auto& [text, link] : labels) AddLabelLinkNumber(eng, map.LabelNumber(text), link);
  InitLabelLinkColumns(eng);
  return eng;
}

TEST(LinkColumns, NameThePartnerThatSharesTheLinkNumber) {
  MeasuredMap map;
  const Eng& eng = LinkStreets(map, {{u"a", 7}, {u"b", -2}, {u"c", 7}, {u"d", 9}, {u"e", 3}, {u"f"}, {u"g"}});
  const auto link = [&](std::u16string_view text) { return LabelDim(eng, map.LabelNumber(text), DimX::ChainLink); };

  // The column holds the partner's label number plus 1, and 0 where no other label shares the
  // link.
  EXPECT_EQ(link(u"a"), map.LabelNumber(u"c") + 1);
  EXPECT_EQ(link(u"c"), map.LabelNumber(u"a") + 1);
  // Among seven labels, 9 is 2 once round.
  EXPECT_EQ(link(u"b"), -(map.LabelNumber(u"d") + 1));
  // The negative link of "b" shows as a negative entry, the extra round of "d" as 7 added to its
  // own.
  EXPECT_EQ(link(u"d"), map.LabelNumber(u"b") + 1 + 7);
  EXPECT_EQ(link(u"e"), 0);
  EXPECT_EQ(link(u"g"), 0);
}

TEST(SameText, JoinsTheTextsOfChainedStreetLabelsWhereverTheyAreCut) {
  MeasuredMap map;
  const Eng& eng = LinkStreets(map, {{u"Old Kent", 1},
                                     {u"Road", 1},
                                     {u"Old", 2},
                                     {u"Kent Road", 2},
                                     {u"Old Kent Road"},
                                     {u"Old Kent Lane"},
                                     {u"OLD KENT"}});
  const auto same = [&](std::u16string_view one, std::u16string_view other) {
    return LabelsHaveSameText(eng, map.LabelNumber(one), map.LabelNumber(other));
  };

  // "Old Kent" with "Road" and "Old" with "Kent Road" both make "Old Kent Road"; the blank at the
  // cut counts as present.
  EXPECT_TRUE(same(u"Old Kent", u"Old"));
  EXPECT_TRUE(same(u"Old Kent", u"Old Kent Road"));
  EXPECT_TRUE(same(u"Old Kent Road", u"Old"));
  EXPECT_FALSE(same(u"Old", u"Old Kent Lane"));
  EXPECT_FALSE(same(u"Old Kent", u"OLD KENT"));
}

TEST(SameText, IgnoresTheCaseOfPlainLettersButNotTheFontSize) {
  MeasuredMap map;
  PointClass& large = map.NewPointClass();
  large.font().Scale(2);
  map.AddPoint({100, 100}, u"Bod\u00F8");
  map.AddPoint({200, 100}, u"BOD\u00F8");
  map.AddPoint({300, 100}, u"BOD\u00D8");
  map.AddPoint({400, 100}, u"bod\u00F8", large);
  const Eng& eng = map.Measure();
  const int ilab = map.LabelNumber(u"Bod\u00F8");

  EXPECT_TRUE(LabelsHaveSameText(eng, ilab, map.LabelNumber(u"BOD\u00F8")));
  EXPECT_FALSE(LabelsHaveSameText(eng, ilab, map.LabelNumber(u"BOD\u00D8")));
  EXPECT_FALSE(LabelsHaveSameText(eng, ilab, map.LabelNumber(u"bod\u00F8")));
  EXPECT_FALSE(LabelsHaveSameText(eng, ilab, 0));
}

}  // namespace
}  // namespace pondra
