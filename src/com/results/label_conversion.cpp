/*
 * Turns one of the engine's results into the values from which the host draws it. The text form is
 * decided first, since geometry, text, leading and justification all depend on it. `Conversion`
 * then fills a `PlacedLabelValues` step by step, leaving out whatever needs coordinates when the
 * label has none. The text and symbol come by way of the `LabelTextRecord` whose address the label
 * carries in a user value, so a label must be converted while the state still holds that record.
 */
#include "com/results/label_conversion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/host_calls.h"
#include "com/overposter_state.h"
#include "com/results/formatted_breaks.h"
#include "geometry/angle.h"
#include "model/api/labels.h"
#include "model/api/placement_properties.h"

namespace pondra {
namespace {

using PondraEngine::PlacedLabel;
using PondraEngine::TextRange;

/// A baseline that rises by less is made exactly horizontal.
constexpr double c_levelDegrees = 0.001;

/// A smaller reduction, or change of leading in points, would not be seen.
constexpr double c_leastReduction = 0.99;
constexpr double c_leastLeadingChange = 0.1;

/// How the host is to draw a text.
enum class TextForm { Straight, ByCharacter, Stacked };

// Placement codes have a meaning only together with the placement type, so the type is tested
// before the number is cast to one of the two enums. Other types are never curved.
bool HasCurvedPlacement(const PondraEngine::LabelPlacementProperties& properties) {
  if (properties.GetPlacementType() == PondraEngine::PlacementType::Line) {
    using enum PondraEngine::LinePlacementCode;
    const auto code = static_cast<PondraEngine::LinePlacementCode>(properties.GetPlacementCode());
    return code == Curved || code == CurvedShifted || code == CurvedBeside;
  }
  if (properties.GetPlacementType() == PondraEngine::PlacementType::Area) {
    using enum PondraEngine::AreaPlacementCode;
    const auto code = static_cast<PondraEngine::AreaPlacementCode>(properties.GetPlacementCode());
    return code == Curved || code == CurvedOrOutside || code == CurvedOnly || code == Boundary;
  }
  return false;
}

// A curved placement is set by character even if it has one word. So are several lines that are
// straight or belong to a street label, and a single straight line of several words if it is a
// street label or needs no justification. The rest is `Straight` when straight, `Stacked` when
// justified and otherwise `ByCharacter`.
TextForm PlacedLabelGeometryKind(const PlacedLabel& label) {
  const bool severalLines = label.GetLineCount() > 1;
  const bool severalWords = label.GetLineCount() == 1 && label.GetPartCount() > 1;
  const bool unevenLines = severalLines && (label.IsStraight() || label.IsStreetLabel());
  const bool unevenWords = severalWords && label.IsStraight() && (label.IsStreetLabel() || !label.NeedsJustification());

  if (HasCurvedPlacement(*label.GetPlacementProperties()) || unevenLines || unevenWords) return TextForm::ByCharacter;
  // Straight labels of several lines have been dealt with above, so `Straight` means at most one
  // line.
  if (label.IsStraight()) return TextForm::Straight;
  return label.IsJustified() ? TextForm::Stacked : TextForm::ByCharacter;
}

/// The share of its class's size at which a label is set.
double FontReductionRatio(const PlacedLabel& label) {
  if (!label.GetOwnFont()) return 1.0;
  // A size of 8 against 10 gives 0.8. A ratio of 0.995 is too slight to count and gives 1, as do
  // an enlarged font and a ratio that is not a number.
  const double ratio = label.GetOwnFont()->GetSize() / label.GetClassFont()->GetSize();
  return ratio > 0.0 && ratio <= c_leastReduction ? ratio : 1.0;
}

// Gives a start and an end for each character, and `last` is included: the range 3 to 5 gives six
// points. An empty range gives none.
std::vector<ZtPoint> CharacterBaselines(const PlacedLabel& label, TextRange range) {
  std::vector<ZtPoint> points;
  for (int i = range.first; i <= range.last; ++i) {
    const auto [start, end] = label.GetCharacterBaseline(i);
    points.insert(points.end(), {start, end});
  }
  return points;
}

std::vector<ZtPoint> LastBaseline(const PlacedLabel& label) {
  const TextRange line = label.GetLine(label.GetLineCount() - 1);
  if (line.last < line.first) return {};
  const ZtPoint start = label.GetCharacterBaselineStart(line.first);
  ZtPoint end = label.GetCharacterBaselineEnd(line.last);
  // Rising 0.001 over a length of 100 is about 0.0006 degrees, so the end takes the start's
  // height.
  if (std::abs(std::atan2(end.y - start.y, end.x - start.x)) * c_degreesPerRadian < c_levelDegrees) end.y = start.y;
  return {start, end};
}

class Conversion {
 public:
  // The form is fixed here, before `MakeWordPaths` can reorder the label's words.
  Conversion(const OverposterState& state, PlacedLabel& label, const LabelTextRecord& record)
      : m_state(state),
        m_label(label),
        m_record(record),
        m_symbol(Query<HostFormattedTextSymbol>(record.textSymbol)),
        m_form(PlacedLabelGeometryKind(label)) {}

