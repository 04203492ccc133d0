#pragma once

namespace pondra {

class Eng;

/// Sets the `geomScore` of a curved position that has just been laid out: how far its characters stray from a smooth,
/// level run, how much they overlap, and how far the text runs past the end of the base path, which is `overrun`. Level
/// text without gaps scores 0, and so does a position without cells.
void MeasureCharacterRunDeviation(Eng& eng, int ilab, int ipos, double overrun = 0.0);

/// The overrun's share of the length of the base path, on a scale from 0 to `weight`.
int OverrunScore(const Eng& eng, double overrun, int weight);

}  // namespace pondra
