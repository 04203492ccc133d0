#pragma once

namespace pondra {

class Eng;

/// The least strict level of labelling by repetition; 1 is the strictest.
inline constexpr int c_lastContourLevel = 9;

enum class ContourScope : bool { Slopes, AllContours };

/// The last pass is only for the contours without a label whose class never deletes one.
enum class ContourPass : bool { Regular, Last };

/// Places labels in the free stretches of the contours, at positions that are good enough for `level`.
void LabelContoursByRepetition(Eng& eng, ContourScope scope, int level, ContourPass pass);

/// Settles the codes of the labels that the slopes' contours have to spare.
void WalkContourLabelChains(Eng& eng);

}  // namespace pondra
