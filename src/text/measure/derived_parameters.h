#pragma once

namespace pondra {

class Eng;

/// The alignment code of a label of each placement kind.
int GetPointLabelAlg(const Eng& eng, int ilab);
int GetAreaLabelAlg(const Eng& eng, int ilab);
int GetKind4LabelAlg(const Eng& eng, int ilab);
int GetStreetLabelAlg(const Eng& eng, int ilab);

struct LineLabelAlg {
  int alignment = 1;
  int method = 0;  ///< The class's line code, with 3 and 4 folded to 1 and 2.
};
LineLabelAlg GetLineLabelAlg(const Eng& eng, int ilab);

/// Whether the label reads better stacked than on one line, other things being equal.
bool IsStackingCandidate(const Eng& eng, int ilab);

/// Fills the packed flags of a label and turns `m_labelFlagsCached` on.
void CacheLabelFlags(Eng& eng, int ilab);

}  // namespace pondra
