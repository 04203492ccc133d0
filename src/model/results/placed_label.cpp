#include "model/results/placed_label.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/labels/label_text_metrics.h"
#include "model/style/font.h"

namespace pondra {

PondraEngine::CharacterEdge PlacedLabel::GetCharacterBaseline(int index) const {
  const Quad& box = boxes[index];
  const CharacterMetrics metrics = LabelCharMetrics(*this, index);
  if (metrics.width == 0.0) return {box[0], box[1]};
  const Point2D rise = RightNormal(box[1] - box[0]) * (metrics.descent / metrics.width);
  return {box[0] + rise, box[1] + rise};
}

void PlacedLabel::SetPlacedText(std::u16string text) {
  m_placedText = std::move(text);
  std::ranges::replace(m_placedText, c_runSpace, u' ');
  segments.SetCharacterCount(static_cast<int>(m_placedText.size()));
}

double PlacedLabel::GetKerning(int first, int second) const {
  return font()->KerningPercent(GetCharacter(first), GetCharacter(second));
}

Point2D PlacedLabel::GetAngleDirection() const { return {std::cos(angle()), std::sin(angle())}; }

}  // namespace pondra
