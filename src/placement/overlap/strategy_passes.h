#pragma once

#include "engine/store/number_range.h"

// The passes that get a label out of a conflict by changing the label itself. They go in sweeps, the least important
// label first: each label in conflict takes one step and gets new trial positions, until a sweep changes nothing. If
// any label has changed, all are then repositioned. Labels that are laid along a street have strategies of their own.

namespace pondra {

class Eng;

/// A step makes the label narrower or, at the limit of that, smaller.
void CompressionReductionPass(Eng& eng, NumberRange priorities);

/// A step takes the next shorter form of the label's text.
void AbbreviationPass(Eng& eng, NumberRange priorities);

}  // namespace pondra
