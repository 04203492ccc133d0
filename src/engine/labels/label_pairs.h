#pragma once

#include <cstdint>

// The two ways in which labels belong together. The labels on either side of a shared area boundary are a pair; the
// labels of street pieces that continue one another are linked.

namespace pondra {

class Eng;

/// The label that is placed together with `ilab`, across a shared boundary; 0 for none. It may be deleted, and may have
/// no trial positions.
int PairedLabel(const Eng& eng, int ilab);

/// The same, but 0 too for a partner without trial positions, which can be neither moved nor drawn.
int PairedLabelWithPositions(const Eng& eng, int ilab);

void SetPairedLabelFirst(Eng& eng, int ilab);
void SetPairedLabelLast(Eng& eng, int ilab);

/// The labels that the buffer pass leaves alone.
void SetExcludedLabelFirst(Eng& eng, int ilab);
void SetExcludedLabelLast(Eng& eng, int ilab);
bool IsLabelInExcludedRange(const Eng& eng, int ilab);

/// Adds the magnitude of `number` to the label's link number, which stays negative once a negative one was added.
void AddLabelLinkNumber(Eng& eng, int ilab, int32_t number);

/// 0 for a label that is not linked.
int32_t GetLabelLinkNumber(const Eng& eng, int ilab);

/// The label that the label's `DimX::ChainLink` leads to; 0 when it names none, as a negative link never does.
int NextLabelInChain(const Eng& eng, int ilab);

}  // namespace pondra
