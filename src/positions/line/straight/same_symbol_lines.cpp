#include "positions/line/straight/same_symbol_lines.h"

#include <algorithm>
#include <vector>

#include "engine/store/label_parameters.h"
#include "geometry/quad.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "model/features/spatial_index.h"
#include "model/style/feature_symbols.h"
#include "model/style/line_placement_properties.h"
#include "model/style/symbol_properties.h"
#include "positions/common/layout/corner_state.h"
#include "positions/line/line_candidate.h"
#include "support/text16.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

bool IsInk(const Eng& eng, int ilab, int cell) {
  const char16_t character = LabelChar(eng, cell);
  return !IsBlankChar(character) && character != c_guardCharacter &&
         LabelCharSeparatorType(eng, ilab, cell) == SeparatorType::None;
}

/// From the corner arrays, as far as they reach: a boxed label has only its outline there.
std::vector<Quad> CollectLabelCharacterQuads(Eng& eng, int ilab, int ipos) {
  const CornerArrays& corners = eng.corners();
  std::vector<Quad> quads;
  for (const CharSlot& slot : LabelCharSlots(eng, ilab, ipos)) {
    if (!slot.drawn || !IsInk(eng, ilab, slot.cell) || !corners.HasCellAt(slot.cornerOffset)) continue;
    const Quad cell = corners.CellAt(slot.cornerOffset);
    quads.push_back(MakeParallelogram(cell[0], cell[1], cell[2]));
  }
  return quads;
}

bool QuadTouchesStroke(const Quad& quad, CoordArrays line, double halfWidth) {
  for (int vertex = 1; vertex < line.Size(); ++vertex) {
    if (QuadsOverlap(SegmentBox(line[vertex - 1], line[vertex], halfWidth, halfWidth), quad)) return true;
  }
  return false;
}

bool QuadsTouchSameSymbolLine(const Eng& eng, int iftr, const std::vector<Quad>& quads, const SpatialIndex& lines) {
  const SymbolProperties& symbol = *FeatureObject(eng, iftr).symbol();
  const double halfWidth = 0.5 * FeatureSymbolSize(eng, iftr);
  std::vector<int> near;
  return std::ranges::any_of(quads, [&](const Quad& quad) {
    near.clear();
    lines.Query(QuadEnvelope(quad), near);
    return std::ranges::any_of(near, [&](int other) {
      const Feature& line = FeatureObject(eng, other);
      return other != iftr && line.symbol()->IsEqual(symbol) &&
             QuadTouchesStroke(quad, line.geometry().coords(), halfWidth);
    });
  });
}

}  // namespace

bool LabelCrossesSameSymbolLine(Eng& eng, int ilab, LineCandidate& candidate) {
  const LineLabelPlacementProperties* const properties = Lab_LineProperties(eng, ilab);
  if (!properties || properties->lineLabelType != LineLabelType::Address) return false;
  candidate.EnsureLaidOut();
  return QuadsTouchSameSymbolLine(eng, LabelFeatureIndex(eng, ilab),
                                  CollectLabelCharacterQuads(eng, ilab, candidate.ipos()), BuildLineSpatialIndex(eng));
}

}  // namespace pondra
