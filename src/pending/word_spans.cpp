/*
 * The one function hands its name to Pending and relies on it not returning.
 */
#include "positions/line/words/word_spans.h"

#include "pending/pending.h"

namespace pondra {

std::optional<double> GetPartSeparation(Eng&, int, int) { Pending("GetPartSeparation"); }

}  // namespace pondra