  // Moves the values out, so a `Conversion` serves for one call only.
  PlacedLabelValues Convert() && {
    const bool laidOut = IsLaidOut();
    // Must come before `ConvertText`: in a right-to-left run it reorders the words that the plain
    // text is then read from. The other way round, a first conversion could give another text than
    // a second.
    if (laidOut) ConvertGeometry();
    ConvertText();
    m_values.m_textSymbol = m_record.textSymbol;
    m_values.m_featureId = m_record.featureId;
    m_values.m_resultFlag = m_label.GetResultStatus() == PondraEngine::ResultStatus::Unplaced ? 1 : 0;
    m_values.m_labelClassIndex = m_record.classIndex;
    // The engine's reduction is applied to the size of the host's symbol, so the result stays in
    // the host's unit: 0.8 of a 10 point symbol is 8.
    m_values.m_fontSize = FontReductionRatio(m_label) * Ask(m_record.textSymbol, &HostTextSymbol::GetSize);
    m_values.m_charWidthPercent = LabelFont().GetWidthFactor() * 100.0;
    // The average gaps are measured on the placed characters. Without a layout both spacing
    // percentages keep their starting value of 0.
    if (laidOut) ConvertSpacing();
    m_values.m_leading = Ask(m_symbol, &HostFormattedTextSymbol::GetLeading) + LeadingChange();
    // The cast hands the engine's number straight to the host, so the two justification enums must
    // keep matching values.
    m_values.m_justification = m_form == TextForm::ByCharacter
                                   ? LabelJustification::Left
                                   : static_cast<LabelJustification>(m_label.GetJustification());
    ConvertAnchor(laidOut);
    if (laidOut) ConvertBounds();
    m_values.m_verticalText = ToVariantBool(m_label.IsReadingDownward());
    return std::move(m_values);
  }

 private:
  /// False for a label that never had a position, such as one left unplaced for want of a usable method: its
  /// characters have no coordinates to give.
  bool IsLaidOut() const {
    const auto [xmin, ymin, xmax, ymax] = m_label.GetBoundingBox();
    if (!std::isfinite(xmin) || !std::isfinite(ymin) || !std::isfinite(xmax) || !std::isfinite(ymax)) return false;
    // A finite box is not enough, because the paths are built from the baselines of the single
    // characters.
    for (int i = 0, count = m_label.GetCharacterCount(); i < count; ++i) {
      const auto [start, end] = m_label.GetCharacterBaseline(i);
      if (!IsFinite(start) || !IsFinite(end)) return false;
    }
    return true;
  }

  // Geometry and text both ask this, so that a label given as one path for each word also has its
  // text joined word by word.
  bool GoesWordByWord() const { return m_form == TextForm::ByCharacter && m_label.GetPartCount() > 1; }

