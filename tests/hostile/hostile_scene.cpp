/*
 * Draws a scene full of awkward values from a seed, drives the labelling module with it and
 * reports the first fault seen. MakeHostileScene fixes the data and the mischief; RunHostileScene
 * then creates the overposter and has RunOnce set it up, place the labels and read them back
 * through ReadLabels, which checks the values and folds them into a digest. A failed call is
 * counted but is not itself a fault. Chance comes from Dice alone, so the order and number of
 * draws decide what a seed means: one draw added or moved changes what follows it.
 */
#include "hostile_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

#include "module.h"
#include "objects/display.h"
#include "objects/geometry.h"
#include "objects/host_object.h"
#include "objects/label_class.h"
#include "objects/run_options.h"
#include "objects/symbols.h"

namespace pondra::host::hostile {
namespace {

constexpr double c_nan = std::numeric_limits<double>::quiet_NaN();
constexpr double c_infinity = std::numeric_limits<double>::infinity();
// LongPath also divides the map's size by this, so more points mean finer steps and not a longer
// reach.
constexpr int32_t c_longLinePoints = 20000;
// The number of features that a pile puts in the first layer; an ordinary layer has at most 24.
constexpr int32_t c_pileSize = 500;

// Geometry ------------------------------------------------------------------------------------------------------------

/// A coordinate of the map's usual size, now and then one that no map should have.
double Coordinate(Dice& dice, double size) {
  // 5e-324 is the smallest double above zero; dividing 1 by it overflows to infinity.
  if (dice.OneIn(60)) return dice.Pick<double>({c_nan, c_infinity, -c_infinity, 1e300, -1e300, 1e18, 5e-324});
  // Goes a tenth of the size beyond either edge, from -100 to 1100 for a size of 1000, so features
  // also straddle the border.
  return dice.Between(-0.1 * size, 1.1 * size);
}

// Braces evaluate from left to right, so x is drawn before y. Plain function arguments would leave
// that order to the compiler, and a seed could then give different scenes.
ZtPoint SomePoint(Dice& dice, double size) { return {Coordinate(dice, size), Coordinate(dice, size)}; }

/// Open paths of every awkward sort: a single point, repeated points, collinear runs, zigzags that cross themselves.
Points SomePath(Dice& dice, double size) {
  Points points;
  // Drawn before the sort of path is known, so even the empty path takes the draws for a start.
  const ZtPoint start = SomePoint(dice, size);
  // Six of the eight outcomes have a case of their own. The other two both go to the random walk,
  // which is therefore twice as common.
  switch (dice.Below(8)) {
    case 0:
      break;  // empty
    case 1:
      points = {start};
      break;
    case 2:
      points.assign(2 + dice.Below(5), start);
      break;   // all on one spot
    case 3: {  // collinear, doubling back on itself
      const double step = dice.Between(-0.1, 0.1) * size;
      // Each third point jumps to the other side of the start: the offsets run 0, 1, -2, 3, 4, -5
      // steps. The bound is drawn again at each test, so taking the draw out of the loop would
      // shift all later values of the seed.
      for (int i = 0; i < 3 + dice.Below(10); ++i) points.push_back({start.x + step * (i % 3 == 2 ? -i : i), start.y});
      break;
    }
    case 4: {  // a tight zigzag that crosses itself
      // The two remainders together repeat after six points, so a longer zigzag goes over its own
      // corners again exactly.
      for (int i = 0; i < 4 + dice.Below(30); ++i)
        points.push_back({start.x + (i % 2) * size * 0.05, start.y + (i % 3) * size * 0.03});
      break;
    }
    case 5: {  // a closed loop
      const double radius = dice.Between(0.001, 0.3) * size;
      const int count = 3 + dice.Below(40);
      // Runs up to count itself, so the last point returns to the first, apart from the rounding
      // of the sine and cosine of a full turn.
      for (int i = 0; i <= count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        points.push_back({start.x + radius * std::cos(angle), start.y + radius * std::sin(angle)});
      }
      break;
    }
    default: {  // a random walk with repeated points now and then
      ZtPoint at = start;
      for (int i = 0; i < 2 + dice.Below(40); ++i) {
        points.push_back(at);
        if (dice.OneIn(5)) points.push_back(at);
        at.x += dice.Between(-0.1, 0.1) * size;
        at.y += dice.Between(-0.1, 0.1) * size;
        // The walk goes on from the odd value. Once x is NaN it stays NaN through the later steps,
        // unless this draw replaces it again.
        if (dice.OneIn(80)) at.x = Coordinate(dice, size);
      }
    }
  }
  return points;
}

Points LongPath(Dice& dice, double size) {
  Points points;
  ZtPoint at = SomePoint(dice, size);
  // On average x gains 0.4 of a step at each point, so the line reaches about 0.04 to 1.2 times
  // the size across, while y wanders around its start.
  const double step = size / c_longLinePoints * dice.Between(0.1, 3.0);
  for (int i = 0; i < c_longLinePoints; ++i) {
    points.push_back(at);
    at.x += step * dice.Between(-0.2, 1.0);
    at.y += step * dice.Between(-1.0, 1.0);
  }
  return points;
}

Points SomeRing(Dice& dice, double size) {
  Points ring;
  const ZtPoint centre = SomePoint(dice, size);
  // With a radius of zero the bow tie, the flat ring and the star shrink to one repeated point.
  const double radius = dice.OneIn(10) ? 0.0 : dice.Between(0.0005, 0.4) * size;
  switch (dice.Below(6)) {
    case 0:
      // Any path serves as a ring here, even an empty one or a single point.
      ring = SomePath(dice, size);
      break;
    case 1:  // a bow tie
      ring = {{centre.x - radius, centre.y - radius},
              {centre.x + radius, centre.y + radius},
              {centre.x + radius, centre.y - radius},
              {centre.x - radius, centre.y + radius},
              {centre.x - radius, centre.y - radius}};
      break;
    case 2:  // flat
      // Three points on one line and back to the first, so the ring encloses no area.
      ring = {centre, {centre.x + radius, centre.y}, {centre.x + 2 * radius, centre.y}, centre};
      break;
    default: {  // a star, clockwise or not, sometimes left open
      const int count = 3 + dice.Below(30);
      const double sense = dice.OneIn(2) ? 1.0 : -1.0;
      for (int i = 0; i < count; ++i) {
        const double angle = sense * 2 * std::numbers::pi * i / count;
        // Points with an odd index are pulled in to between 0.2 and 1 times the radius, which
        // makes the spikes.
        const double reach = radius * (i % 2 ? dice.Between(0.2, 1.0) : 1.0);
        ring.push_back({centre.x + reach * std::cos(angle), centre.y + reach * std::sin(angle)});
      }
      // There are at least three points, so there is a first one to repeat.
      if (!dice.OneIn(5)) ring.push_back(ring.front());
    }
  }
  return ring;
}

Shape SomeShape(Dice& dice, HostFeatureType kind, double size, bool longLine) {
  Shape shape;
  // Now and then a geometry of another kind than the class expects.
  const int type = dice.OneIn(20) ? dice.Below(5) : static_cast<int>(kind) + 1 + (kind != HostFeatureType::Point);
  switch (type) {
    case 1:
      shape.type = HostGeometryType::Point;
      shape.paths = {{SomePoint(dice, size)}};
      break;
    case 2: {
      shape.type = HostGeometryType::Multipoint;
      // The path is added before its points, so an empty multipoint has one empty path and not
      // none.
      shape.paths.emplace_back();
      for (int i = 0; i < dice.Below(6); ++i) shape.paths.back().push_back(SomePoint(dice, size));
      break;
    }
    case 3: {
      shape.type = HostGeometryType::Polyline;
      // The flag counts for polylines alone; a feature that drew another type ignores it.
      if (longLine) {
        shape.paths.push_back(LongPath(dice, size));
        break;
      }
      for (int i = 0; i < 1 + dice.Below(3); ++i) shape.paths.push_back(SomePath(dice, size));
      break;
    }
    case 4: {
      shape.type = HostGeometryType::Polygon;
      for (int piece = 0; piece < 1 + dice.Below(3); ++piece) {
        // The rings are drawn independently of each other, so a hole may lie outside the first
        // ring, cross it or cover it.
        Rings rings{SomeRing(dice, size)};
        for (int hole = 0; hole < dice.Below(3); ++hole) rings.push_back(SomeRing(dice, size));
        shape.polygons.push_back(std::move(rings));
      }
      break;
    }
    default:
      shape.type = HostGeometryType::None;
  }
  return shape;
}

// Texts ---------------------------------------------------------------------------------------------------------------

std::u16string SomeText(Dice& dice, HostLineKind lineKind) {
  // Static, so the list is built once. Words are picked by position, so adding or moving one
  // changes the texts of existing seeds.
  static const std::vector<std::u16string> c_words = {
      u"Oslo",
      u"Saint Peter",
      u"Rio Grande do Sul",
      u"X",
      u"North-West Passage",
      u"Mount  Pleasant",
      u"a-b-c-d-e",
      u"\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD",        // right to left
      u"\u0627\u0644\u0642\u0627\u0647\u0631\u0629 Cairo",  // mixed directions
      u"\U0001D400\U0001D401 \U0001F600",                   // surrogate pairs
      u"lone \xD800 high",
      u"lone \xDC00 low",
      u"\xDFFF\xD800",  // broken pairs
      u"\u0301\u0301 marks",
      u"\u200B\u200D\uFEFF",
      u"tab\there\nnew line",
      u"\u3000\u3000",
      u"<BOL>Bold</BOL>",
      u"<FNT name='DejaVu Serif' size='40'>Big</FNT>",
      u"<ITA><BOL>nested</ITA></BOL>",
      u"<BOL>open",
      u"</FNT>",
      u"<",
      u"<CLR red='999' green='-4'>x</CLR>",
      u"<FNT size='1e308'>y</FNT>",
      u"<FNT size='nan'>z</FNT>",
      u"&amp;&lt;&#0;&#xD800;&#99999999;",
      u"<UND>under</UND><SUP>2</SUP>",
      u"<_>",
      u"123",
      u"-45.5",
      u"1e400",
      u"nan",
      u"0x10",
      u"  ",
      u"",
  };
  // Three in four texts of a contour layer are settled here. Of these, two in three are a digit
  // followed by two zeros, from 000 to 900, and the others are words of the list, most of which do
  // not read as a height.
  if (lineKind == HostLineKind::Contour && !dice.OneIn(4))
    return dice.OneIn(3) ? c_words[dice.Below(static_cast<int32_t>(c_words.size()))]
                         : std::u16string(u"") + static_cast<char16_t>(u'0' + dice.Below(10)) + u"00";
  switch (dice.Below(12)) {
    case 0:
      return u"";
    case 1:
      return std::u16string(1 + dice.Below(20), u' ');
    case 2: {  // very long
      std::u16string text;
      const auto& word = dice.Pick(c_words);
      // The text stops with the word that reaches the length of 300 to 1499 units, so it can run
      // over a little. If the empty word was picked, the spaces that three passes in four add
      // still bring the loop to its end.
      const size_t length = 300 + dice.Below(1200);
      while (text.size() < length) text += word + (dice.OneIn(4) ? u"" : u" ");
      return text;
    }
    case 3: {  // random code units, control characters and all
      std::u16string text;
      // Sixteen random bits can make any code unit, so halves of surrogate pairs turn up without
      // their partners.
      for (int i = 0; i < 1 + dice.Below(30); ++i) text += static_cast<char16_t>(dice.Next() & 0xFFFF);
      return text;
    }
    case 4:
      return dice.Pick(c_words) + u" " + dice.Pick(c_words) + u" " + dice.Pick(c_words);
    default:
      return dice.Pick(c_words);
  }
}

// Settings ------------------------------------------------------------------------------------------------------------

/// A code of the enumeration `Code`, whose codes run from 0 to `count` - 1; now and then one outside.
template <typename Code>
Code SomeCode(Dice& dice, int32_t count) {
  // The first value past the end is count itself, so a limit that is off by one is tried as well
  // as wild values.
  if (dice.OneIn(40))
    return static_cast<Code>(dice.Pick<int32_t>({-1, count, 99, std::numeric_limits<int32_t>::min()}));
  return static_cast<Code>(dice.Below(count));
}

/// A size in points: mostly ordinary, sometimes zero, negative, tiny, huge or not finite.
double SomeSize(Dice& dice, double usual) {
  if (dice.OneIn(15)) return dice.Pick<double>({0.0, -usual, 1e-9, 1e6, 1e300, c_nan, c_infinity, -c_infinity, 5e-324});
  // For a usual size of 8 that is 2.4 up to 24.
  return usual * dice.Between(0.3, 3.0);
}

// The upper limit is included: 0 to 5 chooses among six values. The extreme values ignore both
// limits.
int32_t SomeInteger(Dice& dice, int32_t low, int32_t high) {
  if (dice.OneIn(30))
    return dice.Pick<int32_t>(
        {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max(), 1 << 20});
  return low + dice.Below(high - low + 1);
}

Distance SomeDistance(Dice& dice, double usual) { return {SomeSize(dice, usual), SomeCode<HostDistanceUnit>(dice, 5)}; }

// Each of these draws one group of a label's settings. They draw in a fixed order, so that a seed gives one scene.
void DrawText(Dice& dice, TextSettings& text) {
  // A setting drawn behind an if keeps the default of its struct when the draw says no, so the
  // module meets set and unset ones in many combinations.
  if (dice.OneIn(10)) text.font = dice.Pick<std::u16string>({u"", u"No Such Face", u"DejaVu Serif", u"\xD800"});
  text.size = SomeSize(dice, 8.0);
  text.bold = dice.OneIn(3);
  text.italic = dice.OneIn(4);
  text.textCase = SomeCode<HostTextCase>(dice, 4);
  if (dice.OneIn(4)) text.characterSpacing = SomeSize(dice, 10.0);
  if (dice.OneIn(4)) text.characterWidth = SomeSize(dice, 100.0);
  if (dice.OneIn(4)) text.wordSpacing = SomeSize(dice, 100.0);
  if (dice.OneIn(4)) text.leading = SomeSize(dice, 2.0);
  text.kerning = !dice.OneIn(3);
  text.vertical = dice.OneIn(12);
  text.ownLayout = dice.OneIn(6);
  if (dice.OneIn(4)) text.halo = SomeSize(dice, 1.0);
  if (dice.OneIn(4)) {
    BackgroundSettings background;
    // Stays within its four codes, unlike the leader style below, which can fall outside its
    // enumeration.
    background.kind = static_cast<BackgroundKind>(dice.Below(4));
    background.outline = SomeSize(dice, 0.5);
    background.margins = {SomeSize(dice, 2), SomeSize(dice, 2), SomeSize(dice, 2), SomeSize(dice, 2)};
    background.markerSize = SomeSize(dice, 12);
    background.sideGap = SomeSize(dice, 1);
    background.leaderWidth = SomeSize(dice, 0.5);
    background.leaderThreshold = SomeSize(dice, 5);
    background.leaderStyle = SomeCode<HostLeaderStyle>(dice, 8);
    background.leaderFromNearest = dice.OneIn(2);
    text.background = background;
  }
}

void DrawPlacing(Dice& dice, LabelSettings& label) {
  label.priority = SomeInteger(dice, 0, 5);
  label.followsReferenceScale = !dice.OneIn(4);
  // Each distance draws a unit of its own, so one label can mix units, and an ordinary size can
  // come with a unit that does not exist.
  if (dice.OneIn(3)) label.offset = SomeDistance(dice, 3.0);
  if (dice.OneIn(6)) label.maxOffsetPercent = SomeSize(dice, 100.0);
  label.offsetFromGeometry = dice.OneIn(4);
  label.buffer = SomeInteger(dice, 0, 100);
  label.strictBuffer = dice.OneIn(4);
  label.neverRemove = dice.OneIn(5);
  label.inBackground = dice.OneIn(6);
  if (dice.OneIn(4)) label.duplicates = SomeDistance(dice, 50.0);
  if (dice.OneIn(4)) label.minFeatureSize = SomeDistance(dice, 5.0);
  label.minFeatureSizeIsArea = dice.OneIn(3);
  if (dice.OneIn(8)) label.graticule = SomeCode<HostGraticuleAlignment>(dice, 4);
  if (dice.OneIn(3)) label.repeat = SomeDistance(dice, 100.0);
  if (dice.OneIn(5)) label.spreadCharacters = SomeSize(dice, 50.0);
  if (dice.OneIn(5)) label.spreadWords = SomeSize(dice, 50.0);
}

void DrawPoint(Dice& dice, PointSettings& point) {
  point.method = SomeCode<HostPointMethod>(dice, 10);
  point.mayShift = dice.OneIn(3);
  if (dice.OneIn(4)) {
    // Filled completely before it is assigned, so the ranks are either all given or left unset.
    std::array<int32_t, 8> ranks{};
    for (int32_t& rank : ranks) rank = SomeInteger(dice, 0, 9);
    point.ranks = ranks;
  }
  if (dice.OneIn(4))
    point.rotation = RotationSettings{SomeCode<HostRotatedText>(dice, 3), SomeInteger(dice, -360, 720),
                                      SomeCode<HostAngleSense>(dice, 2), dice.OneIn(2)};
}

void DrawLine(Dice& dice, LineSettings& line) {
  line.method = SomeCode<HostLineMethod>(dice, 8);
  line.kind = SomeCode<HostLineKind>(dice, 5);
  line.side = SomeCode<HostLineSide>(dice, 5);
  if (dice.OneIn(3))
    line.position = LinePositionSettings{SomeCode<HostLinePlace>(dice, 5), SomeCode<HostLabelAnchor>(dice, 3),
                                         SomeDistance(dice, 10.0), SomeSize(dice, 5.0), dice.OneIn(2)};
  line.keepDirection = dice.OneIn(4);
  if (dice.OneIn(5)) line.secondOffset = std::array<double, 2>{SomeSize(dice, 3.0), SomeSize(dice, 6.0)};
  if (dice.OneIn(3)) line.clearance = SomeSize(dice, 2.0);
  if (dice.OneIn(3)) line.minClearance = SomeSize(dice, 1.0);
  line.crossStreet = dice.OneIn(4);
  line.reduceLeading = dice.OneIn(4);
  line.rearrangeLines = dice.OneIn(4);
  line.ladders = dice.OneIn(3);
  line.contourAlignment = SomeCode<HostContourAlignment>(dice, 2);
  line.contourMaxAngle = SomeInteger(dice, 0, 180);
}

void DrawArea(Dice& dice, AreaSettings& area) {
  area.method = SomeCode<HostAreaMethod>(dice, 6);
  // With a count of 1, SomeCode gives code 0 apart from its strays, so this branch is what makes
  // about a quarter of the labels use River.
  area.kind = dice.OneIn(4) ? HostAreaKind::River : SomeCode<HostAreaKind>(dice, 1);
  area.anchor = SomeCode<HostAreaAnchor>(dice, 4);
  area.mayGoOutside = dice.OneIn(3);
  area.horizontalFirst = dice.OneIn(3);
  area.avoidInnerAreas = dice.OneIn(3);
  area.freeOverrun = dice.OneIn(3);
  if (dice.OneIn(4)) {
    std::array<int32_t, 9> ranks{};
    for (int32_t& rank : ranks) rank = SomeInteger(dice, 0, 9);
    area.fixedRanks = ranks;
  }
  // These ranks already have values and are overwritten in place, whereas the fixed ranks above
  // are set as a whole or not at all.
  if (dice.OneIn(4))
    for (int32_t& rank : area.outsideRanks) rank = SomeInteger(dice, 0, 9);
}

void DrawFitting(Dice& dice, FittingSettings& fitting) {
  // Each place draws on its own, so one code may come twice and another be left out.
  if (dice.OneIn(3))
    for (int32_t& step : fitting.order) step = SomeInteger(dice, 0, 5);
  if (dice.OneIn(2)) {
    StackSettings stack;
    stack.justification = SomeCode<HostStackJustification>(dice, 5);
    stack.maxLines = SomeInteger(dice, 0, 6);
    // Drawn without regard to the maximum on the next line, so the minimum can be the larger of
    // the two, for example 10 against 0.
    stack.minCharacters = SomeInteger(dice, 0, 10);
    stack.maxCharacters = SomeInteger(dice, 0, 40);
    if (dice.OneIn(3))
      stack.separators = {{.text = dice.Pick<std::u16string>({u"", u" ", u",", u"--", u"\xD800"}),
                           .visible = dice.OneIn(2),
                           .forced = dice.OneIn(2),
                           .after = dice.OneIn(2)}};
    fitting.stack = stack;
  }
  if (dice.OneIn(3)) fitting.overrun = SomeDistance(dice, 20.0);
  if (dice.OneIn(3)) fitting.minSize = SomeSize(dice, 4.0);
  if (dice.OneIn(3)) fitting.sizeStep = SomeSize(dice, 0.5);
  if (dice.OneIn(3)) fitting.minWidth = SomeSize(dice, 70.0);
  if (dice.OneIn(3)) fitting.widthStep = SomeSize(dice, 5.0);
  if (dice.OneIn(3)) fitting.dictionary = dice.Pick<std::u16string>({u"roads", u"missing", u""});
  fitting.dropLetters = dice.OneIn(4);
}

LabelSettings SomeLabel(Dice& dice, HostFeatureType kind) {
  LabelSettings label;
  // All groups are drawn for each kind of layer, so a point layer also carries line and area
  // settings. Changing the order of these calls would give each seed another scene.
  DrawText(dice, label.text);
  DrawPlacing(dice, label);
  DrawPoint(dice, label.point);
  DrawLine(dice, label.line);
  DrawArea(dice, label.area);
  DrawFitting(dice, label.fitting);
  if (dice.OneIn(6)) label.named = {{u"", u""}, {u"no such property", u"\xD800"}};
  (void)kind;
  return label;
}

RunSettings SomeRun(Dice& dice) {
  RunSettings run;
  run.quality =
      dice.OneIn(10) ? static_cast<HostQuality>(dice.Pick<int32_t>({0, 2, 4, -7})) : SomeCode<HostQuality>(dice, 4);
  // Code 0 is kept in one of five cases; in the others the run goes on as Fast.
  if (run.quality == HostQuality{0} && !dice.OneIn(5)) run.quality = HostQuality::Fast;
  run.crossBorder = dice.OneIn(3);
  run.joinLines = !dice.OneIn(3);
  run.junctions = SomeCode<HostJunctionRule>(dice, 2);
  run.largestPieceOnly = !dice.OneIn(3);
  if (dice.OneIn(3)) run.uprightTolerance = SomeSize(dice, 10.0);
  run.keepRotation = dice.OneIn(4);
  if (dice.OneIn(2)) {
    // DrawFitting asks for a dictionary called roads or missing, or for one with an empty name, so
    // its reference may or may not find this one.
    Dictionary dictionary{dice.OneIn(5) ? u"" : u"roads", {}};
    for (int i = 0; i < dice.Below(6); ++i)
      dictionary.entries.push_back({SomeText(dice, HostLineKind::Ordinary), SomeText(dice, HostLineKind::Ordinary),
                                    SomeCode<HostEntryType>(dice, 3)});
    // These two entries fit words that SomeText uses, such as Saint Peter and North-West Passage,
    // so that abbreviating has something to work on. The random entries before them seldom match.
    dictionary.entries.push_back({u"Saint", u"St", HostEntryType::AnyWord});
    dictionary.entries.push_back({u"Passage", u"Pass.", HostEntryType::LastWord});
    run.dictionaries.push_back(std::move(dictionary));
  }
  return run;
}

View SomeView(Dice& dice, double size) {
  View view;
  view.extent = {0.0, 0.0, size, size * dice.Between(0.3, 2.0)};
  // Five of the thirty outcomes replace the extent. The rest keep the one above, whose height is
  // 0.3 to 2 times its width.
  switch (dice.Below(30)) {
    case 0:
      view.extent = {size, size, size, size};
      break;  // empty
    case 1:
      view.extent = {size, 0.0, 0.0, size};
      break;  // inverted
    case 2:
      view.extent = {c_nan, 0.0, size, c_infinity};
      break;
    case 3:
      view.extent = {-1e300, -1e300, 1e300, 1e300};
      break;
    case 4:
      view.extent = {0.0, 0.0, 1e-12, 1e-12};
      break;
    default:
      break;
  }
  // Mostly a scale at which labels of a few points fit the map a few hundred times over.
  const double usual = size / 300.0 / MetresPerPoint(1.0) * 10.0;
  view.scale =
      dice.OneIn(15) ? dice.Pick<double>({0.0, -1.0, c_nan, c_infinity, 1e-12, 1e300}) : usual * dice.Between(0.2, 5.0);
  // A third take over the scale itself, even a NaN. Of the others one in fifteen is unusable and
  // the rest get the usual scale, from which an ordinary scale differs by a factor of 0.2 to 5.
  view.referenceScale = dice.OneIn(3) ? view.scale : dice.OneIn(15) ? dice.Pick<double>({0.0, -5.0, c_nan}) : usual;
  if (dice.OneIn(4))
    view.rotation = dice.OneIn(10) ? dice.Pick<double>({c_nan, 1e300, -720.0}) : dice.Between(-180, 180);
  return view;
}

// Running -------------------------------------------------------------------------------------------------------------

/// Forwards to the map's transformation, and fails every call after the first `answers`.
class FailingTransformation : public HostObject<IHostTransformation, HostTransformationDetails> {
 public:
  FailingTransformation(ComPtr<IHostTransformation> inner, int32_t answers)
      : m_inner(std::move(inner)), m_answers(answers) {}

