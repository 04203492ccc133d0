/*
 * Checks the metrics of a font and the sizes that a font derives from them. The metrics take
 * values from direct calls or from a source that they ask on demand, and a counting source shows
 * when they ask and when they answer from what they hold. Metrics are fractions of the font size,
 * and the font turns them into map units.
 */
#include "model/style/font.h"

#include <gtest/gtest.h>

#include "geometry/map_transform.h"

namespace pondra {
namespace {

constexpr char16_t c_omega = u'Ω';
constexpr CharacterMetrics c_measured{0.6, 0.7, -0.2};

/// Knows only "A", and counts what it is asked afterwards.
struct CountingSource : FontMetricsHelper {
  void Initialise(PondraEngine::FontMetrics& metrics) override { metrics.AddCharacterMetrics(u'A', {0.5, 0.7, 0.0}); }
  CharacterMetrics GetCharacterMetrics(char16_t) override {
    ++numCharacterQueries;
    return c_measured;
  }
  double GetKerning(char16_t, char16_t) override {
    ++numKerningQueries;
    return -0.25;
  }
  bool UsesKerning() const override { return true; }

  int numCharacterQueries = 0;
  int numKerningQueries = 0;
};

TEST(FontMetrics, AskTheSourceOnceAndOnlyForCharactersFrom256Up) {
  CountingSource source;
  FontMetrics metrics;
  metrics.SetMetricsSource(&source);

  EXPECT_EQ(metrics.GetCharacterMetrics(u'A').width, 0.5);
  // Character 255 was never measured and is below the limit, so it gets the default without a
  // query.
  EXPECT_EQ(metrics.GetCharacterMetrics(255), (CharacterMetrics{0.0, 1.0, 0.0}));
  EXPECT_EQ(source.numCharacterQueries, 0);
  EXPECT_EQ(metrics.GetCharacterMetrics(256), c_measured);
  EXPECT_EQ(metrics.GetCharacterMetrics(256), c_measured);
  EXPECT_EQ(source.numCharacterQueries, 1);
}

TEST(FontMetrics, AskTheSourceForKerningUntilTheFirstCharacterIsMeasured) {
  CountingSource source;
  FontMetrics metrics;
  metrics.SetMetricsSource(&source);

  EXPECT_EQ(metrics.GetKerning(c_omega, u'A'), -0.25);
  EXPECT_EQ(metrics.GetKerning(c_omega, u'A'), -0.25);
  metrics.GetCharacterMetrics(c_omega);
  // Measuring the character made a record for it, without kerning pairs, so the answer is now 0
  // and the source is not asked a third time.
  EXPECT_EQ(metrics.GetKerning(c_omega, u'A'), 0.0);
  EXPECT_EQ(source.numKerningQueries, 2);
}

TEST(FontMetrics, KeepKerningPairsWithTheirFirstCharacter) {
  FontMetrics metrics;
  metrics.AddKerningPair(u'A', u'V', -0.1);
  // The first value of a pair stays; this 0.0 does not replace -0.1.
  metrics.AddKerningPair(u'A', u'V', 0.0);
  metrics.AddKerningPair(u'A', c_omega, -0.2);
  metrics.AddKerningPair(c_omega, u'A', -0.3);

  EXPECT_EQ(metrics.GetKerning(u'A', u'V'), -0.1);
  EXPECT_EQ(metrics.GetKerning(u'A', c_omega), -0.2);
  EXPECT_EQ(metrics.GetKerning(u'A', c_omega + 1), 0.0);
  EXPECT_EQ(metrics.GetKerning(u'V', u'A'), 0.0);
  // Omega had no record to hold its pair, unlike "A", so the pair added above was not kept.
  EXPECT_EQ(metrics.GetKerning(c_omega, u'A'), 0.0);

  // Measuring a character again replaces its record, and its kerning pairs go with it.
  metrics.AddCharacterMetrics(u'A', c_measured);
  EXPECT_EQ(metrics.GetKerning(u'A', u'V'), 0.0);
}

TEST(Font, HasSoundProportionsWhenNothingWasMeasured) {
  FontMetrics metrics;
  // Ratios of 0 and below leave the default in place: a text height of 7.5 still gives size 10, a
  // ratio of 0.75.
  metrics.SetHeightRatio(0.0);
  metrics.SetHeightRatio(-1.0);
  Font unmeasured({.size = 10.0, .metrics = &metrics});
  unmeasured.SetLeading(0.0);
  EXPECT_EQ(unmeasured.SizeForTextHeight(7.5), 10.0);
  EXPECT_EQ(unmeasured.GetLineHeight(), 10.0);
  EXPECT_EQ(unmeasured.GetLineSpacingFactor(), 1.1);
  EXPECT_EQ(unmeasured.MeasureCharacter(c_omega), (CharacterMetrics{0.0, 10.0, 0.0}));

  const Font bare({.size = 10.0, .widthFactor = 2.0});
  EXPECT_EQ(bare.wordSpacing(), 3.75);
  EXPECT_EQ(bare.GetSpaceWidth(), 15.0);
  // This is 1.1 rounded to single precision, unlike the 1.1 of a font with metrics, so the exact
  // comparison needs the long form.
  EXPECT_EQ(bare.GetLineSpacingFactor(), 1.100000023841858);
  EXPECT_EQ(bare.KerningPercent(u'A', u'V'), 0.0);
}

TEST(Font, GivesItsMetricsInMapUnitsAndFollowsTheTransform) {
  FontMetrics metrics;
  metrics.SetHeightRatio(0.7);
  metrics.SetLeadingRatio(0.2);
  metrics.AddCharacterMetrics(u'g', {0.5, 0.75, -0.25});
  metrics.AddKerningPair(u'g', u'y', -0.125);
  Font font({.size = 10.0, .metrics = &metrics, .widthFactor = 0.5, .characterSpacing = 1.0});
  font.SetLeading(2.0);
  font.SetExtraExtent(3.0);

  // Only the size of sx counts, so the font grows from 10 to 20; sy has no effect. The width of
  // "g" is 0.5 * 20 * 0.5 = 5, while kerning stays a percentage and does not change.
  font.Transform({.sx = -2.0, .sy = 5.0});

  EXPECT_EQ(font.MeasureCharacter(u'g'), (CharacterMetrics{5.0, 15.0, -5.0}));
  EXPECT_EQ(font.KerningPercent(u'g', u'y'), -12.5);
  // 20 * (0.7 + 0.2) = 18, plus the leading of 4 and the extent of 6, both doubled by the
  // transform.
  EXPECT_DOUBLE_EQ(font.GetLineHeight(), 28.0);
  EXPECT_DOUBLE_EQ(font.wordSpacing(), 7.0);
  EXPECT_EQ(font.extraLeading(), 4.0);
  EXPECT_EQ(font.characterSpacing(), 2.0);
  EXPECT_EQ(font.extraExtent(), 6.0);
}

}  // namespace
}  // namespace pondra
