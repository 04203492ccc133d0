/*
 * Each of the four functions only hands its own name to Pending; the one that yields a count has
 * no return statement, so it relies on that call not coming back.
 */
#include "positions/street/passes/word_ranges.h"
#include "positions/street/passes/linked_pairs.h"

#include "pending/pending.h"

namespace pondra {

void SelectNthWordRange(Eng&, int, int, int) { Pending("SelectNthWordRange"); }
int32_t CacheMaxLabelWordCount(Eng&, int) { Pending("CacheMaxLabelWordCount"); }
void LinkLabelPair(Eng&, int, int) { Pending("LinkLabelPair"); }
void LinkLabelPairByKind(Eng&, int, int, int) { Pending("LinkLabelPairByKind"); }

}  // namespace pondra