  HRESULT GetMapUnits(orvoUnits* out) override { return Go() ? m_inner->GetMapUnits(out) : E_FAIL; }
  HRESULT GetMapScale(double* out) override { return Go() ? m_inner->GetMapScale(out) : E_FAIL; }
  HRESULT GetReferenceScale(double* out) override { return Go() ? m_inner->GetReferenceScale(out) : E_FAIL; }
  HRESULT SetReferenceScale(double scale) override { return Go() ? m_inner->SetReferenceScale(scale) : E_FAIL; }
  HRESULT GetRotation(double* out) override { return Go() ? m_inner->GetRotation(out) : E_FAIL; }
  HRESULT SetRotation(double degrees) override { return Go() ? m_inner->SetRotation(degrees) : E_FAIL; }
  HRESULT PointsToMapUnits(double points, double* out) override {
    return Go() ? m_inner->PointsToMapUnits(points, out) : E_FAIL;
  }
  HRESULT MapUnitsToPoints(double units, double* out) override {
    return Go() ? m_inner->MapUnitsToPoints(units, out) : E_FAIL;
  }
  // This method belongs to a second interface of the inner object, which has to be queried for.
  // Go() stands first in the test, so the call uses up one answer even if that interface is
  // absent.
  HRESULT GetRotationCentre(HostPoint** out) override {
    const auto details = Query<HostTransformationDetails>(m_inner);
    return Go() && details ? details->GetRotationCentre(out) : E_FAIL;
  }

