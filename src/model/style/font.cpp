/*
 * Holds a typeface's size and the lengths that go with it, taking proportions from the metrics or
 * from defaults when there are none. Lengths are stored, not derived on each read, so Scale has to
 * change them together.
 */
#include "model/style/font.h"

#include <cmath>

#include "geometry/map_transform.h"

namespace pondra {
namespace {

constexpr int32_t c_flaggedFontKind = 2;

}  // namespace

// Metrics of a type other than FontMetrics become null, and the defaults apply.
Font::Font(const FontDescription& description)
    : m_size(description.size),
      m_metrics(dynamic_cast<FontMetrics*>(description.metrics)),
      m_widthFactor(description.widthFactor),
      m_lineHeight(description.lineHeight),
      m_characterSpacing(description.characterSpacing),
      m_wordSpacing(description.wordSpacing),
      m_hostValue(description.hostValue),
      m_kindFlag(description.kind == c_flaggedFontKind) {
  // A word spacing of 0 asks for the default, which needs the size and metrics set above.
  if (m_wordSpacing == 0.0) m_wordSpacing = DefaultWordSpacing();
}

double Font::GetLineSpacingFactor() const {
  // Without metrics the factor has single precision; the sizes of reduced labels depend on its exact value.
  return m_metrics ? m_metrics->lineSpacingFactor() : static_cast<float>(c_defaultLineSpacingFactor);
}

void Font::SetLeading(double extraLeading) {
  const double leadingRatio = m_metrics ? m_metrics->GetLeadingRatio() : 0.0;
  m_extraLeading = extraLeading;
  // Size 10, ratio 0.2 and extra leading 1 give a line height of 13. This overwrites a height set
  // earlier.
  m_lineHeight = m_size * (1.0 + leadingRatio) + extraLeading;
}

// The absolute value keeps lengths positive when the map is mirrored in x.
void Font::Transform(const MapTransform& transform) { Scale(std::abs(transform.sx)); }

void Font::Scale(double factor) {
  // The width factor is a ratio and stays.
  for (double* length :
       {&m_size, &m_lineHeight, &m_extraLeading, &m_characterSpacing, &m_wordSpacing, &m_extraExtent}) {
    *length *= factor;
  }
}

double Font::KerningPercent(char16_t first, char16_t second) const {
  return m_metrics ? m_metrics->GetKerning(first, second) * 100.0 : 0.0;
}

}  // namespace pondra
