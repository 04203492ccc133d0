/*
 * Turns a record's text into a raw label. The text is cleaned and put in its case, and then takes
 * one of two paths: a plain single line only has its end separators guarded, while a formatted or
 * multi-line text has its lines measured by the host. Formatted text is then measured character by
 * character as well, and the measures go into the label's metrics. The steps share the working
 * text and the formatted flag, which change on the way, so their order matters. The record, its
 * symbol and its label class are changed too.
 */
#include "com/input/text/label_text.h"

#include <algorithm>
#include <cmath>

#include "com/host_calls.h"
#include "com/input/text/cleaning.h"
#include "com/input/text/complex_scripts.h"
#include "com/safe_array.h"
#include "model/api/labels.h"
#include "support/text16.h"

namespace pondra {
namespace {

using PondraEngine::MeasuredText;

/// Stands between a separator and the end of its text, so that the text is never broken there.
constexpr char16_t c_guard = u'\x03';

constexpr double c_normalWidthPercent = 100.0;

// Small capitals are converted to upper case like capitals; a case not named here leaves the text
// as it is.
std::u16string ApplyCaseConversion(std::u16string_view text, HostTextCase textCase) {
  if (textCase == HostTextCase::Lower) return ToLowerCase(text);
  const bool upper = textCase == HostTextCase::Upper || textCase == HostTextCase::SmallCapitals;
  return upper ? ToUpperCase(text) : std::u16string(text);
}

/// A host's measures, three to an item. One that is not finite is 0.
template <typename Item>
std::vector<Item> ReadTriples(const Variant& measures) {
  const SafeArray<double> values(measures.Get());
  const auto at = [&](size_t i) { return std::isfinite(values[i]) ? values[i] : 0.0; };
  std::vector<Item> items;
  // An incomplete triple at the end is dropped: 7 values give 2 items.
  for (size_t i = 0; i + 2 < values.Size(); i += 3) items.push_back({at(i), at(i + 1), at(i + 2)});
  return items;
}

/// The preparation of one text.
class TextPreparation {
 public:
  TextPreparation(OverposterState& state, LabelTextRecord& record, PondraEngine::LabelClass& labelClass)
      : m_state(state),
        m_record(record),
        m_class(labelClass),
        m_properties(*labelClass.GetPlacementProperties()),
        m_transformation(state.m_displayTransformation.Get()),
        m_style(Query<HostFormattedTextSymbol>(record.textSymbol)),
        m_measurement(Query<HostTextMeasurement>(record.textSymbol)),
        m_text(NormaliseLabelText(record.hostText)),
        m_formatted(HasEndTag(record.hostText)),
        m_multiLine(HasLineBreaks(m_text)),
        m_referenceLine(m_formatted && m_multiLine ? FindBaselineTag(m_text) : 0) {}

  PondraEngine::RawLabel* MakeLabel(bool keepEndSeparators, double angle) {
    if (m_text.empty()) return nullptr;
    // The record first gets the clean text in its own case. Later steps replace it for Thai text
    // that the host lays out and for text of several lines.
    m_record.text = m_text;
    ApplyStyle();
    if (m_formatted || m_multiLine) {
      PrepareLines();
    } else if (!GuardSeparators(keepEndSeparators)) {
      return nullptr;
    }
    // `LetHostLayOut` uses the measurement interface without a check, so this test has to come
    // before it.
    if (m_formatted && !m_measurement) return nullptr;

    const std::u16string shown = m_formatted ? LetHostLayOut() : m_text;
    // The host may show nothing of a text that was not empty. A lone blank or a lone line mark
    // counts as nothing too.
    if (shown.empty() || shown == u" " || (m_multiLine && shown.size() == 1 && shown[0] == c_lineMark)) return nullptr;
    if (m_multiLine) m_record.text = OnOneLine();

    PondraEngine::RawLabel* const label = m_state.m_engine->CreateRawLabel(shown, m_record.featureId);
    // The label holds the record's address, not a copy, so the record must stay in place for as
    // long as that value is used.
    label->SetUserValue(reinterpret_cast<std::intptr_t>(&m_record), LabelTextRecord::c_recordSlot);
    label->SetFormatted(m_formatted);
    label->SetMultiLine(m_multiLine);
    label->SetLabelMetrics(m_formatted ? CreateMetrics(shown) : nullptr);
    label->SetReferenceLine(m_referenceLine);
    label->SetAngle(std::isfinite(angle) ? angle : 0.0);
    label->SetLabelClass(&m_class);
    return label;
  }

