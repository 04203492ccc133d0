/*
 * Throws std::logic_error rather than answering true or false.
 */
#include "text/line_label_predicates.h"

#include "pending/pending.h"

namespace pondra {

bool IsActiveStreetLabel(const Eng&, int) { Pending("IsActiveStreetLabel"); }

}  // namespace pondra
