#pragma once

#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "positions/common/scan_ranges.h"
#include "text/fitting/strategies.h"

namespace pondra {

/// The ways in which the text of a horizontal or straight label is broken into lines.
struct TextForms {
  ScanRange splitIds;  ///< Of a label in part mode; any other has a single one, which means nothing.
  ScanRange variants;  ///< See `SplitVariantsOf`. Only 1 in part mode.

  int VariantCount() const { return variants.first - variants.last + 1; }
};

/// One of them, with a justification number.
struct LineBreaking {
  int splitId = 0;
  int variant = 0;
  int justification = 1;
};

/// All that the label has. In part mode it builds the splits, and empties `m_partMaskAll`.
TextForms PrepareTextForms(Eng& eng, int ilab);

/// The ids of a position in that form. A label that is not stacked keeps to one line in every variant.
PositionIds IdsOfForm(const Eng& eng, int ilab, const LineBreaking& form, OverrunStage overrun);

/// Gives a new position the line breaks of the form, and leaves the spacing of spread text to each layout. False when a
/// label broken into parts no longer has the form's split, since measuring it again chose another: the position is
/// then to be turned away.
[[nodiscard]] bool ApplyForm(Eng& eng, int ilab, int ipos, const LineBreaking& form);
/// The same, with the breaks of the last split kept in `memo`, for positions of a label whose text stays as it is.
[[nodiscard]] bool ApplyForm(Eng& eng, int ilab, int ipos, const LineBreaking& form, PartMaskMemo& memo);

/// Starts the label's local grid afresh, and thins its marked cells to those at which the forms are tried. Returns the
/// percentage of the label that may lie outside the area.
double SampleCellsForForms(Eng& eng, int ilab, const TextForms& forms, OverrunStage overrun);

}  // namespace pondra