 private:
  // One count serves all the methods: with 2, the first two calls pass and the third and later
  // ones fail, whichever they are. A refused call leaves its out argument untouched, so a caller
  // that ignores the result goes on with the value it had before.
  bool Go() { return m_answers-- > 0; }

  ComPtr<IHostTransformation> m_inner;
  int32_t m_answers;
};

// Passes each call on to the real display except the one for the transformation, which it wraps
// once, in the constructor. Each request returns that same wrapper, so the answers run down over
// the whole run and asking again does not renew them.
class FailingDisplay : public HostObject<HostDisplay> {
 public:
  FailingDisplay(ComPtr<Display> inner, int32_t answers) : m_inner(std::move(inner)) {
    ComPtr<IHostTransformation> transformation;
    m_inner->GetTransformation(transformation.Put());
    m_transformation = Make<FailingTransformation>(std::move(transformation), answers);
  }

  HRESULT GetTransformation(IHostTransformation** out) override {
    return Give(out, ComPtr<IHostTransformation>(m_transformation.Get()));
  }
  HRESULT GetDeviceContext(HDC* out) override { return m_inner->GetDeviceContext(out); }
  HRESULT SetSymbol(HostSymbolDrawing* symbol) override { return m_inner->SetSymbol(symbol); }
  HRESULT DrawPoint(HostGeometry* point) override { return m_inner->DrawPoint(point); }
  HRESULT DrawPolyline(HostGeometry* line) override { return m_inner->DrawPolyline(line); }
  HRESULT DrawText(HostGeometry* point, BSTR text) override { return m_inner->DrawText(point, text); }

