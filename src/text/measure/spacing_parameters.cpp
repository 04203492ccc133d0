// The character, word and line spacings of a label.

#include <algorithm>

#include "engine/records/current_label_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/label_text_metrics.h"
#include "model/labels/raw_label.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "support/percent.h"
#include "support/text16.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// With a narrower gap, in percent of the width unit, words run together.
constexpr double c_minWordSpacing = 50.0;

double SpacingLimit(double limitOfClass, double spacing) {
  return limitOfClass == 0.0 ? c_unlimitedSpacing : std::max(limitOfClass, spacing);
}

struct Words {
  int count = 0;
  double width = 0.0;  ///< Without the gaps between them.
};

/// At the full size and the font's own character spacing. The spacings are asked for in the middle of layouts, so this
/// leaves the current label and the work record alone.
Words MeasurePlainWords(const Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  const Font& font = *label.font();
  const TextSpan text = GetLabelCharRange(eng, ilab);

  Words words;
  for (int cell = text.first; cell <= text.last; ++cell) {
    const char16_t character = LabelChar(eng, cell);
    if (IsBlankChar(character)) continue;
    words.width += LabelCharMetrics(label, cell - text.first).width;
    if (cell == text.last || IsBlankChar(LabelChar(eng, cell + 1))) {
      ++words.count;
    } else {
      const double kerning = ClampKerning(font.KerningPercent(character, LabelChar(eng, cell + 1)));
      words.width += font.characterSpacing() + FromPercent(kerning) * font.DefaultWordSpacing();
    }
  }
  return words;
}

/// `spacing`, or less when the words would then be longer than their street.
double FitWordSpacingToStreet(const Eng& eng, int ilab, double spacing) {
  const Words words = MeasurePlainWords(eng, ilab);
  if (words.count < 2) return spacing;
  const double gap = (FeatureLength(eng, LabelFeatureIndex(eng, ilab)) - words.width) / (words.count - 1);
  return std::min(spacing, PercentOf(gap, Lab_FontWordSpacing(eng, ilab)));
}

}  // namespace

double rprmp_rb_lab_chr_spc(const Eng& eng, int ilab) {
  return PercentOf(Lab_FontCharSpacing(eng, ilab), Lab_FontWordSpacing(eng, ilab));
}

double rprmp_rb_lab_chr_spc_max(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  if (!properties || !RunsAlongFeature(LabelFeatureKind(eng, ilab))) return 0.0;
  return SpacingLimit(properties->maxCharSpacing, rprmp_rb_lab_chr_spc(eng, ilab));
}

double rprmp_rb_lab_lin_spc(const Eng& eng, int ilab) {
  const Font* font = Lab_Font(eng, ilab);
  return font ? PercentOf(Lab_FontLineGap(eng, ilab), font->TextHeight()) : 0.0;
}

double rprmp_rb_lab_wrd_spc(const Eng& eng, int ilab) {
  double spacing = PercentOf(Lab_FontWordSpacingValue(eng, ilab), Lab_FontWordSpacing(eng, ilab));
  if (spacing > c_minWordSpacing && IsLaidAlongStreet(eng, ilab)) spacing = FitWordSpacingToStreet(eng, ilab, spacing);
  return std::max(spacing, c_minWordSpacing);
}

double rprmp_rb_lab_wrd_spc_max(const Eng& eng, int ilab) {
  const double spacing = rprmp_rb_lab_wrd_spc(eng, ilab);
  const bool stretches = LabelFeatureKind(eng, ilab) == PlacementKind::Street && iprm_rb_lab_stretch_wrd_spc(eng, ilab);
  return stretches ? SpacingLimit(Lab_Properties(eng, ilab)->maxWordSpacing, spacing) : spacing;
}

}  // namespace pondra
