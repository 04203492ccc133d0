#pragma once

namespace pondra {

class Eng;

/// The least width of the label, in percent: its class's limit, kept between that of the quality level and 100. 0 for
/// an empty slot.
double rprmp_rb_lab_cmp_min(const Eng& eng, int ilab);

/// The step of compression, 0.1 to 100 percent. The class's step is multiplied when it would take twenty or more.
double rprmp_rb_lab_cmp_stp(const Eng& eng, int ilab);

/// The least text height of the label; its full height when it is not to be reduced.
double rprm_rb_lab_rdf_min(const Eng& eng, int ilab);

/// The step of reduction, a hundredth of the full height at least. It is multiplied like that of compression.
double rprm_rb_lab_rdf_stp(const Eng& eng, int ilab);

/// The same two in percent of the full height.
double rprmp_rb_lab_rdf_min(const Eng& eng, int ilab);
double rprmp_rb_lab_rdf_stp(const Eng& eng, int ilab);

/// Whether the label's class lets it become narrower or smaller at all.
bool CanCompressOrReduceLabel(const Eng& eng, int ilab);

/// Starts a sequence of steps for the current label, from the present width and height percentages: sets
/// `m_aspectPercent` and `m_reducedTextSize`. Its block must be at full size.
void StartCompressionAndReduction(Eng& eng);

enum class ShrinkAction {
  Test = 0,               ///< Only tell whether a step is left.
  Step = 1,               ///< A reduced label stays as compressed as it was.
  StepAndDecompress = 2,  ///< A reduced label regains its proportions.
};

enum class ShrinkMode { Compression = 0, Reduction = 1, CompressionThenReduction = 2 };

/// Makes the label one step narrower or smaller: sets `m_widthPercent` and `m_heightPercent`, and measures it. False,
/// with nothing changed, when the step would pass the limit by more than 0.01, or would not lower a size as large as
/// an infinite one.
bool StepCompressionOrReduction(Eng& eng, int ilab, ShrinkAction action, ShrinkMode mode);

/// Makes the position's compression and reduction the current ones and measures the label with them. A label that
/// cannot shrink gets the full size, and is not measured.
void ApplyPositionReduction(Eng& eng, int ilab, int ipos);

/// Stores the current compression and reduction in the position.
void StorePositionReduction(Eng& eng, int ilab, int ipos);

}  // namespace pondra
