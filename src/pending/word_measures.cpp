#include "positions/line/words/word_measures.h"

#include "pending/pending.h"

namespace pondra {

double GetWordSpaceWidth(Eng&, int, int) { Pending("GetWordSpaceWidth"); }

}  // namespace pondra
