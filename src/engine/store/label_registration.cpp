/*
 * Gives a label its object slot, its row and its run of characters under one number. Registering
 * appends the text, fills the list slot one past the label count, and last adds the row, which
 * raises that count. For a line feature the loaded labels go in first, then copies of the first
 * one until the line has as many as its repeat interval allows.
 */
#include "engine/store/label_registration.h"

#include <algorithm>
#include <memory>

#include "engine/engine_objects.h"
#include "engine/store/label_char_array.h"
#include "engine/store/label_parameters.h"
#include "model/features/feature_tables.h"
#include "model/features/line_feature.h"
#include "model/labels/raw_label.h"
#include "model/style/line_placement_properties.h"
#include "support/numeric.h"
#include "support/text16.h"

namespace pondra {
namespace {

constexpr double c_minRepeatInterval = 0.01;

/// Unlike a general trim, this keeps tabs and other white space: they may be separators.
std::u16string_view WithoutOuterSpaces(std::u16string_view text) {
  while (text.starts_with(u' ')) text.remove_prefix(1);
  while (text.ends_with(u' ')) text.remove_suffix(1);
  return text;
}

void NoteContourHeight(const RawLabel& label) {
  if (!label.IsLineType() || LabelLineProperties(label)->lineLabelType != LineLabelType::Contour) return;
  LineFeature* line = label.GetFeature() ? AsLine(*label.GetFeature()) : nullptr;
  if (line) line->MarkAsContour(ParseTextAsDouble(label.CurrentText()));
}

/// Gives `feature` a copy of `model`, which the engine owns.
RawLabel& AddLabelCopy(Eng& eng, Feature& feature, const RawLabel& model) {
  RawLabel* copy = AddEngineObject(eng, std::make_unique<RawLabel>(model));
  feature.AddLabel(copy);
  return *copy;
}

}  // namespace

TextSpan AppendLabelText(Eng& eng, std::u16string_view text) {
  LabelStore& store = eng.labelStore();
  const int32_t first = store.m_numLabChars + 1;
  for (const char16_t character : WithoutOuterSpaces(text)) {
    store.LabelCharArray.GrowTo(++store.m_numLabChars) = character;
  }
  // A text of nothing but spaces adds no cell and yields the empty span. With 10 cells in use, a
  // text of four characters gets 11 to 14 and an empty one 11 to 10.
  return {first, store.m_numLabChars};
}

int RegisterLabel(Eng& eng, RawLabel& label, int iftr) {
  const TextSpan text = AppendLabelText(eng, label.GetText());
  // The row does not exist yet, hence the plus one: with 7 labels the object goes into slot 8, and
  // AddLabelSlot below returns 8 too. Adding the row first would put the object one slot too far.
  SetLabelListEntry(eng.labelStore().labelList, LabelCount(eng) + 1, &label);
  NoteContourHeight(label);
  return AddLabelSlot(eng, text, iftr);
}

void RegisterFeatureLabels(Eng& eng, Feature& feature, int iftr) {
  for (RawLabel* label : feature.labels()) RegisterLabel(eng, *label, iftr);
  // Copies lengthen the feature's own label list, so they must wait until the loop over that list
  // has ended.
  if (feature.type() == FeatureType::Line && feature.GetNumLabels() > 0) {
    AddMissingFeatureLabels(eng, feature, CountLineLabelRepetitions(*feature.GetLabel(0), feature));
  }
}

int32_t CountLineLabelRepetitions(const RawLabel& label, const Feature& feature) {
  const LineLabelPlacementProperties* line = LabelLineProperties(label);
  if (!line || !line->repeat || line->repeatInterval < c_minRepeatInterval) return 0;

  // One pitch is a text and the gap behind it. The last label needs no gap, so the interval is
  // added to the length below: text 20, interval 30 and length 200 give 230 / 50, cut to 4 labels.
  const double pitch = label.MeasureText() + line->repeatInterval;
  if (pitch <= 0.0) return 0;

  const double length = feature.geometry().Length();
  double rowStart = 0.0;
  if (!label.IsStreetLabel() && line->positionMode != LinePositionMode::Anywhere) {
    const double offset = line->StartDistance(length);
    // An anchored row starts half a pitch before its anchor. In the same example an offset of 100
    // starts it at 75, which leaves (230 - 75) / 50, or 3 labels. An anchor off the line counts
    // its offset backwards, so the start is negative and the count grows.
    rowStart = (line->IsAnchoredOffLine() ? -offset : offset) - 0.5 * pitch;
  }
  return std::clamp(TruncateToInt((length + line->repeatInterval - rowStart) / pitch), 0, c_maxLabelsPerFeature);
}

void AddMissingFeatureLabels(Eng& eng, Feature& feature, int32_t wanted) {
  if (feature.GetNumLabels() == 0) return;
  for (int count = feature.GetNumLabels(); count < std::min(wanted, c_maxLabelsPerFeature); ++count) {
    RegisterLabel(eng, AddLabelCopy(eng, feature, *feature.GetLabel(0)), feature.number());
  }
}

int CreateFeatureLabel(Eng& eng, int model) {
  const int iftr = LabelFeatureIndex(eng, model);
  RawLabel& label = AddLabelCopy(eng, FeatureObject(eng, iftr), LabelObject(eng, model));
  // The list's street counts are of the labels that were loaded, so this one is entered past them.
  label.ilab = eng.labelStore().labelList.labels.Append(&label);

  // The row starts out on the model's span, which carries over its current text rather than what
  // GetText gives.
  const int ilab = AddLabelSlot(eng, GetLabelCharRange(eng, model), iftr);
  MoveLabelTextToEnd(eng, ilab);
  return ilab;
}

}  // namespace pondra
