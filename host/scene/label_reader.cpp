/*
 * Turns the JSON of a label into a `LabelSettings`, starting from the defaults and overwriting
 * what the JSON gives. `ReadLabel` hands one node by reference to the readers of text, common,
 * fitting and kind-specific keys, because that node collects the names of the keys asked for. The
 * check for unknown keys therefore comes once, after the last of them. Nested objects such as a
 * background or a rotation go to readers that take a node of their own and make that check
 * themselves.
 */
#include "scene/label_reader.h"

#include <algorithm>

#include "pondra/utf.h"

namespace pondra::host {
namespace {

// Works on its own copy of the node, whose list of known keys is separate from the label's. A key
// of the label, such as `size`, is thus unknown in here, and `fill` is unknown outside.
BackgroundSettings ReadBackground(Node node) {
  using enum BackgroundKind;
  using Style = HostLeaderStyle;
  BackgroundSettings background;
  node.Read("kind", background.kind,
            {{"marker", Marker}, {"leader", Leader}, {"callout", Callout}, {"balloon", Balloon}});
  node.ReadColor("fill", background.fill);
  node.ReadColor("color", background.color);
  node.ReadLength("outline", background.outline);
  // The list must have exactly four numbers, in the order left, right, top, bottom: [1, 2, 3, 4]
  // puts 3 at the top. This is not the clockwise order of CSS.
  if (const auto margins = node.Find("margins")) {
    const auto [left, right, top, bottom] = margins->As<std::array<double, 4>>();
    background.margins = {left, right, top, bottom};
  }
  node.ReadLength("marker_size", background.markerSize);
  node.ReadLength("side_gap", background.sideGap);
  node.ReadLength("leader_width", background.leaderWidth);
  node.ReadLength("leader_threshold", background.leaderThreshold);
  node.Read("leader_from_nearest", background.leaderFromNearest);
  node.Read("leader", background.leaderStyle,
            {{"corner", Style::FromCorner},
             {"side", Style::FromSide},
             {"arm", Style::FromSideWithArm},
             {"around", Style::AroundBox},
             {"none", Style::None},
             {"curved", Style::CurvedOneWay},
             {"curved-back", Style::CurvedOtherWay}});
  node.RejectUnknownKeys();
  return background;
}

void ReadText(Node& node, TextSettings& text) {
  using enum HostTextCase;
  node.Read("font", text.font);
  // `AsPositive` refuses 0 as well as negative numbers, which a plain `Read` into a double would
  // accept. The character width below is held to the same rule.
  if (const auto size = node.Find("size")) text.size = size->AsPositive();
  node.Read("bold", text.bold);
  node.Read("italic", text.italic);
  node.ReadColor("color", text.color);
  node.Read("case", text.textCase, {{"as-given", AsGiven}, {"lower", Lower}, {"upper", Upper}});
  node.Read("letter_spacing", text.characterSpacing);
  if (const auto width = node.Find("width")) text.characterWidth = width->AsPositive();
  node.Read("word_spacing", text.wordSpacing);
  node.Read("leading", text.leading);
  node.Read("kerning", text.kerning);
  node.Read("vertical", text.vertical);
  node.Read("host_measured", text.ownLayout);
  node.ReadLength("halo", text.halo);
  // An empty object is enough to ask for a background with all its defaults. Without the key the
  // optional stays empty, and null fails because it is not an object.
  if (const auto background = node.Find("background")) text.background = ReadBackground(*background);
}

RotationSettings ReadRotation(Node node) {
  using enum HostRotatedText;
  using enum HostAngleSense;
  RotationSettings rotation;
  node.Read("text", rotation.direction, {{"along", Along}, {"horizontal", Horizontal}, {"across", Across}});
  // Takes whole numbers only: 45 passes, while 22.5 fails, and so does 45.0, which is parsed as a
  // floating-point number.
  node.Read("add", rotation.addedAngle);
  node.Read("sense", rotation.sense, {{"clockwise", Clockwise}, {"counter-clockwise", CounterClockwise}});
  node.Read("upside_down", rotation.upsideDown);
  node.RejectUnknownKeys();
  return rotation;
}

void ReadPointKeys(Node& node, PointSettings& point) {
  using enum HostPointMethod;
  node.Read("method", point.method,
            {{"best", Best},
             {"centred", Centred},
             {"n", Above},
             {"ne", UpperRight},
             {"e", Right},
             {"se", LowerRight},
             {"s", Below},
             {"sw", LowerLeft},
             {"w", Left},
             {"nw", UpperLeft}});
  node.Read("shift", point.mayShift);
  // The optional is filled only if the key is there, and then needs exactly eight whole numbers; a
  // list of seven fails.
  node.Read("ranks", point.ranks);
  if (const auto rotation = node.Find("rotation")) point.rotation = ReadRotation(*rotation);
}

LinePositionSettings ReadLinePosition(Node node) {
  using enum HostLinePlace;
  using enum HostLabelAnchor;
  LinePositionSettings position;
  node.Read("place", position.place,
            {{"best", Best},
             {"before-start", BeforeStart},
             {"after-start", AfterStart},
             {"before-end", BeforeEnd},
             {"beyond-end", BeyondEnd}});
  node.Read("anchor", position.anchor, {{"centre", Centre}, {"nearer-end", NearerEnd}, {"farther-end", FartherEnd}});
  // A bare number such as 20 stays in points, while [20, "%"] changes the unit too.
  node.Read("distance", position.distance);
  node.Read("tolerance", position.tolerance);
  node.Read("line_direction", position.lineDirection);
  node.RejectUnknownKeys();
  return position;
}

/// Each of four keys asks for a special kind of line label, so at most one may be given.
void ReadLineKind(Node& node, LineSettings& line) {
  // Fails on the second choice, whichever keys are involved. With `street` and `smooth` both true,
  // `street` sets the kind and `smooth` then finds it taken.
  const auto choose = [&](HostLineKind kind) {
    if (line.kind != HostLineKind::Ordinary) node.Fail("only one of street, directed, smooth and contour can be set");
    line.kind = kind;
  };
  const Choices<HostLineKind> flags{
      {"street", HostLineKind::Street}, {"directed", HostLineKind::Directed}, {"smooth", HostLineKind::Smooth}};
  for (const auto& [key, kind] : flags) {
    // A flag that is false counts as not given, so `street` false beside `smooth` true is
    // accepted. Looking up all three keys also makes them known, whatever their value.
    if (const auto flag = node.Find(key); flag && flag->As<bool>()) choose(kind);
  }
  // Unlike the flags, this key holds a word, and its presence alone chooses the kind. Both words
  // lead to contour labels and differ only in `ladders`.
  if (const auto contour = node.Find("contour")) {
    choose(HostLineKind::Contour);
    line.ladders = contour->AsOneOf<bool>({{"ladder", true}, {"each", false}});
  }
}

void ReadLineKeys(Node& node, LineSettings& line) {
  using enum HostLineMethod;
  using enum HostLineSide;
  using enum HostContourAlignment;
  node.Read("method", line.method,
            {{"centred-horizontal", CentredHorizontal},
             {"centred-straight", CentredStraight},
             {"centred-curved", CentredCurved},
             {"centred-perpendicular", CentredPerpendicular},
             {"offset-horizontal", OffsetHorizontal},
             {"offset-straight", OffsetStraight},
             {"offset-curved", OffsetCurved},
             {"offset-perpendicular", OffsetPerpendicular}});
  ReadLineKind(node, line);
  node.Read("side", line.side,
            {{"either", Either}, {"above", Above}, {"below", Below}, {"left", Left}, {"right", Right}});
  if (const auto position = node.Find("position")) line.position = ReadLinePosition(*position);
  node.Read("keep_direction", line.keepDirection);
  node.Read("second_offset", line.secondOffset);
  node.Read("clearance", line.clearance);
  node.Read("min_clearance", line.minClearance);
  node.Read("cross_street", line.crossStreet);
  node.Read("reduce_leading", line.reduceLeading);
  node.Read("rearrange_lines", line.rearrangeLines);
  node.Read("contour_reads", line.contourAlignment, {{"uphill", Uphill}, {"page", Page}});
  node.Read("contour_angle", line.contourMaxAngle);
}

void ReadAreaKeys(Node& node, AreaSettings& area) {
  using enum HostAreaMethod;
  using enum HostAreaAnchor;
  node.Read("method", area.method,
            {{"horizontal", Horizontal},
             {"straight", Straight},
             {"curved", Curved},
             {"outside", Outside},
             {"outside-curved", OutsideCurved},
             {"boundary", Boundary}});
  if (const auto river = node.Find("river"); river && river->As<bool>()) area.kind = HostAreaKind::River;
  node.Read(
      "anchor", area.anchor,
      {{"centroid", VisibleCentroid}, {"inside", Inside}, {"edge", NearestEdge}, {"whole-centroid", WholeCentroid}});
  node.Read("may_go_outside", area.mayGoOutside);
  node.Read("horizontal_first", area.horizontalFirst);
  node.Read("avoid_inner_areas", area.avoidInnerAreas);
  node.Read("free_overrun", area.freeOverrun);
  // The two lists differ in length, nine numbers here and eight below. Without its key the first
  // stays empty, while the second keeps its default ranks.
  node.Read("fixed_ranks", area.fixedRanks);
  node.Read("outside_ranks", area.outsideRanks);
}

Separator ReadSeparator(Node node) {
  Separator separator;
  node.Require("text").To(separator.text);
  node.Read("visible", separator.visible);
  node.Read("forced", separator.forced);
  node.Read("after", separator.after);
  node.RejectUnknownKeys();
  return separator;
}

// Accepts a flag or an object. True gives stacking with the default settings, false gives an empty
// optional, and an object changes the defaults key by key.
std::optional<StackSettings> ReadStack(Node node) {
  using enum HostStackJustification;
  StackSettings stack;
  // Has to come before the first `Read`, because looking up a key in a value that is no object
  // fails.
  if (node.IsFlag()) return node.As<bool>() ? std::optional(stack) : std::nullopt;

  node.Read("justify", stack.justification,
            {{"by-position", ByPosition},
             {"left-or-right", LeftOrRight},
             {"left", Left},
             {"right", Right},
             {"centred", Centred}});
  node.Read("max_lines", stack.maxLines);
  node.Read("min_characters", stack.minCharacters);
  node.Read("max_characters", stack.maxCharacters);
  if (const auto separators = node.Find("separators")) {
    // A given list replaces the default separators instead of adding to them: with just "/" in it,
    // neither the space nor the hyphen remains. An empty list leaves no separators.
    stack.separators.clear();
    for (const Node& separator : separators->Items()) stack.separators.push_back(ReadSeparator(separator));
  }
  node.RejectUnknownKeys();
  return stack;
}

// Turns a list of strategies in order into the place of each strategy, counted from 1. If the list
// starts with "reduce", "stack", the slot of `Reduction` gets 1 and that of `Stacking` gets 2.
std::array<int32_t, 5> ReadStrategyOrder(const Node& node) {
  using enum HostStrategy;
  std::array<int32_t, 5> order{};
  int32_t place = 0;
  for (const Node& item : node.Items()) {
    const auto strategy = item.AsOneOf<HostStrategy>({{"stack", Stacking},
                                                      {"overrun", Overrun},
                                                      {"compress", Compression},
                                                      {"reduce", Reduction},
                                                      {"abbreviate", Abbreviation}});
    // The index stays inside the array only while the five strategies have the values 0 to 4. A
    // repeated strategy overwrites its own slot, so even a list that is too long does not write
    // past the end.
    order[static_cast<size_t>(strategy)] = ++place;
  }
  // Neither test is enough alone. Five items with "stack" twice and no "reduce" bring `place` to 5
  // but leave a 0 in the slot of `Reduction`; six items that repeat one strategy fill all the
  // slots but bring `place` to 6.
  if (place != std::ssize(order) || std::ranges::count(order, 0) > 0)
    node.Fail("expected each of the five strategies once");
  return order;
}

void ReadFitting(Node& node, FittingSettings& fitting) {
  if (const auto order = node.Find("strategies")) fitting.order = ReadStrategyOrder(*order);
  if (const auto stack = node.Find("stack")) fitting.stack = ReadStack(*stack);
  node.Read("overrun", fitting.overrun);
  node.Read("min_size", fitting.minSize);
  node.Read("size_step", fitting.sizeStep);
  node.Read("min_width", fitting.minWidth);
  node.Read("width_step", fitting.widthStep);
  node.Read("dictionary", fitting.dictionary);
  node.Read("drop_letters", fitting.dropLetters);
}

void ReadCommonKeys(Node& node, LabelSettings& label) {
  using enum HostGraticuleAlignment;
  node.Read("priority", label.priority);
  node.Read("follow_reference_scale", label.followsReferenceScale);
  node.Read("offset", label.offset);
  node.Read("max_offset", label.maxOffsetPercent);
  node.Read("offset_from_geometry", label.offsetFromGeometry);
  node.Read("buffer", label.buffer);
  node.Read("strict_buffer", label.strictBuffer);
  node.Read("never_remove", label.neverRemove);
  node.Read("in_background", label.inBackground);
  node.Read("duplicates", label.duplicates);
  node.Read("min_feature_size", label.minFeatureSize);
  node.Read("min_feature_size_is_area", label.minFeatureSizeIsArea);
  node.Read("repeat", label.repeat);
  node.Read("spread_letters", label.spreadCharacters);
  node.Read("spread_words", label.spreadWords);
  if (const auto graticule = node.Find("graticule")) {
    label.graticule = graticule->AsOneOf<HostGraticuleAlignment>({{"straight", Straight},
                                                                  {"straight-any-way-up", StraightAnyWayUp},
                                                                  {"curved", Curved},
                                                                  {"curved-any-way-up", CurvedAnyWayUp}});
  }
  // Not const, as `Require` notes each key in the node. There is no check for unknown keys here,
  // since the names are the scene's own choice.
  if (auto named = node.Find("named")) {
    for (const std::string& key : named->Keys())
      label.named.emplace_back(ToUtf16(key), named->Require(key).As<std::u16string>());
  }
}

}  // namespace

LabelSettings ReadLabel(Node node, HostFeatureType kind) {
  LabelSettings label;
  ReadText(node, label.text);
  ReadCommonKeys(node, label);
  ReadFitting(node, label.fitting);
  // `method` is read for all three kinds, each with its own words: "curved" is valid for an area
  // but fails for a point.
  if (kind == HostFeatureType::Point) ReadPointKeys(node, label.point);
  if (kind == HostFeatureType::Line) ReadLineKeys(node, label.line);
  if (kind == HostFeatureType::Area) ReadAreaKeys(node, label.area);
  node.RejectUnknownKeys();
  return label;
}

}  // namespace pondra::host
