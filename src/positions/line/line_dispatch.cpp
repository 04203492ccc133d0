/*
 * Prepares one line label and hands it to the generator for its placement method. The stacked
 * flag, the base path and the working position are set up before the generator runs, and the
 * working label state is reset after it. The generators append the positions themselves and pass
 * on `recorded`.
 */
#include "positions/line/line_dispatch.h"

#include "engine/paths/working_paths.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "layout/path/base_path.h"
#include "model/labels/raw_label.h"
#include "model/style/line_placement_properties.h"
#include "positions/line/curved/curved_positions.h"
#include "positions/line/curved/ranked_curves.h"
#include "positions/line/straight/chord_positions.h"
#include "positions/line/straight/cleared_chords.h"
#include "positions/line/straight/horizontal_beside_line.h"
#include "positions/line/straight/horizontal_on_line.h"
#include "text/fitting/stacked_flag.h"

namespace pondra {
namespace {

constexpr int c_eitherSide = 0;

void GenerateByMethod(Eng& eng, int ilab, OutlineCase mode, bool& recorded) {
  RawLabel& label = LabelObject(eng, ilab);
  const LinePlacementCode method{iprm_rb_lab_alg(label)};
  const int side = label.lineCode;
  // There is no default case: a code that is not listed adds no positions.
  switch (method) {
    case LinePlacementCode::Horizontal:
      return GenerateLineMethod1Positions(eng, ilab, mode, HorizontalLineMethod::OnLine, recorded);
    case LinePlacementCode::HorizontalShifted:
      return GenerateLineMethod1Positions(eng, ilab, mode, HorizontalLineMethod::Shifted, recorded);
    case LinePlacementCode::Straight:
    case LinePlacementCode::Perpendicular:
    case LinePlacementCode::PerpendicularBeside:
      // The three methods share one call, so the generator has to tell perpendicular text from
      // straight text by the label itself.
      return GenerateLineMethod2Positions(eng, ilab, mode, side, ChordMethod::OnLine, recorded);
    case LinePlacementCode::StraightShifted:
      // The label's own side is not passed on here, unlike in the case above.
      return GenerateLineMethod2Positions(eng, ilab, mode, c_eitherSide, ChordMethod::Shifted, recorded);
    case LinePlacementCode::Curved:
    case LinePlacementCode::CurvedShifted:
      // Takes neither `mode` nor `side`, because this text follows the line itself and is checked
      // with `OutlineCase::Placing`.
      return GenerateLineMethod3Positions(eng, ilab, recorded);
    case LinePlacementCode::HorizontalBeside:
      return GenerateLineMethod7Positions(eng, ilab, side, recorded);
    case LinePlacementCode::StraightBeside:
      return GenerateLineMethod8Positions(eng, ilab, mode, side, recorded);
    case LinePlacementCode::CurvedBeside:
      return GenerateLineMethod9Positions(eng, ilab, mode, side, recorded);
  }
}

}  // namespace

void GenerateLineLabelTrialPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded) {
  const LineLabelPlacementProperties* const properties = Lab_LineProperties(eng, ilab);
  // A label without line properties goes on as an ordinary one.
  if (properties && properties->lineLabelType == LineLabelType::Contour) return;

  InitLabelStackedFlag(eng, ilab);
  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  // A single point gives the text no direction or length to follow. Leaving here is in order
  // because the working position is not set yet, so there is nothing to reset.
  if (WorkingPathPointCount(eng, c_basePathSlot) < 2) return;

  SetWorkingLabelPosition(eng, ilab);
  GenerateByMethod(eng, ilab, mode, recorded);
  eng.workingPaths().ResetWorkingLabelState();
}

}  // namespace pondra
