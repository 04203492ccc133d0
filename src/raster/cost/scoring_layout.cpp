/*
 * Puts one label's footprint into the corner arrays, taking the first of three routes that
 * applies: the work table, growth of the plain footprint already there, or a fresh layout. The
 * routes are linked by `g_expandedFootprint` and the noted label and position: a whole plain
 * layout sets them, and a growth needs them and clears the flag. A growth therefore has to follow
 * the plain layout of the same position directly.
 */
#include "raster/cost/scoring_layout.h"

#include <optional>

#include "engine/eng.h"
#include "engine/records/laid_words.h"
#include "engine/records/layout_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_forms.h"
#include "layout/cell_scale.h"
#include "layout/character_cells.h"
#include "layout/label_geometry.h"
#include "layout/shape_cache_state.h"
#include "raster/cost/score_state.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

constexpr int c_numStreetParts = 8;

/// For the length of a scope, leaves some words out of a street layout and shrinks the cells of the others.
class [[nodiscard]] StreetScoringSetup {
 public:
  // Words 3 to 4, for instance, switch off parts 1, 2 and 5 to 8.
  StreetScoringSetup(Eng& eng, int ilab, int ipos, PieceRange words) : m_eng(eng) {
    if (words.last <= c_numStreetParts) SwitchOff(1, words.first - 1);
    // With a last word of 0 this would switch off all eight parts, hence the test.
    if (words.last >= 1) SwitchOff(words.last + 1, c_numStreetParts);
    SetPositionScaleFactors(eng, ilab, ipos);
  }
  ~StreetScoringSetup() {
    m_eng.layout().ResetCellScale();
    m_eng.laidWords().StreetPartSwitches.Reset();
  }

  StreetScoringSetup(const StreetScoringSetup&) = delete;
  StreetScoringSetup& operator=(const StreetScoringSetup&) = delete;

 private:
  void SwitchOff(int firstWord, int lastWord) {
    for (int word = firstWord; word <= lastWord; ++word) m_eng.laidWords().StreetPartSwitches.Set(word, 0);
  }

  Eng& m_eng;
};

// The flag alone tells only that some plain footprint is there, so label and position must match
// too.
bool HoldsPlainFootprint(const Eng& eng, int ilab, int ipos) {
  const ScoreState& state = eng.scoreState();
  return eng.layout().g_expandedFootprint && state.plainLabel == ilab && state.plainPosition == ipos;
}

/// The next layout takes the note back.
void NotePlainFootprint(Eng& eng, int ilab, int ipos) {
  eng.layout().g_expandedFootprint = true;
  eng.scoreState().plainLabel = ilab;
  eng.scoreState().plainPosition = ipos;
}

void GrowByBuffer(Eng& eng, int ilab, int variant) {
  ExpandCharacterQuads(eng, ilab, variant, OutlineCase::Scoring, /*boxCount=*/0, /*bufferCount=*/1);
  // The corner arrays now hold grown cells; with the flag left set, the next request could grow
  // them a second time.
  eng.layout().g_expandedFootprint = false;
}

}  // namespace

bool LayOutForScoring(Eng& eng, int ilab, int ipos, const ScoreRequest& request) {
  const int variant = request.variant;
  SelectCurrentLabel(eng, ilab);
  if (eng.shapeCache().m_workTableOn) {
    BuildLabelGeometry(eng, ilab, OutlineCase::Scoring, ipos, variant, WorkTableSlotOfPosition(eng, ilab, ipos));
    return true;
  }
  if (request.growPlainFootprint && variant != c_plainFootprint && HoldsPlainFootprint(eng, ilab, ipos)) {
    GrowByBuffer(eng, ilab, variant);
    return true;
  }

  // Declared outside the `if` so that switches and cell scale last through the layout; they are
  // reset on the failure return too.
  std::optional<StreetScoringSetup> street;
  if (IsLaidAlongStreet(eng, ilab)) street.emplace(eng, ilab, ipos, request.pieces);
  BuildLabelGeometry(eng, ilab, OutlineCase::Scoring, ipos, variant);
  if (eng.layout().g_geometryFailed) return false;
  // A layout of some words only is not noted, since growing it later would miss the others.
  if (variant == c_plainFootprint && request.pieces.IsWhole()) NotePlainFootprint(eng, ilab, ipos);
  return true;
}

}  // namespace pondra
