/*
 * Writes a map as SVG by appending elements to one text stream. MapAsSvg draws layers, then
 * labels, then debug marks, and since SVG paints in document order, later ones cover earlier ones.
 * The drawing methods pass map coordinates and lengths in metres down to a few helpers for paths,
 * circles and paint, and these turn them into points on the page as they write. Groups carry
 * shared paint, which the shapes inside them inherit.
 */
#include "output/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <sstream>

#include "pondra/utf.h"

namespace pondra::host {
namespace {

// Makes text fit for content and for double-quoted attributes: a special character becomes a
// numeric reference (38 for an ampersand), and control characters, line breaks included, are
// dropped.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&' || c == '<' || c == '>' || c == '"') {
      escaped += "&#" + std::to_string(c) + ';';
    } else if (static_cast<unsigned char>(c) >= ' ') {
      // Bytes from 0x80 up pass too, which the cast ensures where char is signed, so UTF-8 stays
      // whole.
      escaped += c;
    }
  }
  return escaped;
}

// Red is in the low byte: 0x0000FF gives #ff0000.
std::string Hex(Rgb color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
  return text;
}

/// The box around a label's characters, in the frame of the first.
ZtEnvelope InkBox(const SetLabel& set) {
  const Frame& frame = set.glyphs.front().frame;
  ZtEnvelope box;
  for (const SetGlyph& glyph : set.glyphs) {
    for (const ZtPoint corner : glyph.ink) {
      const auto [x, y] = frame.Locate(corner);
      box = {std::min(box.xmin, x), std::min(box.ymin, y), std::max(box.xmax, x), std::max(box.ymax, y)};
    }
  }
  return box;
}

