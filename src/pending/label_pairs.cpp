/*
 * Asking for a partner throws std::logic_error; no sentinel is returned.
 */
#include "placement/label_pairs.h"

#include "pending/pending.h"

namespace pondra {

int PairedLabel(const Eng&, int) { Pending("PairedLabel"); }

}  // namespace pondra