 private:
  ComPtr<Display> m_inner;
  ComPtr<FailingTransformation> m_transformation;
};

/// A geometry that offers nothing beyond its type, which it may not even give.
class BrokenGeometry : public HostObject<HostGeometry> {
 public:
  explicit BrokenGeometry(std::optional<HostGeometryType> type) : m_type(type) {}

  HRESULT GetType(HostGeometryType* out) override { return m_type ? Give(out, *m_type) : E_FAIL; }
  HRESULT IsEmpty(VARIANT_BOOL*) override { return E_FAIL; }
  // Clears the pointer before failing, so that the caller is not left with a stray one to release.
  HRESULT GetEnvelope(HostEnvelope** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  HRESULT SetSpatialReference(IUnknown*) override { return E_FAIL; }
  HRESULT ConvertToSpatialReference(IUnknown*) override { return E_FAIL; }

 private:
  std::optional<HostGeometryType> m_type;
};

// Fails the question whether to go on instead of answering it. RunOnce binds the flag to
// outcome.stopped, so a module that takes the failure for a stop is already on record as stopped.
// The flag is held by reference and has to outlive this object.
class FailingProgress : public HostObject<HostProgress> {
 public:
  /// `asked` is set at the first question whether to go on.
  explicit FailingProgress(bool& asked) : m_asked(asked) {}
  HRESULT GetIndicator(IUnknown** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  HRESULT ShouldContinue(VARIANT_BOOL*) override {
    m_asked = true;
    return E_FAIL;
  }

 private:
  bool& m_asked;
};

// An empty path counts as finite.
bool Finite(const Points& points) {
  for (const ZtPoint& point : points)
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  return true;
}

/// Adds values to a 64-bit FNV-1a hash, byte by byte, so that equal digests mean equal values bit for bit.
class Digest {
 public:
  // Goes on from the value it finds, so digests made one after another over the same variable
  // chain into one hash of both lists and of repeated runs.
  explicit Digest(uint64_t& value) : m_value(value) {}
  void Add(const void* data, size_t size) {
    for (const auto* byte = static_cast<const unsigned char*>(data); size--; ++byte)
      m_value = (m_value ^ *byte) * 0x100000001B3ull;
  }
  template <typename Value>
  void Add(const Value& value) {
    // Takes the bytes as they lie in memory, which suits numbers and enumerations. A type with
    // pointers or padding would make the digest change from run to run.
    Add(&value, sizeof value);
  }
  // For a path this overload is preferred to the template, which would hash the vector's own
  // pointers instead of the points.
  void Add(const Points& path) {
    // The length keeps the division into paths visible: two paths of one point each and one path
    // of two would otherwise add the same bytes.
    Add(path.size());
    for (const ZtPoint& point : path) {
      Add(point.x);
      Add(point.y);
    }
  }

