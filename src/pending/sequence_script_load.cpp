/*
 * Loading the script throws std::logic_error, leaving the engine unchanged.
 */
#include "pending/pending.h"
#include "positions/street/generate/sequence_script.h"

namespace pondra {

void LoadPositionSequenceScript(Eng&) { Pending("LoadPositionSequenceScript"); }

}  // namespace pondra
