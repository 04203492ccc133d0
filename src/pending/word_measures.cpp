/*
 * Both functions hand their own name to Pending and rely on it not returning.
 */
#include "positions/line/words/word_measures.h"

#include "pending/pending.h"

namespace pondra {

double GetWordSpaceWidth(Eng&, int, int) { Pending("GetWordSpaceWidth"); }

int MeasureLabelWords(Eng&, int, int) { Pending("MeasureLabelWords"); }

}  // namespace pondra
