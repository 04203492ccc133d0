/*
 * Gives a core label its placed text, with a box and a role for each character, in raster units.
 * With a chosen position the text, boxes and anchor come from the engine's store; with position 0
 * a short form of the text is laid in one run at the feature. Text, boxes and roles must agree in
 * length, since the last step walks them by one index when it puts attached characters back behind
 * their bases.
 */
#include "layout/results/core_label_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/store/position_accessors.h"
#include "layout/text_parts.h"
#include "model/features/area/area_feature.h"
#include "model/labels/straight_layout.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

std::vector<CharacterRole> RolesFromFlags(const std::vector<bool>& hidden, int count) {
  // `hidden` may be shorter than `count`, which leaves the remaining characters visible, but not
  // longer, as a role is written at each of its indices.
  std::vector<CharacterRole> roles(count);
  for (size_t index = 0; index < hidden.size(); ++index) roles[index].hidden = hidden[index];
  return roles;
}

void NoteLineStarts(const CoreLabel& label, std::vector<CharacterRole>& roles) {
  for (const CharSlot& slot : LabelCharSlots(label.engine(), label.ilab, label.result.m_chosenPosition)) {
    // A separator that belongs to the new line starts it; after another kind the line starts one
    // character later. A break at index 4 thus marks role 4 or role 5. After the last character
    // there is no role left to mark, hence the bound.
    const int start = SeparatorStartsLine(slot.breakType) ? slot.index : slot.index + 1;
    if (slot.IsBreak() && start < std::ssize(roles)) roles[start].startsLine = true;
  }
}

std::vector<CharacterRole> LayOutAtPosition(CoreLabel& label, int ipos) {
  Eng& eng = label.engine();
  auto [text, hidden] = CopyLabelTextWithCharFlags(eng, label.ilab, ipos);
  label.boxes = BuildCharacterQuadList(eng, label.ilab, ipos, hidden);
  // One blank replaces one guard character, so the indices of `hidden` and of the boxes still fit
  // the text.
  std::ranges::replace(text, c_guardCharacter, u' ');
  label.SetPlacedText(std::move(text));
  GrowQuadVector(label.boxes, label.GetCharacterCount());

  const auto& anchor = PositionAt(eng, label.ilab, ipos).ftrAnchor;
  if (anchor.Exists()) label.result.anchor = *anchor;

  std::vector<CharacterRole> roles = RolesFromFlags(hidden, label.GetCharacterCount());
  if (!label.IsStreetLabel()) NoteLineStarts(label, roles);
  return roles;
}

/// How far the label's class wants it from the geometry of its feature.
double LabelOffsetDistance(const CoreLabel& label) {
  const LabelOffset& offset = label.properties()->offset;
  return offset.offset + (offset.mode == OffsetMode::FromSymbolEdge ? label.GetFeature()->GetSymbolRadius() : 0.0);
}

/// Turns the label to read along the first segment of its line, from the left. Returns where its baseline starts.
Point2D AlignWithLineStart(CoreLabel& label, const Path& line) {
  // Needs two vertices, which the caller has checked. A line from (10, 0) to (0, 0) is swapped and
  // gives angle 0, not a text on its head; a vertical one keeps its own order.
  Point2D start = line.Vertex(0);
  Point2D end = line.Vertex(1);
  if (end.x < start.x) std::swap(start, end);
  const Point2D direction = UnitDirection(start, end);
  label.SetAngle(std::atan2(direction.y, direction.x));

  // A negative rise lies to the right of the reading direction: with a text height of 10 the
  // baseline runs 5 below the line, which then passes through the middle of the text.
  const double rise =
      IsLineLabelPlacementCode2or3(label) ? -0.5 * label.font()->TextHeight() : LabelOffsetDistance(label);
  return start + LeftNormal(direction) * rise;
}

void PlaceUnpositionedCoreLabel(CoreLabel& label) {
  const Feature& feature = *label.GetFeature();
  Point2D start = feature.geometry().First();
  // Tested before the vertex count, because an area's outline has several vertices too and would
  // be taken for a line.
  if (const AreaFeature* const area = AsArea(feature)) {
    start = area->Centroid();
  } else if (feature.geometry().count() > 1) {
    start = AlignWithLineStart(label, feature.geometry());
  }
  LayOutStraightRun(label, {0, c_toLastCharacter}, start, VerticalAlignment::Baseline, Justification::Left);
}

/// A label that found no place comes back in its shortest dictionary form, on one line.
std::vector<CharacterRole> LayOutAtFeature(CoreLabel& label) {
  Eng& eng = label.engine();
  // Read before the abbreviation is rebuilt, so these flags describe the text as it stood until
  // then.
  std::vector<bool> separators = CopyLabelTextWithCharFlags(eng, label.ilab, 0).hidden;
  auto [text, level] = GetAbbreviatedLabelText(eng, label.ilab);
  RebuildLabelAbbreviation(eng, label.ilab, level);

  // Flags are used only if the lengths agree: 12 flags say nothing about a form of 7 characters,
  // and then no character is hidden.
  if (text.size() == separators.size()) {
    for (size_t index = 0; index < text.size(); ++index) {
      if (separators[index] || text[index] == c_guardCharacter) text[index] = u' ';
    }
  } else {
    separators.clear();
  }
  label.SetPlacedText(std::move(text));
  PlaceUnpositionedCoreLabel(label);
  return RolesFromFlags(separators, label.GetCharacterCount());
}

/// Puts the zero-width characters back behind their bases. Each shares the box of its base, and so its measures too.
std::vector<CharacterRole> ExpandCharacterClusters(CoreLabel& label, const std::vector<CharacterRole>& roles) {
  std::u16string text;
  std::vector<Quad> boxes;
  std::vector<CharacterCluster> clusters;
  std::vector<CharacterRole> expandedRoles;
  for (int index = 0; index < label.GetCharacterCount(); ++index) {
    const CharacterCluster& cluster = label.clusters[index];
    text.push_back(label.GetCharacter(index));
    for (const int attached : cluster.attached) text.push_back(label.OriginalText()[attached]);

    boxes.resize(text.size(), label.boxes[index]);
    clusters.resize(text.size(), cluster);
    expandedRoles.push_back(roles[index]);
    // The attached characters inherit `hidden` but not `startsLine`; otherwise a line would seem
    // to start again inside the cluster.
    expandedRoles.resize(text.size(), {.hidden = roles[index].hidden});
  }
  // Replaced only after the loop, which still reads the old text, boxes and clusters by their old
  // indices.
  label.SetPlacedText(std::move(text));
  label.boxes = std::move(boxes);
  label.clusters = std::move(clusters);
  return expandedRoles;
}

}  // namespace

std::vector<CharacterRole> LayOutCoreLabel(CoreLabel& label) {
  const int ipos = label.result.m_chosenPosition;
  std::vector<CharacterRole> roles = ipos != 0 ? LayOutAtPosition(label, ipos) : LayOutAtFeature(label);
  label.marks.built = true;

  // The expansion reads a cluster for each placed character, so with fewer clusters the text stays
  // as it is.
  const bool clustersFit = label.HasCharacterMetrics() && std::ssize(label.clusters) >= label.GetCharacterCount();
  return clustersFit ? ExpandCharacterClusters(label, roles) : roles;
}

}  // namespace pondra