 private:
  void ApplyStyle() {
    // At this point the flag still means that the text has tags. Those texts are skipped because
    // the conversion would change the letters inside the tags too.
    if (!m_formatted) m_text = ApplyCaseConversion(m_text, Ask(m_style, &HostFormattedTextSymbol::GetCase));
    // The flag belongs to the state and is not cleared here: once one text has a combining mark,
    // the texts prepared after it with the same state are formatted as well.
    m_state.m_complexScript = m_state.m_complexScript || HasCombiningMarks(m_text);
    m_formatted = m_formatted || m_state.m_complexScript || Ask(m_style, &HostFormattedTextSymbol::GetOwnLayout) != 0;
  }

  /// False when the text is nothing but one separator.
  bool GuardSeparators(bool keepEndSeparators) {
    if (!keepEndSeparators) m_text = std::u16string(TrimSeparators(m_properties, m_text));
    const auto isSeparator = [&](char16_t c) {
      return m_properties.GetSeparatorType(c) != PondraEngine::SeparatorType::None;
    };
    if (m_text.empty() || (m_text.size() == 1 && isSeparator(m_text[0]))) return false;

    // With end separators kept, "-12-" gets a guard on both sides. With them trimmed it is "12"
    // and gets none. Blanks are not trimmed as separators, so a guard can still be needed then.
    if (isSeparator(m_text.front())) m_text.insert(0, 1, c_guard);
    if (isSeparator(m_text.back())) m_text.push_back(c_guard);
    return true;
  }

  /// Whether the host's text holds a word, in either case, from index `from` on.
  bool Mentions(std::u16string_view lowerCaseWord, size_t from = 0) const {
    return ToLowerCase(m_record.hostText).find(lowerCaseWord, from) != std::u16string::npos;
  }

  // The measuring calls take no text and work on what the symbol holds, so this must come before
  // each of them. The symbol keeps the last text it was given.
  void ShowHost(std::u16string_view text) const { m_record.textSymbol->SetText(BString(text).Get()); }

  /// Has the host measure the lines, and turns the line breaks into marks.
  void PrepareLines() {
    const SeparatorCounts separators = CountCharClasses(m_text, m_properties);
    if (Mentions(u"<bse>") && separators.optional + separators.forced > 0)
      m_properties.GetStackingProperties()->Reset();

    ShowHost(separators.forced > 0 ? BreakAtSeparatorChars(m_text, m_properties) : m_text);
    const SymbolContext context(Query<HostSymbolDrawing>(m_record.textSymbol), m_transformation);
    Variant measures;
    // A text of several lines without formatting gets this far even when the host cannot measure;
    // its list of lines is then empty.
    if (m_measurement) m_measurement->MeasureLines(context.Get(), m_transformation, measures.Put());
    m_measured.lines = ReadTriples<MeasuredText::Line>(measures);

    if (!m_multiLine) return;
    // Line breaks are two characters up to here and one mark from here on: "A", CR, LF, "B"
    // becomes three characters. The host was given the text with real breaks above.
    m_text = JoinLines(m_text, c_lineMark);
    if (!m_properties.HasStackingProperties())
      m_properties.SetStackingProperties(m_state.m_engine->CreateStackingProperties());
  }

  std::u16string OnOneLine() const {
    std::u16string line = m_text;
    std::ranges::replace(line, c_lineMark, u' ');
    return line;
  }