/// Takes map coordinates and lengths, and writes points on paper, y downwards.
class SvgWriter {
 public:
  explicit SvgWriter(const Scene& scene)
      : m_scene(scene),
        m_paperPoint(MetresPerPoint(scene.view.scale)),
        m_symbolPoint(MetresPerPoint(scene.view.referenceScale)) {
    m_out << std::fixed;
    m_out.precision(2);
    // The extent's lower right corner, taken to paper, is the page's width and height.
    const ZtPoint size = OnPaper({scene.view.extent.xmax, scene.view.extent.ymin});
    m_out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size.x << "pt\" height=\"" << size.y
          << "pt\" viewBox=\"0 0 " << size.x << ' ' << size.y
          << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
          << "<title>" << Escaped(scene.title) << "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  }

  std::string Finish() { return m_out.str() + "</svg>\n"; }

  void DrawLayer(const Layer& layer) {
    const SymbolSettings& symbol = layer.symbol;
    if (layer.kind == HostFeatureType::Point) return DrawMarkers(layer);
    if (layer.kind == HostFeatureType::Area) return DrawShapes(layer, symbol.fill, {symbol.color, symbol.size});

    // A casing is a wider line under the main one: a size of 5 and a casing of 1 give lines of 7
    // and then 5, which leaves 1 on each side. Each pass covers the whole layer, so no casing cuts
    // across another line of the layer. Without a casing, this pass draws the line itself.
    DrawShapes(layer, std::nullopt, {symbol.color, symbol.size + 2.0 * symbol.casing});
    if (symbol.casing > 0.0) DrawShapes(layer, std::nullopt, {symbol.fill.value_or(c_white), symbol.size});
  }

  void DrawLabel(const SetLabel& set) {
    if (set.glyphs.empty()) return;
    const LabelSettings& settings = *m_scene.layers[set.label->layer].label;
    const TextSettings& text = settings.text;
    const double point = MetresPerPoint(m_scene.view, settings);
    if (text.background) DrawBackground(set, *text.background, point);
    // A stroke is centred on the outline, so twice the halo's width leaves one halo outside. The
    // text goes on top of it afterwards.
    if (text.halo > 0.0) DrawGlyphs(set, text, Paint(c_white, c_white, 2.0 * text.halo * point));
    DrawGlyphs(set, text, Paint(text.color, c_black, 0.0));
  }

  void DrawMark(const DebugMark& mark) {
    const double size = mark.pen.size * m_symbolPoint;
    const ZtPoint at = mark.points.front();
    if (mark.kind == DebugMark::Kind::Line)
      return DrawPath(mark.points, false, Paint(std::nullopt, mark.pen.color, size));
    if (mark.kind == DebugMark::Kind::Point) return DrawCircle(at, size, Paint(mark.pen.color, c_black, 0.0));
    m_out << "<text x=\"" << OnPaper(at).x << "\" y=\"" << OnPaper(at).y << "\" text-anchor=\"middle\" font-size=\""
          << size / m_paperPoint << '"' << Paint(mark.pen.color, c_black, 0.0) << '>' << Escaped(ToUtf8(mark.text))
          << "</text>\n";
  }

 private:
  // Measures from the extent's upper left corner and turns y over, since map y grows upwards.
  ZtPoint OnPaper(ZtPoint point) const {
    return {(point.x - m_scene.view.extent.xmin) / m_paperPoint, (m_scene.view.extent.ymax - point.y) / m_paperPoint};
  }

  /// The attributes for a fill and an outline; no outline for a width of 0.
  std::string Paint(std::optional<Rgb> fill, Rgb stroke, double width) const {
    std::string paint = " fill=\"" + (fill ? Hex(*fill) : "none") + '"';
    // to_string writes six decimals, not the stream's two, so a thin line keeps its width.
    if (width > 0.0)
      paint += " stroke=\"" + Hex(stroke) + "\" stroke-width=\"" + std::to_string(width / m_paperPoint) + '"';
    return paint;
  }

  // Only the first point gets an M, and SVG takes the pairs after it as lines: two points give
  // M0.00 0.00 5.00 0.00. The address test needs the loop variable to be a reference.
  void WritePoints(std::span<const ZtPoint> points, bool closed) {
    for (const ZtPoint& point : points)
      m_out << (&point == points.data() ? 'M' : ' ') << OnPaper(point).x << ' ' << OnPaper(point).y;
    if (closed && !points.empty()) m_out << 'Z';
  }

  void DrawPath(std::span<const ZtPoint> points, bool closed, const std::string& paint) {
    m_out << "<path d=\"";
    WritePoints(points, closed);
    m_out << '"' << paint << "/>\n";
  }

  void DrawCircle(ZtPoint centre, double diameter, const std::string& paint) {
    m_out << "<circle cx=\"" << OnPaper(centre).x << "\" cy=\"" << OnPaper(centre).y << "\" r=\""
          << diameter / 2.0 / m_paperPoint << '"' << paint << "/>\n";
  }

  // Each feature is one path with all its rings: under the even-odd rule an inner ring then cuts a
  // hole, which it would not as a path of its own.
  void DrawShapes(const Layer& layer, std::optional<Rgb> fill, Pen pen) {
    m_out << "<g fill-rule=\"evenodd\"" << Paint(fill, pen.color, pen.size * m_symbolPoint) << ">\n";
    for (const SceneFeature& feature : layer.features) {
      m_out << "<path d=\"";
      for (const Points& path : feature.shape.paths) WritePoints(path, false);
      for (const Rings& rings : feature.shape.polygons) {
        for (const Points& ring : rings) WritePoints(ring, true);
      }
      m_out << "\"/>\n";
    }
    m_out << "</g>\n";
  }

  void DrawMarkers(const Layer& layer) {
    const SymbolSettings& symbol = layer.symbol;
    // The paint stands on the group, and the markers are drawn with empty paint so that they
    // inherit it.
    m_out << "<g" << Paint(symbol.fill.value_or(symbol.color), symbol.color, 2.0 * symbol.casing * m_symbolPoint)
          << ">\n";
    for (const SceneFeature& feature : layer.features) {
      // A point feature holds its points in its first path, which must exist.
      for (const ZtPoint point : feature.shape.paths.front()) DrawMarker(symbol, point);
    }
    m_out << "</g>\n";
  }

  /// A diamond and a diagonal cross are a square and a cross, turned.
  void DrawMarker(const SymbolSettings& symbol, ZtPoint centre) {
    using enum HostMarkerStyle;
    const double half = symbol.size * m_symbolPoint / 2.0;
    const double turn = symbol.shape == Diamond || symbol.shape == DiagonalCross ? 45.0 : 0.0;
    const Frame frame{centre, (symbol.angle + turn) * std::numbers::pi / 180.0};
    const auto drawBox = [&](double x, double y) { DrawPath(frame.CornersOf({-x, -y, x, y}), true, ""); };

    if (symbol.shape == Circle) return DrawCircle(centre, 2.0 * half, "");
    if (symbol.shape == Square) return drawBox(half, half);
    // A square's corners lie farther out than its sides by the root of 2. Dividing by that puts
    // the diamond's tips at half the size: a size of 10 gives a half side of 3.54 and tips at 5.
    if (symbol.shape == Diamond) return drawBox(half / std::numbers::sqrt2, half / std::numbers::sqrt2);
    // Whatever is left is a cross of two bars, each a fifth as thick as it is long.
    drawBox(half, half / 5.0);
    drawBox(half / 5.0, half);
  }

  void DrawBackground(const SetLabel& set, const BackgroundSettings& background, double point) {
    const Frame& frame = set.glyphs.front().frame;
    const Margins& margins = background.margins;
    const ZtEnvelope ink = InkBox(set);
    const ZtEnvelope box{ink.xmin - margins.left * point, ink.ymin - margins.bottom * point,
                         ink.xmax + margins.right * point, ink.ymax + margins.top * point};

    if (const std::optional<ZtPoint>& end = set.label->leaderEnd) {
      const auto [x, y] = frame.Locate(*end);
      // Clamping the end gives the nearest point of the box: with x from 0 to 10 and y from 0 to
      // 3, an end at (15, 1) starts the leader at (10, 1). It has to be done in the label's frame,
      // where the box is not turned.
      const Points leader{frame.At(std::clamp(x, box.xmin, box.xmax), std::clamp(y, box.ymin, box.ymax)), *end};
      DrawPath(leader, false, Paint(std::nullopt, background.color, background.leaderWidth * point));
    }

    const std::string paint = Paint(background.fill, background.color, background.outline * point);
    if (background.kind == BackgroundKind::Marker) {
      // Centred on the ink and not on the box, so that uneven margins do not shift the marker.
      DrawCircle(frame.At((ink.xmin + ink.xmax) / 2.0, (ink.ymin + ink.ymax) / 2.0), background.markerSize * point,
                 paint);
    } else if (background.kind != BackgroundKind::Leader) {
      DrawPath(frame.CornersOf(box), true, paint);
    }
  }

  void DrawGlyphs(const SetLabel& set, const TextSettings& text, const std::string& paint) {
    m_out << "<g font-family=\"" << Escaped(ToUtf8(text.font)) << "\" font-size=\"" << set.em / m_paperPoint << '"'
          << (text.bold ? " font-weight=\"bold\"" : "") << (text.italic ? " font-style=\"italic\"" : "") << paint
          << '>';
    for (const SetGlyph& glyph : set.glyphs) {
      const auto [x, y] = OnPaper(glyph.frame.origin);
      m_out << "<text transform=\"translate(" << x << ' ' << y << ')';
      // SVG applies the last transform first, so a character is stretched along its own baseline,
      // then turned, then moved. The angle changes sign because y runs downwards on paper.
      if (glyph.frame.radians != 0.0) m_out << " rotate(" << -glyph.frame.radians * 180.0 / std::numbers::pi << ')';
      if (set.label->characterWidth != 100.0) m_out << " scale(" << set.label->characterWidth / 100.0 << " 1)";
      m_out << "\">" << Escaped(ToUtf8(glyph.character)) << "</text>";
    }
    m_out << "</g>\n";
  }

  const Scene& m_scene;
  double m_paperPoint;   ///< Metres for a point on the page.
  double m_symbolPoint;  ///< Metres for a point of a symbol's size.
  std::ostringstream m_out;
};

}  // namespace

std::string MapAsSvg(const Scene& scene, const std::vector<SetLabel>& labels, const std::vector<DebugMark>& marks) {
  SvgWriter writer(scene);
  for (const Layer& layer : scene.layers) writer.DrawLayer(layer);
  for (const SetLabel& label : labels) writer.DrawLabel(label);
  for (const DebugMark& mark : marks) writer.DrawMark(mark);
  return writer.Finish();
}

}  // namespace pondra::host
