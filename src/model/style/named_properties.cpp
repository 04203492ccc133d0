// The placement properties that a host sets by name, from text.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "model/style/line_placement_properties.h"
#include "support/text16.h"

namespace pondra {
namespace {

struct ContourWeightName {
  std::string_view name;
  double ContourLabelSettings::*weight;
};

constexpr ContourWeightName c_contourWeightNames[] = {
    {"contourWgtFeatureRasterScore", &ContourLabelSettings::featureRasterScore},
    {"contourWgtLabelRasterScore", &ContourLabelSettings::labelRasterScore},
    {"contourWgtLabelsDeletedScore", &ContourLabelSettings::labelsDeletedScore},
    {"contourWgtLadderLengthScore", &ContourLabelSettings::ladderLengthScore},
    {"contourWgtTotalLadderAngleScore", &ContourLabelSettings::totalLadderAngleScore},
    {"contourWgtMaxLadderAngleScore", &ContourLabelSettings::maxLadderAngleScore},
};

constexpr std::string_view c_digits = "0123456789";

bool IsAsciiSpace(char character) { return character == ' ' || (character >= '\t' && character <= '\r'); }

bool IsSign(char character) { return character == '+' || character == '-'; }

/// The power of ten of a number's first significant digit; only its sign matters, so a huge exponent is cut short.
int64_t LeadingPowerOfTen(std::string_view number) {
  const size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
  const std::string_view mantissa = number.substr(0, exponentAt);
  const size_t first = std::min(mantissa.find_first_of("123456789"), mantissa.size());
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const int64_t leading =
      first < point ? static_cast<int64_t>(point - first - 1) : -static_cast<int64_t>(first - point);

  std::string_view exponent = number.substr(std::min(exponentAt + 1, number.size()));
  if (exponent.starts_with('+')) exponent.remove_prefix(1);
  int64_t power = 0;
  if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), power).ec == std::errc::result_out_of_range)
    return exponent.starts_with('-') ? -1 : 1;
  return leading + power;
}

/// Reads numbers one after the other from a host's text as a text stream reads them: the text is taken in ASCII,
/// with "*" for every other character, and each number may follow ASCII white space and ends where the text stops
/// being one. A read that finds no number gives 0, and so does every read after it. A number beyond the type's range
/// gives the type's largest or smallest value, and ends the reading too; a real too near 0 for a double gives 0.
class NumberReader {
 public:
  explicit NumberReader(std::u16string_view text) : m_text(WideToAscii(text)), m_rest(m_text) {}

  int32_t NextInt() {
    if (m_failed) return 0;
    const std::string_view number = Take(&NumberReader::IntegerLength);
    const std::string_view digits = WithoutPlus(number);
    int32_t value = 0;
    const std::errc error = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec;
    if (error == std::errc::result_out_of_range) {
      return Fail(number.starts_with('-') ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max());
    }
    return error == std::errc() ? value : Fail(0);
  }

  double NextDouble() {
    if (m_failed) return 0.0;
    const std::string_view number = Take(&NumberReader::RealLength);
    const std::string_view digits = WithoutPlus(number);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // What looks like a number but is none as a whole, such as "1e", gives 0 as well.
    if (end != digits.data() + digits.size()) return Fail(0.0);
    if (error == std::errc::result_out_of_range) {
      const double sign = number.starts_with('-') ? -1.0 : 1.0;
      return LeadingPowerOfTen(number) > 0 ? Fail(sign * std::numeric_limits<double>::max()) : sign * 0.0;
    }
    return error == std::errc() ? value : Fail(0.0);
  }

 private:
  /// The number as the conversion reads it, which takes a minus sign but not a plus.
  static std::string_view WithoutPlus(std::string_view number) {
    return number.starts_with('+') ? number.substr(1) : number;
  }

  /// An optional sign and decimal digits.
  size_t IntegerLength() const {
    const size_t sign = !m_rest.empty() && IsSign(m_rest.front()) ? 1 : 0;
    return std::min(m_rest.find_first_not_of(c_digits, sign), m_rest.size());
  }

  /// An optional sign, digits with at most one decimal point, and after some digit an "e" with an optional sign and
  /// the digits of the exponent.
  size_t RealLength() const {
    size_t length = !m_rest.empty() && IsSign(m_rest.front()) ? 1 : 0;
    bool hasDigit = false;
    bool hasPoint = false;
    bool hasExponent = false;
    for (; length < m_rest.size(); ++length) {
      const char character = m_rest[length];
      if (c_digits.find(character) != std::string_view::npos) {
        hasDigit = true;
      } else if (character == '.' && !hasPoint && !hasExponent) {
        hasPoint = true;
      } else if ((character == 'e' || character == 'E') && hasDigit && !hasExponent) {
        hasExponent = true;
        if (length + 1 < m_rest.size() && IsSign(m_rest[length + 1])) ++length;
      } else {
        break;
      }
    }
    return length;
  }

  /// Skips the white space before the number, then takes as much of the text as `length` finds to be the number.
  std::string_view Take(size_t (NumberReader::*length)() const) {
    while (!m_rest.empty() && IsAsciiSpace(m_rest.front())) m_rest.remove_prefix(1);
    const std::string_view number = m_rest.substr(0, (this->*length)());
    m_rest.remove_prefix(number.size());
    return number;
  }

  template <class Number>
  Number Fail(Number value) {
    m_failed = true;
    return value;
  }

  std::string m_text;
  std::string_view m_rest;
  bool m_failed = false;
};

bool ParseFlag(std::string_view text) {
  return text.starts_with('1') || text.starts_with('t') || text.starts_with('T');
}

/// Once a zone cannot be read, every zone after it is left out too.
void SetZonesFromText(LabelPlacementProperties& properties, std::u16string_view text) {
  NumberReader reader(text);
  for (int32_t index = 0; index < c_numZones; ++index) properties.SetZonePreference(index, reader.NextInt());
}

void SetContourWeight(ContourLabelSettings& contour, std::string_view name, std::u16string_view text) {
  for (const ContourWeightName& known : c_contourWeightNames) {
    if (known.name == name) contour.*known.weight = NumberReader(text).NextDouble();
  }
}

}  // namespace

void LabelPlacementProperties::SetNamedPlacementProperty(const char16_t* name, const char16_t* value) {
  if (!name || !value) return;
  const std::string key = WideToAscii(name);
  if (key == "isCJK") {
    SetIsCJK(ParseFlag(WideToAscii(value)));
  } else if (key == "labelWeight") {
    SetLabelWeight(NumberReader(value).NextInt());
  } else if (key == "neverDelete") {
    SetNeverDelete(ParseFlag(WideToAscii(value)));
  } else if (key == "prefZones") {
    SetZonesFromText(*this, value);
  } else if (LineLabelPlacementProperties* line = AsLine(); line && line->contour) {
    SetContourWeight(*line->contour, key, value);
  }
}

}  // namespace pondra
