/*
 * Copies a label's text with a flag for each hidden character, and builds a list of quads that
 * matches such flags one to one. The quads come from a fresh layout in the shared corner arrays,
 * where visible characters use up four corners in turn and hidden ones none. Characters that get
 * no cell still receive a quad, so indices into text, flags and quads stay in step.
 */
#include "layout/text_parts.h"

#include "engine/records/corner_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "model/style/placement_properties.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

/// The corners that it takes to complete a parallelogram.
constexpr int c_cornersNeeded = 3;

void SetStreetTextForPosition(Eng& eng, int ilab, int ipos) {
  // Resets the held word measure even when `ipos` is 0, which stands for no position and leaves
  // the text as it is.
  eng.workRecord().g_holdWordMeasure = false;
  eng.workRecord().g_heldWordMeasureCount = 0;
  if (ipos != 0) SetLabelTextForPosition(eng, ilab, ipos);
}

bool IsSeparatorOtherThanSpace(const RawLabel& label, char16_t character) {
  return character != u' ' && label.properties()->GetSeparatorType(character) != PondraEngine::SeparatorType::None;
}

Quad QuadOfNoSize(Point2D point) { return {{point, point, point, point}}; }

/// The last quad moved on by the step from the one before it, or by its own diagonal when it is the only one.
Quad ContinueRow(const std::vector<Quad>& quads) {
  // Needs at least one quad. With first corners at x 0 and 12, the step is 12 and the new quad
  // starts at 24.
  const Quad& last = quads.back();
  return TranslatedQuad(last, quads.size() > 1 ? last[0] - quads[quads.size() - 2][0] : last[2] - last[0]);
}

}  // namespace

FlaggedText CopyLabelTextWithCharFlags(Eng& eng, int ilab, int ipos) {
  if (LabelFeatureKind(eng, ilab) == PlacementKind::Street) SetStreetTextForPosition(eng, ilab, ipos);

  FlaggedText copy;
  const TextSpan text = GetLabelCharRange(eng, ilab);
  for (int cell = text.first; cell <= text.last; ++cell) {
    const char16_t character = LabelChar(eng, cell);
    copy.text.push_back(character);
    copy.hidden.push_back(ipos != 0 ? IsCharHiddenAtPosition(eng, ilab, ipos, cell)
                                    : IsSeparatorOtherThanSpace(LabelObject(eng, ilab), character));
  }
  return copy;
}

std::vector<Quad> BuildCharacterQuadList(Eng& eng, int ilab, int ipos, const std::vector<bool>& hidden,
                                         OutlineCase mode) {
  BuildCoreLabelGeometry(eng, ilab, ipos, mode);
  const CornerArrays& corners = eng.corners();
  // Where a leading hidden character gets its empty quad; `cnt` serves when the layout left no
  // corners.
  const Point2D start = corners.Count() > 0 ? corners.Corner(1) : PositionAt(eng, ilab, ipos).cnt;

  std::vector<Quad> quads;
  quads.reserve(hidden.size());
  int offset = 0;
  for (const bool isHidden : hidden) {
    if (!isHidden && offset + c_cornersNeeded <= corners.Count()) {
      quads.push_back(
          MakeParallelogram(corners.Corner(offset + 1), corners.Corner(offset + 2), corners.Corner(offset + 3)));
      // Moves on for visible characters only; moving on for a hidden one would shift all later
      // quads.
      offset += Quad::c_numCorners;
    } else if (quads.empty()) {
      quads.push_back(QuadOfNoSize(start));
    } else {
      // A hidden character shrinks to the third corner of the quad before it; a visible one whose
      // corners have run out continues the row.
      quads.push_back(isHidden ? QuadOfNoSize(quads.back()[2]) : ContinueRow(quads));
    }
  }
  return quads;
}

}  // namespace pondra
