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

/// Whether the label's class lets it become narrower or smaller at all.
bool CanCompressOrReduceLabel(const Eng& eng, int ilab);

/// The separators of the label's text at which a line always breaks.
int CountLabelSeparatorChars(const Eng& eng, int ilab);

}  // namespace pondra
