/*
 * Works out where each visible character of the placed labels stands on the map. Typeset keeps one
 * Typeface for each layer and hands each label to a LabelSetter, which lays lines out from a
 * two-point baseline or follows paths with a pair of points for each character. Both ways end in
 * Add, which drops blanks, joins surrogate pairs and records the glyph with its ink corners. Frame
 * converts between map coordinates and distances along and above a text.
 */
#include "output/typesetter.h"

#include <cmath>
#include <map>
#include <numbers>

namespace pondra::host {
namespace {

double Direction(ZtPoint from, ZtPoint to) { return std::atan2(to.y - from.y, to.x - from.x); }

bool IsSecondOfPair(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// How much of a line lies before the point on which it is aligned.
double ShareBeforeAnchor(LabelJustification justification) { return static_cast<int>(justification) / 2.0; }

// Lays out one label and is then spent, as Set moves the result out. It refers to its arguments,
// which must outlive it.
class LabelSetter {
 public:
  LabelSetter(const Label& label, const TextSettings& settings, const Typeface& typeface, double point)
      : m_label(label),
        m_settings(settings),
        m_typeface(typeface),
        m_point(point),
        m_set{&label, label.size * point, {}} {}

  // A baseline without exactly two points leaves the label without glyphs.
  SetLabel Set() && {
    if (m_label.kind != LabelGeometryKind::Baseline) {
      SetAlongPaths();
    } else if (!m_label.paths.empty() && m_label.paths[0].size() == 2) {
      SetLines(m_label.paths[0][0], m_label.paths[0][1]);
    }
    return std::move(m_set);
  }

 private:
  /// The length of an em along the text.
  double Stretch() const { return m_set.em * m_label.characterWidth / 100.0; }

  /// The engine gives the last line's baseline; the others stand above it, aligned on the same anchor.
  void SetLines(ZtPoint start, ZtPoint end) {
    const Frame last{start, Direction(start, end)};
    const double share = ShareBeforeAnchor(m_label.justification);
    const double anchor = share * last.Locate(end).x;
    const double pitch =
        (m_typeface.Ascent() + m_typeface.Descent() + m_typeface.LineGap()) * m_set.em + m_label.leading * m_point;

    const auto lines = Split(m_label.text, c_lineBreak);
    // Split gives at least one line, so the subtraction cannot wrap. Three lines with a pitch of
    // 10 stand at 20, 10 and 0.
    double above = pitch * static_cast<double>(lines.size() - 1);
    for (const std::u16string_view line : lines) {
      const std::vector<double> starts = CharacterStarts(line);
      for (size_t i = 0; i < line.size(); ++i) {
        Add(line[i], {last.At(anchor - share * starts.back() + starts[i], above), last.radians});
      }
      above -= pitch;
    }
  }

  /// Where each character of a line starts, and last where the line ends.
  std::vector<double> CharacterStarts(std::u16string_view line) const {
    std::vector<double> starts{0.0};
    for (size_t i = 0; i < line.size(); ++i) {
      double advance = m_typeface.Measure(line[i]).advance;
      // The last character gets no spacing, which would count as width and shift an aligned line.
      if (i + 1 < line.size()) {
        advance += m_typeface.AverageWidth() * m_label.characterSpacing / 100.0;
        // A word spacing of 100 adds nothing, and one of 150 adds half an average width.
        if (line[i] == u' ') advance += m_typeface.AverageWidth() * (m_label.wordSpacing / 100.0 - 1.0);
        if (m_settings.kerning) advance += m_typeface.Kerning(line[i], line[i + 1]);
      }
      starts.push_back(starts.back() + advance * Stretch());
    }
    return starts;
  }

  /// The paths hold two points for each character; the gaps between words have none.
  void SetAlongPaths() {
    std::u16string characters = m_label.text;
    // These characters have no points in the paths. Left in, they would take the pairs of the
    // characters after them and shift the rest.
    std::erase_if(characters, [&](char16_t c) {
      return c == u'\r' || c == u'\n' || (c == u' ' && m_label.kind == LabelGeometryKind::WordPaths);
    });

    size_t next = 0;
    double radians = 0.0;
    for (const Points& path : m_label.paths) {
      for (size_t i = 0; i + 1 < path.size() && next < characters.size(); i += 2) {
        // Equal points have no direction, so the previous one holds.
        if (path[i] != path[i + 1]) radians = Direction(path[i], path[i + 1]);
        const char16_t character = characters[next++];
        // A mark without width repeats its letter's points, and is drawn from that letter's end.
        Add(character, {m_typeface.Measure(character).advance > 0.0 ? path[i] : path[i + 1], radians});
      }
    }
  }

  void Add(char16_t character, Frame frame) {
    // Both halves of a pair must be drawn as one string, so the second joins the glyph of the
    // first.
    if (IsSecondOfPair(character) && !m_set.glyphs.empty()) {
      m_set.glyphs.back().character += character;
      return;
    }
    const auto [advance, ink] = m_typeface.Measure(character);
    if (character <= u' ' || ink.xmin == ink.xmax) return;

    if (m_label.vertical) frame = TurnedUpright(frame, advance * Stretch());
    const ZtEnvelope box{ink.xmin * Stretch(), ink.ymin * m_set.em, ink.xmax * Stretch(), ink.ymax * m_set.em};
    m_set.glyphs.push_back({{character}, frame, frame.CornersOf(box)});
  }

  /// Turns a character of a text that runs downward about the middle of its cell.
  Frame TurnedUpright(const Frame& frame, double advance) const {
    // The height midway between ascent and descent: 0.35 em for 0.9 and 0.2. The frame moves to
    // the cell's centre, turns a quarter counter-clockwise and steps back, so a text that runs at
    // -90 degrees gets characters at 0.
    const double middle = (m_typeface.Ascent() - m_typeface.Descent()) / 2.0 * m_set.em;
    const Frame turned{frame.At(advance / 2.0, middle), frame.radians + std::numbers::pi / 2.0};
    return {turned.At(-advance / 2.0, -middle), turned.radians};
  }

  const Label& m_label;
  const TextSettings& m_settings;
  const Typeface& m_typeface;
  double m_point;
  SetLabel m_set;
};

}  // namespace

ZtPoint Frame::At(double along, double above) const {
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  return {origin.x + along * cos - above * sin, origin.y + along * sin + above * cos};
}

// Undoes At: takes the origin off, then turns by the opposite angle.
ZtPoint Frame::Locate(ZtPoint point) const { return Frame{{}, -radians}.At(point.x - origin.x, point.y - origin.y); }

Corners Frame::CornersOf(const ZtEnvelope& box) const {
  return {At(box.xmin, box.ymin), At(box.xmax, box.ymin), At(box.xmax, box.ymax), At(box.xmin, box.ymax)};
}

std::vector<SetLabel> Typeset(const Scene& scene, const std::vector<Label>& labels) {
  std::map<int32_t, Typeface> typefaces;
  std::vector<SetLabel> set;
  for (const Label& label : labels) {
    const LabelSettings& settings = scene.layers.at(label.layer).label.value();
    // Built in place, and only at a layer's first label, since a Typeface cannot be copied.
    const Typeface& typeface = typefaces.try_emplace(label.layer, settings.text).first->second;
    set.push_back(LabelSetter(label, settings.text, typeface, MetresPerPoint(scene.view, settings)).Set());
  }
  return set;
}

}  // namespace pondra::host