  /// Has the host measure the characters, and returns the text as it shows it.
  std::u16string LetHostLayOut() {
    const SymbolContext context(Query<HostSymbolDrawing>(m_record.textSymbol), m_transformation);
    // The split adds characters, so it has to be done before the host measures them.
    if (m_state.language.language == PrimaryLanguage::Thai) DecomposeThaiVowels(context.Get());

    BString shown;
    Variant measures;
    const auto measure = [&](std::u16string_view text) {
      ShowHost(text);
      m_measurement->MeasureCharacters(context.Get(), m_transformation, shown.Put(), measures.Put());
    };
    // The characters are measured with a blank for each line mark, which keeps one character for
    // one. A multi-line text is then measured again with its marks, only to get the text as shown;
    // the measures of that second call are not read.
    measure(OnOneLine());
    m_measured.characters = ReadTriples<MeasuredText::Character>(measures);
    if (m_multiLine) measure(m_text);

    ForbidChangesToMeasuredText();
    return std::u16string(shown.View());
  }

  void DecomposeThaiVowels(HDC context) {
    DecomposeThaiSaraAm(
        [&](char16_t character) {
          GLYPHMETRICS glyph;
          return GetGlyphOutlineW(context, character, &glyph) ? std::optional(glyph.gmCellIncX) : std::nullopt;
        },
        m_text);
    m_record.text = m_text;
  }

  /// The host's measures fit neither an abbreviated text, nor a shrunk one whose tags fix its sizes.
  void ForbidChangesToMeasuredText() {
    // These settings belong to the class, so they also hold for its other labels.
    m_properties.SetAbbreviation(PondraEngine::AbbreviationMode::None);
    const bool fixesSizes =
        (Mentions(u"<fnt") && Mentions(u"size", 1)) || (Mentions(u"<lin") && Mentions(u"leading", 1));
    if (!fixesSizes) return;
    m_properties.SetMinReductionFactor(0.0);
    m_properties.SetReductionStep(0.0);
    m_properties.SetCompressionLimit(c_normalWidthPercent);
    m_properties.SetCompressionStep(0.0);
  }

  // Completes the measures that `PrepareLines` and `LetHostLayOut` have collected, so it must run
  // after both. The run marks are made from the shown text, as they are matched to its characters
  // by index.
  PondraEngine::LabelMetrics* CreateMetrics(std::u16string_view shown) {
    m_measured.size = MapToPoints(m_transformation, m_class.GetFont()->GetSize());
    m_measured.widthPercent = Ask(m_style, &HostFormattedTextSymbol::GetCharacterWidth, c_normalWidthPercent);
    m_measured.hasClusters = m_state.m_complexScript;
    if (m_state.m_complexScript && m_state.language.rightToLeft) m_measured.runMarks = ReorderRightToLeft(shown);
    return m_state.m_engine->CreateLabelMetrics(m_measured);
  }

  OverposterState& m_state;
  LabelTextRecord& m_record;
  PondraEngine::LabelClass& m_class;
  PondraEngine::LabelPlacementProperties& m_properties;
  IHostTransformation* m_transformation;
  ComPtr<HostFormattedTextSymbol> m_style;
  ComPtr<HostTextMeasurement> m_measurement;

  // The constructor relies on this order of declaration: the multi-line flag is worked out from
  // the text, and the reference line from the text and both flags.
  std::u16string m_text;
  bool m_formatted;
  bool m_multiLine;
  int32_t m_referenceLine;
  MeasuredText m_measured;
};

/// A house number such as "-12-" keeps its dashes.
bool KeepsEndSeparators(HostPlacementProperties* properties) {
  return Ask(properties, &HostPlacementProperties::GetFeatureType) == HostFeatureType::Line &&
         Ask(Query<HostPlacementPropertiesExtension>(properties), &HostPlacementPropertiesExtension::GetLineKind) ==
             HostLineKind::Directed;
}

}  // namespace

PondraEngine::RawLabel* SetupLabelText(OverposterState& state, LabelTextRecord& record,
                                       HostPlacementProperties* hostProperties, double angle) {
  // The index may lie outside the list, and an entry in it may be null. Both end in the same null
  // class and so in no label.
  const bool isKnown = record.classIndex >= 0 && record.classIndex < std::ssize(state.m_engineLabelClasses);
  PondraEngine::LabelClass* const labelClass = isKnown ? state.m_engineLabelClasses[record.classIndex] : nullptr;
  if (!labelClass || !record.textSymbol) return nullptr;
  return TextPreparation(state, record, *labelClass).MakeLabel(KeepsEndSeparators(hostProperties), angle);
}

}  // namespace pondra
