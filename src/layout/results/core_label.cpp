#include "layout/results/core_label.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_options.h"
#include "engine/store/chosen_position.h"
#include "geometry/map_transform.h"
#include "layout/results/core_justification.h"
#include "layout/results/core_label_segments.h"
#include "layout/results/core_label_text.h"
#include "model/features/feature_tables.h"
#include "model/labels/straight_layout.h"
#include "model/results/text_order.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

/// A gap between letters of less than this many text heights is rounding, not spacing.
constexpr double c_leastLetterGapInTextHeights = 0.01;

ResultClass ResultClassOf(EDelLabReason code) {
  if (code == EDelLabReason::Active) return ResultClass::Active;
  return IsPlacementDeletion(code) ? ResultClass::DeletedInPlacement : ResultClass::Excluded;
}

/// Whether the label is reported at its chosen position, or as one that found none.
enum class ResultPlace : bool { AsChosen, Unplaced };

void ClassifyCoreLabelResult(CoreLabel& label, ResultPlace place) {
  const Eng& eng = label.engine();
  label.SetFeature(&FeatureObject(eng, LabelFeatureIndex(eng, label.ilab)));

  LabelResult& result = label.result;
  result.m_resultClass = ResultClassOf(Lab_DelCode(eng, label.ilab));

  // A deleted label may have lost its positions while its choice among them still stands.
  const int chosen = ChosenPosition(eng, label.ilab);
  result.m_chosenPosition = chosen <= LabelObject(eng, label.ilab).PositionCount() ? chosen : 0;
  if (place == ResultPlace::Unplaced && result.m_resultClass == ResultClass::Active) {
    result.m_resultClass = ResultClass::DeletedInPlacement;
    result.m_chosenPosition = 0;
  }

  if (result.m_resultClass == ResultClass::Excluded) {
    result.m_resultStatus = ResultStatus::Excluded;
  } else {
    const bool placed = result.m_resultClass == ResultClass::Active && result.m_chosenPosition != 0;
    result.m_resultStatus = placed ? ResultStatus::Placed : ResultStatus::Unplaced;
  }
}

void ApplyCoreLabelReduction(CoreLabel& label) {
  const auto [width, height] = GetPositionReductionFactors(label.engine(), label.ilab, label.result.m_chosenPosition);
  if (width == 1.0 && height == 1.0) return;
  Font& font = label.EnsureOwnFont();
  font.SetSize(font.SizeForTextHeight(font.TextHeight() * height));
  font.SetWidthFactor(label.labelClass()->font()->GetWidthFactor() * width / height);
}

/// The label of an area may have been spread out, and a negative spacing may have been given up to keep letters apart.
void AdoptLetterSpacing(CoreLabel& label) {
  if (label.GetCharacterSpacing() >= 0.0 && label.GetFeature()->type() != FeatureType::Area) return;
  const double gap = label.GetAverageLetterGap();
  const bool negligible = std::abs(gap) < c_leastLetterGapInTextHeights * label.font()->TextHeight();
  label.EnsureOwnFont().SetCharacterSpacing(negligible ? 0.0 : gap);
}

/// The direction in which the first character reads; 0 when its baseline has no length, as a zero-width one's has not.
double FirstCharacterAngle(const CoreLabel& label) {
  if (label.GetCharacterCount() == 0) return 0.0;
  const auto [start, end] = label.GetCharacterBaseline(0);
  const Point2D step = end - start;
  return std::atan2(step.y, step.x);
}

/// Brings a label back from the mirror image. Its boxes still run counter-clockwise and from left to right.
void MirrorCoreLabel(CoreLabel& label) {
  const auto mirror = [&options = label.engine().options()](Point2D point) { return options.MirrorIfAsked(point); };
  for (Quad& box : label.boxes) box = MakeParallelogram(mirror(box[1]), mirror(box[0]), mirror(box[3]));
  label.SetAngle(FirstCharacterAngle(label));
  if (label.justification != Justification::Centre) {
    label.justification = label.justification == Justification::Left ? Justification::Right : Justification::Left;
  }
  ReverseLineOrder(label);
  if (label.result.anchor) label.result.anchor = mirror(*label.result.anchor);
}

/// Lays the label out and works out how a host must draw it.
void CheckCoreJustification(CoreLabel& label) {
  BuildCoreLabelSegments(label, LayOutCoreLabel(label));
  CompareWithPositionJustification(label);
  if (label.result.m_chosenPosition != 0) AdoptLetterSpacing(label);
  label.marks.lineDrawing = label.marks.built && label.IsIrregular() && label.NeedsJustificationCheck();
  if (label.engine().options().m_mirrored) MirrorCoreLabel(label);
}

void TransformCharacterQuads(CoreLabel& label, const MapTransform& toMap) {
  for (Quad& box : label.boxes) {
    box = MakeParallelogram(toMap.MapPoint(box[0]), toMap.MapPoint(box[1]), toMap.MapPoint(box[2]));
  }
  if (label.result.anchor) label.result.anchor = toMap.MapPoint(*label.result.anchor);
  label.UpdateBounds();
}

bool HasFiniteCharacters(const CoreLabel& label) {
  const auto finite = [](Point2D corner) { return std::isfinite(corner.x) && std::isfinite(corner.y); };
  return std::ranges::all_of(label.boxes, [&](const Quad& box) { return std::ranges::all_of(box.corners, finite); });
}

std::unique_ptr<CoreLabel> BuildCoreLabel(const RawLabel& source, const MapTransform& toMap, ResultPlace place) {
  auto label = std::make_unique<CoreLabel>(source);
  ClassifyCoreLabelResult(*label, place);
  if (label->result.m_chosenPosition != 0) ApplyCoreLabelReduction(*label);
  if (label->GetResultStatus() != ResultStatus::Excluded) CheckCoreJustification(*label);
  if (Font* const font = label->ownFont()) font->Transform(toMap);
  if (!label->boxes.empty()) TransformCharacterQuads(*label, toMap);
  return label;
}

}  // namespace

std::unique_ptr<CoreLabel> BuildCoreLabels(const RawLabel& source, const MapTransform& toMap) {
  std::unique_ptr<CoreLabel> label = BuildCoreLabel(source, toMap, ResultPlace::AsChosen);
  // Characters whose coordinates are not finite, as those of a text whose spacing leaves the range of numbers, cannot
  // be drawn there: such a label has found no place.
  if (label->GetResultStatus() == ResultStatus::Placed && !HasFiniteCharacters(*label)) {
    label = BuildCoreLabel(source, toMap, ResultPlace::Unplaced);
  }
  return label;
}

}  // namespace pondra