 private:
  uint64_t& m_value;
};

/// Reads every label of a list, says which of its values is not sound, and adds every value to `outcome.digest`.
std::string ReadLabels(IPondraOverposter& overposter, bool placed, int32_t& count, Outcome& outcome) {
  int32_t& failedCalls = outcome.failedCalls;
  Digest digest(outcome.digest);
  // With this, a label that moves from one list to the other changes the digest.
  digest.Add(placed);
  ComPtr<IEnumPondraPlacedLabel> labels;
  const HRESULT listed =
      placed ? overposter.EnumPlacedLabels(labels.Put()) : overposter.EnumUnplacedLabels(labels.Put());
  if (Failed(listed)) {
    ++failedCalls;
    // A refused listing counts as a failed call and not as a fault, unless it gives out a list all
    // the same.
    return labels ? "a failed listing handed out a list" : "";
  }
  if (!labels) return "a listing succeeded without a list";
  // Stays negative when the count cannot be had, which switches off the comparison at the end.
  int32_t expected = -1;
  if (Failed(placed ? overposter.GetPlacedLabelCount(&expected) : overposter.GetUnplacedLabelCount(&expected)))
    ++failedCalls;
  ComPtr<IPondraPlacedLabel> label;
  HRESULT status = S_OK;
  int32_t shown = 0;
  // Any status but S_OK ends the loop. Whether that was the end of the list or a failure is told
  // apart below.
  while ((status = labels->Next(label.Put())) == S_OK) {
    if (!label) return "a label that is null";
    ++shown;
    // The results of these getters are not looked at. Each variable starts from a set value, so a
    // getter that fails without writing adds the same bytes each time.
    double size = 0.0;
    label->GetFontSize(&size);
    int32_t layer = 0;
    int32_t id = 0;
    label->GetLabelClassIndex(&layer);
    label->GetFeatureId(&id);
    LabelGeometryKind kind{};
    label->GetGeometryKind(&kind);
    LabelJustification justification{};
    label->GetJustification(&justification);
    VARIANT_BOOL vertical = VARIANT_FALSE;
    label->IsVerticalText(&vertical);
    digest.Add(layer);
    digest.Add(id);
    digest.Add(size);
    digest.Add(kind);
    digest.Add(justification);
    digest.Add(vertical);
    if (std::getenv("HOSTILE_DESCRIBE")) {
      std::printf("  %s: layer %d, feature %d, size %g\n", placed ? "placed" : "unplaced", layer, id, size);
    }
    if (!std::isfinite(size)) return "a font size that is not finite";
    using Getter = HRESULT (IPondraPlacedLabel::*)(double*);
    // Pointers to members let one loop call, check and name the four getters. Their order here is
    // also the order in which the digest takes them.
    const std::pair<Getter, const char*> spacings[] = {{&IPondraPlacedLabel::GetCharacterWidth, "character width"},
                                                       {&IPondraPlacedLabel::GetCharacterSpacing, "character spacing"},
                                                       {&IPondraPlacedLabel::GetWordSpacing, "word spacing"},
                                                       {&IPondraPlacedLabel::GetLeading, "leading"}};
    for (const auto& [get, name] : spacings) {
      double value = 0.0;
      ((*label).*get)(&value);
      digest.Add(value);
      if (!std::isfinite(value)) return std::string("a ") + name + " that is not finite";
    }
    BString text;
    label->GetText(text.Put());
    const std::u16string_view characters = text.View();
    // The length goes in ahead of the characters, so the text cannot run into the coordinates that
    // follow it.
    digest.Add(characters.size());
    digest.Add(characters.data(), characters.size() * sizeof(char16_t));
    ComPtr<HostGeometry> geometry;
    label->GetGeometry(geometry.Put());
    for (const Points& path : PathsOf(geometry.Get())) {
      digest.Add(path);
      if (!Finite(path)) return "a label coordinate that is not finite";
    }
    ComPtr<HostPoint> anchor;
    label->GetAnchorPoint(anchor.Put());
    // The leader's end is checked where there is an anchor point that can be read; a label without
    // one is no fault.
    if (ZtPoint end; anchor && Succeeded(anchor->GetCoordinates(&end.x, &end.y))) {
      digest.Add(Points{end});
      if (!Finite({end})) return "a leader end that is not finite";
    }
    ComPtr<HostPolygon> bounds;
    label->GetBoundingPolygon(bounds.Put());
    if (bounds)
      for (const Points& path : PathsOf(Query<HostGeometry>(bounds).Get())) {
        digest.Add(path);
        if (!Finite(path)) return "a bounding polygon coordinate that is not finite";
      }
  }
  if (Failed(status)) ++failedCalls;
  // Added and not assigned, since a second run on the same overposter shares the outcome.
  count += shown;
  // Compared just for the placed list, and when the count was given and the listing ran to its
  // end. A listing that broke off would differ for that reason alone.
  if (placed && expected >= 0 && Succeeded(status) && expected != shown)
    return "the count " + std::to_string(expected) + " differs from the " + std::to_string(shown) + " listed";
  return "";
}

/// Calls that an application might make at the wrong moment. Their results don't matter, only that they are safe.
/// `place` makes the place call.
void CallOutOfOrder(IPondraOverposter& overposter, Dice& dice, const std::function<void()>& place) {
  // The results are dropped, so failures here do not add to failedCalls. The place call is the
  // exception: it goes through the caller's function, which counts its failure and watches how
  // soon a stop is obeyed.
  switch (dice.Below(9)) {
    case 0:
      place();
      break;
    case 1: {
      ComPtr<IEnumPondraPlacedLabel> labels;
      overposter.EnumPlacedLabels(labels.Put());
      ComPtr<IPondraPlacedLabel> label;
      if (labels) labels->Next(label.Put());
      break;
    }
    case 2:
      overposter.ClearLabelClasses();
      break;
    case 3: {
      const BString text(u"stray");
      // Index 0 or 1 may name a class that is already there, in which case the stray feature joins
      // the real ones. The others lie outside the four layers that a scene has at most.
      overposter.AddFeature(dice.Pick<int32_t>({-1, 0, 1, 7, 1 << 30}),
                            MakeGeometry({HostGeometryType::Point, {{{1, 1}}}, {}}).Get(), nullptr, 5, text.Get(), 0.0,
                            dice.Pick<int32_t>({-5, 0, 2047, 2048, 1 << 30}));
      break;
    }
    case 4:
      overposter.AddFeature(0, nullptr, nullptr, 0, nullptr, c_nan, 0);
      break;
    case 5:
      overposter.AddBarriers(static_cast<BarrierLevel>(dice.Below(5)), nullptr);
      break;
    case 6: {
      int32_t value = 0;
      overposter.GetLabelClassCount(&value);
      overposter.GetPlacedLabelCount(&value);
      overposter.GetUnplacedLabelCount(&value);
      overposter.GetOverposterValue(dice.Pick<int32_t>({-1, 0, 99}), &value);
      overposter.UnsupportedMethod(0, 0, 0, 0);
      break;
    }
    case 7: {
      int32_t index = 0;
      overposter.AddLabelClass(nullptr, &index);
      break;
    }
    default:
      // Comes at any stage, so it may ask an overposter that already holds classes and features to
      // start again with nothing.
      overposter.OverposterInit(nullptr, nullptr, nullptr, nullptr, nullptr);
      break;
  }
}

/// The processor time of the program so far, in seconds.
double ProcessorSeconds() {
  timespec now{};
  // This clock adds up the time of all threads and stands still while the process waits, so other
  // work on the machine does not bring a stop forward.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// With HOSTILE_STOP_AFTER=SECONDS the user also stops the run once it has taken that much processor time, and a
/// place call that goes on for more than `c_stopObeyedWithin` seconds after that is a fault. A monitor lets go of the
/// host's progress object at the first stop, so later place calls of the same run cannot be stopped.
constexpr double c_stopObeyedWithin = 2.0;

double StopAfterSeconds() {
  const char* const value = std::getenv("HOSTILE_STOP_AFTER");
  // A negative value means that no stop is timed. Text that is not a number reads as 0, which asks
  // for the stop at the first poll.
  return value ? std::atof(value) : -1.0;
}

struct Feature {
  int32_t layer;
  SceneFeature feature;
};

// The regular order is to initialise, add each class followed by its features, add the barriers,
// place, and read both lists; calls out of order are slipped in between. An empty result means
// that no fault was found. The dice belong to the caller and run on, so a second run on the same
// scene makes other choices.
std::string RunOnce(IPondraOverposter& overposter, const HostileScene& hostile, Dice& dice, Outcome& outcome) {
  const Scene& scene = hostile.scene;
  const Mischief& mischief = hostile.mischief;
  // Counts a failure and goes on, so one refused feature does not keep the later calls from being
  // tried.
  const auto note = [&](HRESULT result) {
    if (Failed(result)) ++outcome.failedCalls;
  };

  const auto display = Make<Display>(scene.view);
  ComPtr<HostDisplay> shown(display.Get());
  // A negative number leaves the transformation whole, and 0 fails its very first call. The next
  // line comes after this one, so having no display wins over having a failing one.
  if (mischief.transformFailsAfter >= 0) shown = Make<FailingDisplay>(display, mischief.transformFailsAfter);
  if (mischief.noDisplay) shown = nullptr;

  int32_t polls = 0;
  const double stopAfter = StopAfterSeconds();
  const double started = ProcessorSeconds();
  double stopAsked = -1.0;  // when the timed stop was first asked for
  // Two kinds of stop meet here. The one by number says yes at that single poll, counted from 1.
  // The timed one says yes from the moment it is due, and its first yes records the time from
  // which place measures. Each yes also sets outcome.stopped, as the assignment doubles as the
  // return value.
  const auto wantsStop = [&] {
    if (++polls == mischief.stopAtPoll) return outcome.stopped = true;
    if (stopAfter < 0.0) return false;
    if (stopAsked >= 0.0) return outcome.stopped = true;
    if (ProcessorSeconds() - started < stopAfter) return false;
    stopAsked = ProcessorSeconds();
    return outcome.stopped = true;
  };
  ComPtr<HostProgress> progress = MakeProgress({.wantsStop = wantsStop, .show = {}});
  std::string lateStop;
  const auto place = [&] {
    // Singles out the place call during which the timed stop is first asked for. While no stop was
    // asked for, sinceStop is meaningless, and the condition below rules that case out before
    // looking at it.
    const bool askedBefore = stopAsked >= 0.0;
    note(overposter.PlaceLabelsCom());
    const double sinceStop = ProcessorSeconds() - stopAsked;
    if (!askedBefore && stopAsked >= 0.0 && sinceStop > c_stopObeyedWithin)
      lateStop = "a stop obeyed after " + std::to_string(sinceStop) + " s";
  };
  const auto maybeOutOfOrder = [&] {
    // Without wrongOrder the dice are not touched, so such a run draws nothing at these points.
    if (mischief.wrongOrder && dice.OneIn(4)) CallOutOfOrder(overposter, dice, place);
  };
  // Replaces the progress object made above, so the polls are no longer counted and neither of the
  // two stops can happen.
  if (mischief.progressFails) progress = Make<FailingProgress>(outcome.stopped);

  // Separate dice, so that breaking geometries does not shift the other choices of the run.
  Dice breaker(mischief.brokenGeometrySeed);
  const auto geometryOf = [&](const Shape& shape) -> ComPtr<HostGeometry> {
    // A seed of 0 leaves all geometries whole. Otherwise one in four is broken, and one in three
    // of those cannot even tell its type.
    if (mischief.brokenGeometrySeed == 0 || !breaker.OneIn(4)) return MakeGeometry(shape);
    return Make<BrokenGeometry>(breaker.OneIn(3) ? std::nullopt : std::optional(shape.type));
  };

  maybeOutOfOrder();
  const ComPtr<IUnknown> reference = scene.pole ? MakePolarReference(*scene.pole) : nullptr;
  // The objects made inside the call live until it returns, so whatever the module wants to keep
  // needs a reference of its own.
  note(overposter.OverposterInit(mischief.noExtent ? nullptr : MakeEnvelope(scene.view.extent).Get(), shown.Get(),
                                 reference.Get(), mischief.noOptions ? nullptr : MakeRunOptions(scene.run).Get(),
                                 progress.Get()));
  maybeOutOfOrder();
  for (const Layer& layer : scene.layers) {
    // Unless AddLabelClass writes an index, the features of the layer go in under -1.
    int32_t index = -1;
    note(overposter.AddLabelClass(MakeLabelClass(layer).Get(), &index));
    // One symbol is shared by all features of the layer, or, for one layer in twenty, they all go
    // without.
    const auto symbol = dice.OneIn(20) ? nullptr : MakeSymbol(layer.kind, layer.symbol);
    for (const SceneFeature& feature : layer.features) {
      const BString text(layer.label ? feature.text : u"");
      // Scenes hold degrees and the call takes radians, so 180 becomes pi. For one feature in
      // fifty the last argument is -3 and not the index of the class.
      note(overposter.AddFeature(index, geometryOf(feature.shape).Get(), symbol.Get(), feature.id, text.Get(),
                                 feature.angle * std::numbers::pi / 180.0, dice.OneIn(50) ? -3 : index));
      if (dice.OneIn(40)) maybeOutOfOrder();
    }
  }
  for (const Barrier& barrier : scene.barriers) {
    // Each barrier goes into a list of its own, so one that is refused does not take others with
    // it. A box is made whole, while a shape passes through geometryOf and may come out broken.
    const auto list = MakeGeometryList();
    list->AppendPart((barrier.box ? Query<HostGeometry>(MakeEnvelope(*barrier.box)) : geometryOf(barrier.shape)).Get());
    note(overposter.AddBarriers(barrier.level, list.Get()));
  }
  maybeOutOfOrder();
  place();
  maybeOutOfOrder();
  std::string fault = ReadLabels(overposter, true, outcome.placed, outcome);
  // Skipped after a fault in the placed labels, so the unplaced count and the digest then cover
  // less.
  if (fault.empty()) fault = ReadLabels(overposter, false, outcome.unplaced, outcome);
  for (const DebugMark& mark : display->Marks())
    if (fault.empty() && !Finite(mark.points)) fault = "a debugging mark that is not finite";
  // A stop obeyed too late is reported when nothing else was wrong.
  return fault.empty() ? lateStop : fault;
}

}  // namespace

// This is the SplitMix64 generator: the state moves on by a fixed odd step, and the shifts and
// products scramble a copy of it. Unsigned arithmetic wraps by definition, so a seed gives the
// same numbers on each platform.
uint64_t Dice::Next() {
  uint64_t value = (m_state += 0x9E3779B97F4A7C15ull);
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

// Sends the number through one round of scrambling, so that runs numbered 1, 2 and 3 start from
// seeds far apart and not from neighbouring ones.
uint64_t SceneSeed(uint64_t number) {
  Dice dice(number);
  return dice.Next();
}

int32_t Dice::Below(int32_t count) {
  // A count of zero or less gives 0 without a draw, and keeps the remainder from dividing by zero.
  // The remainder favours low values by an amount that does not matter for counts this far below 2
  // to the 64th.
  return count <= 0 ? 0 : static_cast<int32_t>(Next() % static_cast<uint64_t>(count));
}

double Dice::Between(double low, double high) {
  // Keeps the upper 53 bits, as many as a double holds exactly, and scales them to at least 0 and
  // less than 1. So low itself can come up, and if the limits are exchanged the range simply runs
  // downwards.
  return low + (high - low) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

HostileScene MakeHostileScene(uint64_t seed) {
  Dice dice(seed);
  HostileScene hostile;
  Scene& scene = hostile.scene;
  // One scene in ten has an extreme size. Near 1e15, neighbouring doubles lie 0.125 apart, so
  // small offsets between points are rounded away.
  const double size = dice.OneIn(10) ? dice.Pick<double>({1e-6, 1.0, 1e9, 1e15}) : dice.Between(100.0, 100000.0);
  scene.title = "hostile " + std::to_string(seed);
  scene.view = SomeView(dice, size);
  // The pole may lie up to eleven times the map's size out, far beyond its extent.
  if (dice.OneIn(8)) scene.pole = SomePoint(dice, size * 10);
  scene.run = SomeRun(dice);

  const int layers = dice.OneIn(15) ? 0 : 1 + dice.Below(4);
  // One scene in ten starts three below the largest value, so the fifth feature brings the counter
  // round to 1. The test where the counter moves on does this before the signed number can
  // overflow.
  int32_t nextId = dice.OneIn(10) ? std::numeric_limits<int32_t>::max() - 3 : 1;
  // Both are drawn once for the scene. The pile goes to the first layer, the long line to the
  // first feature of each layer that is not the pile.
  const bool pile = dice.OneIn(25);
  const bool longLine = dice.OneIn(25);
  for (int index = 0; index < layers; ++index) {
    Layer layer;
    layer.name = "layer " + std::to_string(index);
    layer.kind = dice.OneIn(40) ? static_cast<HostFeatureType>(dice.Pick<int32_t>({-1, 3, 50}))
                                : SomeCode<HostFeatureType>(dice, 3);
    layer.symbol.size = SomeSize(dice, 2.0);
    layer.symbol.shape = SomeCode<HostMarkerStyle>(dice, 5);
    if (dice.OneIn(4)) layer.symbol.casing = SomeSize(dice, 1.0);
    if (dice.OneIn(3)) layer.symbol.fill = 0x80C080;
    layer.weight = SomeInteger(dice, 0, 3);
    layer.outlineWeight = SomeInteger(dice, 0, 3);
    if (!dice.OneIn(10)) layer.label = SomeLabel(dice, layer.kind);
    // A layer without a label gets ordinary texts. These are still drawn, although RunOnce passes
    // an empty text for such a layer.
    const HostLineKind lineKind = layer.label ? layer.label->line.kind : HostLineKind::Ordinary;
    const int count = pile && index == 0 ? c_pileSize : dice.Below(25);
    const ZtPoint spot = SomePoint(dice, size);
    const std::u16string pileText = SomeText(dice, lineKind);
    for (int i = 0; i < count; ++i) {
      SceneFeature feature;
      // These ids can repeat and can clash with counted ones. The counter moves on all the same,
      // so an odd id leaves a gap in the sequence.
      feature.id = dice.OneIn(15) ? dice.Pick<int32_t>({0, -1, std::numeric_limits<int32_t>::min(), 1}) : nextId;
      nextId = nextId == std::numeric_limits<int32_t>::max() ? 1 : nextId + 1;
      feature.text = pile && index == 0 ? pileText : SomeText(dice, lineKind);
      if (dice.OneIn(5))
        feature.angle = dice.OneIn(10) ? dice.Pick<double>({c_nan, 1e300, -c_infinity}) : dice.Between(-400, 400);
      if (pile && index == 0) {
        // Piled points share one exact spot. Other kinds are drawn at a thousandth of the size,
        // which crowds most of them together near the origin and not around the spot.
        feature.shape = layer.kind == HostFeatureType::Point ? Shape{HostGeometryType::Point, {{spot}}, {}}
                                                             : SomeShape(dice, layer.kind, size * 1e-3, false);
      } else {
        feature.shape = SomeShape(dice, layer.kind, size, longLine && i == 0);
      }
      layer.features.push_back(std::move(feature));
    }
    scene.layers.push_back(std::move(layer));
  }
  for (int i = 0; i < dice.Below(4); ++i) {
    Barrier barrier;
    barrier.level = static_cast<BarrierLevel>(dice.Below(5));
    if (dice.OneIn(2)) {
      // Either side may come out as much as a tenth of the size negative, which turns the box
      // inside out.
      const ZtPoint corner = SomePoint(dice, size);
      barrier.box = ZtEnvelope{corner.x, corner.y, corner.x + dice.Between(-0.1, 0.5) * size,
                               corner.y + dice.Between(-0.1, 0.5) * size};
    } else {
      barrier.shape = SomeShape(dice, dice.OneIn(3) ? HostFeatureType::Line : HostFeatureType::Area, size, false);
    }
    scene.barriers.push_back(std::move(barrier));
  }

  Mischief& mischief = hostile.mischief;
  // Half of the stops come within the first 10 polls and the others anywhere up to poll 400. A
  // number beyond the polls that a run makes has no effect.
  if (dice.OneIn(4)) mischief.stopAtPoll = 1 + dice.Below(dice.OneIn(2) ? 10 : 400);
  mischief.progressFails = dice.OneIn(25);
  // Ranges from 0, where no call is answered, to 11.
  if (dice.OneIn(15)) mischief.transformFailsAfter = dice.Below(12);
  mischief.noDisplay = dice.OneIn(30);
  mischief.noExtent = dice.OneIn(30);
  mischief.noOptions = dice.OneIn(20);
  mischief.wrongOrder = dice.OneIn(6);
  mischief.reuseOverposter = dice.OneIn(8);
  // Uses dice of its own, so this choice leaves the draws above as they are. Setting the lowest
  // bit keeps the seed from becoming 0, which would mean whole geometries.
  if (Dice apart(seed ^ 0x3C3C3C3C3C3C3C3Cull); apart.OneIn(10)) mischief.brokenGeometrySeed = apart.Next() | 1;
  return hostile;
}

// Sums up a scene for a person to read, so it gives sizes, counts and the codes of methods in
// place of the data itself.
std::string Describe(const HostileScene& hostile) {
  const Scene& scene = hostile.scene;
  std::string text = "extent " + std::to_string(scene.view.extent.xmin) + " " + std::to_string(scene.view.extent.ymin) +
                     " " + std::to_string(scene.view.extent.xmax) + " " + std::to_string(scene.view.extent.ymax) +
                     ", scale " + std::to_string(scene.view.scale) + ", quality " +
                     std::to_string(static_cast<int>(scene.run.quality)) + "\n";
  for (const Layer& layer : scene.layers) {
    text += layer.name + ": kind " + std::to_string(static_cast<int>(layer.kind)) + ", " +
            std::to_string(layer.features.size()) + " features";
    if (layer.label)
      text += ", size " + std::to_string(layer.label->text.size) + ", point method " +
              std::to_string(static_cast<int>(layer.label->point.method)) + ", line method " +
              std::to_string(static_cast<int>(layer.label->line.method)) + ", line kind " +
              std::to_string(static_cast<int>(layer.label->line.kind)) + ", area method " +
              std::to_string(static_cast<int>(layer.label->area.method)) + ", stacking " +
              std::to_string(layer.label->fitting.stack.has_value());
    size_t longest = 0;
    size_t points = 0;
    for (const SceneFeature& feature : layer.features) {
      longest = std::max(longest, feature.text.size());
      for (const Points& path : feature.shape.paths) points += path.size();
      for (const Rings& rings : feature.shape.polygons)
        for (const Points& ring : rings) points += ring.size();
    }
    for (const SceneFeature& feature : layer.features) {
      bool odd = false;
      // The comparison is negated because NaN fails each comparison; asking for 1e15 or more
      // directly would let it pass as ordinary.
      for (const Points& path : feature.shape.paths)
        for (const ZtPoint& point : path) odd |= !(std::abs(point.x) < 1e15 && std::abs(point.y) < 1e15);
      for (const Rings& rings : feature.shape.polygons)
        for (const Points& ring : rings)
          for (const ZtPoint& point : ring) odd |= !(std::abs(point.x) < 1e15 && std::abs(point.y) < 1e15);
      if (odd) text += "  feature " + std::to_string(feature.id) + " has odd coordinates\n";
    }
    text += ", longest text " + std::to_string(longest) + ", points " + std::to_string(points) + "\n";
  }
  const Mischief& mischief = hostile.mischief;
  // The two numbers are printed as they stand, while each of the other kinds of mischief appears
  // by name when it is on.
  text += "stop at poll " + std::to_string(mischief.stopAtPoll) + ", transformation answers " +
          std::to_string(mischief.transformFailsAfter) + (mischief.progressFails ? ", progress fails" : "") +
          (mischief.noDisplay ? ", no display" : "") + (mischief.noExtent ? ", no extent" : "") +
          (mischief.noOptions ? ", no options" : "") + (mischief.wrongOrder ? ", calls out of order" : "") +
          (mischief.reuseOverposter ? ", run twice" : "") + (mischief.brokenGeometrySeed ? ", broken geometries" : "") +
          "\n";
  return text;
}

Outcome RunHostileScene(const std::string& module, uint64_t seed) {
  const HostileScene hostile = MakeHostileScene(seed);
  // The run draws from another seed than the scene did, so its choices do not replay the numbers
  // that made the scene.
  Dice dice(seed ^ 0xA5A5A5A5A5A5A5A5ull);
  Outcome outcome;
  // Taken before the overposter exists. The block below lets go of it before the second count, so
  // anything above this number is an object that is still being held.
  const int alive = LiveObject::Count();
  {
    const auto overposter = CreateOverposter(module);
    // The second run uses the same overposter and the same scene while the dice run on. A fault in
    // the first ends the loop, so it is not overwritten by the result of the second.
    for (int run = 0; run < (hostile.mischief.reuseOverposter ? 2 : 1) && outcome.fault.empty(); ++run)
      outcome.fault = RunOnce(*overposter, hostile, dice, outcome);
  }
  if (outcome.fault.empty() && LiveObject::Count() != alive)
    outcome.fault = std::to_string(LiveObject::Count() - alive) + " of the application's objects were never released";
  return outcome;
}

}  // namespace pondra::host::hostile
