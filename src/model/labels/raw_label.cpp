/*
 * Keeps what the host sets on one label and answers questions about it through its class. Setting
 * a class checks it, stores it and then prepares the text. Properties, box and placement kind are
 * looked up through the stored class at each call, so they follow a change of class at once.
 * Features and metrics arrive as interface pointers and are kept as the engine's own types, or as
 * null when they are of another type.
 */
#include "model/labels/raw_label.h"

#include "geometry/map_transform.h"
#include "model/features/feature.h"
#include "model/labels/label_metrics.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"

namespace pondra {
namespace {

bool IsUserValueIndex(int index) { return index >= 0 && index < RawLabel::c_userValueCount; }

// False as well for a label without a class, so the street and line tests may be made before one
// is set.
bool HasPlacementType(const RawLabel& label, PlacementType type) {
  const LabelPlacementProperties* properties = label.properties();
  return properties && properties->placementType == type;
}

}  // namespace

RawLabel::RawLabel(Eng& eng, std::u16string_view text, int32_t id) : TrialPositionOwner(eng) {
  m_given.text = m_given.displayText = text;
  m_given.id = id;
}

// The first constructor gives the copy fresh bases without trial positions or a split, and the
// assignment leaves those bases as they are.
RawLabel::RawLabel(const RawLabel& source) : RawLabel(source.engine()) { *this = source; }

RawLabel& RawLabel::operator=(const RawLabel& source) {
  // Without this test, assigning a label to itself would clear its packed flags and its bounds.
  if (this == &source) return *this;
  SetEngine(source.engine());
  m_given = source.m_given;
  m_lineMetrics = source.m_lineMetrics;
  ilab = source.ilab;
  alignmentCode = source.alignmentCode;
  lineCode = source.lineCode;
  strategyState = source.strategyState;
  result = source.result;
  clusters = source.clusters;
  flags = {};
  TrlPsnsBnds = {};
  return *this;
}

LabelPlacementProperties* RawLabel::properties() const { return labelClass() ? labelClass()->properties() : nullptr; }

Font* RawLabel::font() const { return labelClass() ? labelClass()->font() : nullptr; }

PondraEngine::LabelPlacementProperties* RawLabel::GetPlacementProperties() const { return properties(); }

PondraEngine::Font* RawLabel::GetFont() const { return font(); }

void RawLabel::SetFeature(PondraEngine::Feature* feature) {
  m_given.feature = dynamic_cast<Feature*>(feature);
  // Without a feature, or with an empty geometry, there is no first point to start from, and the
  // bounds stay as they were.
  if (!m_given.feature || m_given.feature->geometry().Empty()) return;
  const Point2D start = m_given.feature->geometry().First();
  // A box without extent: a first point at (3, 7) gives {3, 7, 3, 7}.
  TrlPsnsBnds = {start.x, start.y, start.x, start.y};
}

bool RawLabel::HasCharacterMetrics() const { return m_given.metrics && m_given.metrics->HasClusters(); }

void RawLabel::SetLabelMetrics(PondraEngine::LabelMetrics* metrics) {
  m_given.metrics = dynamic_cast<LabelMetrics*>(metrics);
}

std::intptr_t RawLabel::GetUserValue(int index) const {
  return IsUserValueIndex(index) ? m_given.userValues[index] : 0;
}

int RawLabel::SetUserValue(std::intptr_t value, int index) {
  if (IsUserValueIndex(index)) m_given.userValues[index] = value;
  return index;
}

bool RawLabel::SetLabelClass(PondraEngine::LabelClass* labelClass) {
  auto* const newClass = dynamic_cast<LabelClass*>(labelClass);
  // A refused class leaves the earlier class, angle and text in place.
  if (!newClass || !newClass->IsComplete()) return false;
  // Stored before the steps below, because `properties()` reads the class from here.
  m_given.labelClass = newClass;
  if (const auto* point = properties()->AsPoint()) m_given.angle += point->labelDistance;
  PrepareText();
  return true;
}

bool RawLabel::IsStreetLabel() const { return HasPlacementType(*this, PlacementType::Street); }

bool RawLabel::IsLineType() const { return HasPlacementType(*this, PlacementType::Line); }

// True for a label without a class, since both tests then fail.
bool RawLabel::NeedsJustificationCheck() const { return !IsStreetLabel() && !IsLineLabelPlacementCode2or3(*this); }

void RawLabel::Transform(const MapTransform& transform) {
  for (LineMetrics& line : m_lineMetrics) {
    line.leading = transform.MapLength(line.leading);
    line.lineHeight = transform.MapLength(line.lineHeight);
    line.textHeight = transform.MapLength(line.textHeight);
  }
}

bool IsLineLabelPlacementCode2or3(const RawLabel& label) {
  const LabelPlacementProperties* properties = label.properties();
  const LineLabelPlacementProperties* line = properties ? properties->AsLine() : nullptr;
  return line && (line->code() == LinePlacementCode::Straight || line->code() == LinePlacementCode::Curved);
}

bool RawLabel::LeadsToFeatureAt(double offset) const {
  const BoxProperties* const box = labelClass() ? labelClass()->boxProperties() : nullptr;
  return box && box->LeadsAt(offset);
}

}  // namespace pondra