  ComPtr<HostGeometry> Referenced(ComPtr<HostGeometry> geometry) const {
    if (geometry && m_state.m_spatialReference) geometry->SetSpatialReference(m_state.m_spatialReference.Get());
    return geometry;
  }

  ComPtr<HostGeometry> MakeGeometry(const GUID& clsid, std::span<const ZtPoint> points) const {
    return Referenced(CreateHostGeometry(clsid, points));
  }

  // After `ReverseWordOrder` the parts are read from the back, which undoes the reversal for the
  // paths: with three words the first path comes from part 2 and the last from part 0. `PlainText`
  // reads the same parts forwards.
  ComPtr<HostGeometry> MakeWordPaths() {
    const bool reversed = m_state.language.rightToLeft;
    if (reversed) m_label.ReverseWordOrder();

    const ComPtr<HostGeometry> geometry = MakeGeometry(c_clsidHostLine, {});
    const auto paths = Query<HostGeometryCollection>(geometry);
    for (int i = 0, words = m_label.GetPartCount(); paths && i < words; ++i) {
      const TextRange word = m_label.GetPart(reversed ? words - 1 - i : i);
      if (const auto path = MakeGeometry(c_clsidHostLinePart, CharacterBaselines(m_label, word)))
        paths->AppendPart(path.Get());
    }
    return geometry;
  }

  void ConvertGeometry() {
    if (GoesWordByWord()) {
      m_values.m_geometry = MakeWordPaths();
      m_values.m_geometryKind = LabelGeometryKind::WordPaths;
    } else if (m_form != TextForm::ByCharacter || m_label.GetCharacterCount() == 1) {
      // A stacked text is given by its last line alone: for three lines, the two end points of the
      // third. The kind stays `Baseline`.
      m_values.m_geometry = MakeGeometry(c_clsidHostLine, LastBaseline(m_label));
    } else if (m_label.GetPartCount() == 1 && m_label.GetCharacterCount() > 1) {
      // A single word set by character, with two points for each character in one path. A text set
      // by character that has no characters fits none of the three cases and keeps a null
      // geometry.
      m_values.m_geometry = MakeGeometry(c_clsidHostLine, CharacterBaselines(m_label, m_label.GetLine(0)));
      m_values.m_geometryKind = LabelGeometryKind::CharacterPath;
    }
  }

  std::u16string PlainText() const {
    const bool byWord = GoesWordByWord();
    const std::u16string_view separator = byWord ? u" " : m_form == TextForm::Stacked ? u"\r\n" : u"";
    std::u16string text;
    for (int i = 0, count = byWord ? m_label.GetPartCount() : m_label.GetLineCount(); i < count; ++i) {
      const auto [first, last] = byWord ? m_label.GetPart(i) : m_label.GetLine(i);
      // An empty line ends the text, while an empty word is passed over and the words after it are
      // still added.
      if (last < first && !byWord) break;
      for (int character = first; character <= last; ++character) text += m_label.GetCharacter(character);
      if (i + 1 < count) text += separator;
    }
    std::ranges::replace(text, u'\x01', u' ');
    return text;
  }

  void ConvertText() {
    // A formatted text starts from the record's tagged text, because the label's own characters
    // would lack the tags. The record itself is not changed.
    m_values.m_text = m_label.GetFormatted()
                          ? InsertLineBreaks(m_record.text, m_label.GetLineBreaks(), m_label.HasCharacterMetrics())
                          : PlainText();
    std::ranges::replace(m_values.m_text, u'\t', u' ');
  }

  /// The font in which the label is set.
  const PondraEngine::Font& LabelFont() const {
    return *(m_label.GetOwnFont() ? m_label.GetOwnFont() : m_label.GetFont());
  }

