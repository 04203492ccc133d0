#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pondra/core_types.h"
#include "pondra/fonts.h"
#include "scene/label_settings.h"

namespace pondra::host {

/// The font of a label class. All measures are in ems.
class Typeface {
 public:
  struct Glyph {
    double advance = 0.0;
    ZtEnvelope ink;  ///< From the start of the character's baseline; without area for a blank.
  };

  /// Throws a `std::runtime_error` when no font can be had at all.
  explicit Typeface(const TextSettings& settings);
  Typeface(const Typeface&) = delete;
  ~Typeface();

  HFONT Font() const { return m_font; }

  double Ascent() const { return m_metrics.tmAscent / c_em; }
  double Descent() const { return m_metrics.tmDescent / c_em; }
  double LineGap() const { return m_metrics.tmExternalLeading / c_em; }
  double AverageWidth() const { return m_metrics.tmAveCharWidth / c_em; }

  Glyph Measure(char16_t character) const;
  double Kerning(char16_t first, char16_t second) const;

 private:
  static constexpr double c_em = 4096.0;

  HFONT m_font;
  HDC m_context = nullptr;
  TEXTMETRICW m_metrics;
};

/// A text as it is shown: without its <tags>, and with the five entities of XML resolved.
std::u16string ShownText(std::u16string_view tagged);

/// The parts of a text between its separators.
std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator);

inline constexpr std::u16string_view c_lineBreak = u"\r\n";

}  // namespace pondra::host