  void ConvertSpacing() {
    const PondraEngine::Font& font = LabelFont();
    const double unit = font.DefaultWordSpacing() * font.GetWidthFactor();
    const double letterGap = m_label.GetAverageLetterGap();
    // What a word gap has beyond the space itself and the letter gap on either side of it. With a
    // word gap of 5, a letter gap of 0.5 and a space of 3 the excess is 1; for a unit of 2 that
    // gives 1 / 2 + 1, or 150 percent, and the letter gap gives 25 percent.
    const double wordExcess = m_label.GetAverageWordGap() - 2.0 * letterGap - font.GetSpaceWidth();

    // A unit too small to divide by, as for a font squeezed to almost no width, gives the plain spacing.
    const auto percentOf = [unit](double ratio, double plain) {
      const double percent = ratio * 100.0;
      return unit == 0.0 || !std::isfinite(percent) ? plain : percent;
    };
    // Words set much closer than normal would give a negative percentage: an excess of -3 with a
    // unit of 2 is -50, which becomes 0.
    m_values.m_wordSpacingPercent = std::max(0.0, percentOf(wordExcess / unit + 1.0, 100.0));
    if (m_label.GetPlacementProperties()->GetStretchCharSpacing() || m_label.GetCharacterSpacing() > 0.0) {
      m_values.m_charSpacingPercent = percentOf(letterGap / unit, 100.0);
    }
  }

  /// By how many points the engine has moved the lines of a stacked text apart, beyond what its reduction explains.
  double LeadingChange() const {
    if (m_label.GetFormatted() || m_form != TextForm::Stacked || !m_label.GetOwnFont()) return 0.0;
    // A class line height of 12 at a reduction of 0.8 explains 9.6. If the label's own font has
    // 10.6, the remaining 1 map unit is converted to points and reported.
    const double expected = m_label.GetClassFont()->GetLineHeight() * FontReductionRatio(m_label);
    const double change =
        MapToPoints(m_state.m_displayTransformation.Get(), m_label.GetOwnFont()->GetLineHeight() - expected);
    // Line heights near the limit of a double, as for a huge text on a map of tiny units, give no usable change.
    return std::isfinite(change) && std::abs(change) > c_leastLeadingChange ? change : 0.0;
  }

  /// A label without coordinates has no leader either, since a leader runs from the label's box; nor has a leader
  /// whose end is not a number, as one aimed at a feature whose coordinates are not.
  void ConvertAnchor(bool laidOut) {
    if (!Query<HostBackgroundLeader>(AskObject(m_symbol, &HostFormattedTextSymbol::GetBackground))) return;
    const std::vector<ZtPoint> leader = laidOut ? m_label.GetLeaderLine() : std::vector<ZtPoint>{};
    const bool hasEnd = !leader.empty() && std::isfinite(leader.back().x) && std::isfinite(leader.back().y);
    // A symbol with a leader always asks for a point, here an empty one if the leader has no
    // usable end. For symbols without a leader `m_anchorPoint` stays null.
    m_values.m_anchorPoint = hasEnd ? CreateHostPoint(leader.back()) : CreateObject<HostPoint>(c_clsidHostPoint);
    Referenced(Query<HostGeometry>(m_values.m_anchorPoint));
  }

  void ConvertBounds() {
    const auto [xmin, ymin, xmax, ymax] = m_label.GetBoundingBox();
    // The ring runs clockwise from the lower left corner and repeats that corner as its fifth
    // point to close itself.
    const ZtPoint ring[] = {{xmin, ymin}, {xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}};
    m_values.m_boundingPolygon = Query<HostPolygon>(MakeGeometry(c_clsidHostPolygon, ring));
  }

  const OverposterState& m_state;
  PlacedLabel& m_label;
  const LabelTextRecord& m_record;
  ComPtr<HostFormattedTextSymbol> m_symbol;
  TextForm m_form;
  PlacedLabelValues m_values;
};

}  // namespace

PlacedLabelValues ConvertPlacedLabel(const OverposterState& state, PlacedLabel& label) {
  // The user value holds the record's address as a number, and 0 means that there is no record.
  const auto* record = reinterpret_cast<const LabelTextRecord*>(label.GetUserValue(LabelTextRecord::c_recordSlot));
  return record ? Conversion(state, label, *record).Convert() : PlacedLabelValues{};
}

}  // namespace pondra
