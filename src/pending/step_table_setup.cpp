/*
 * Filling the table, setting minima and applying a sequence entry throw std::logic_error, so no
 * step value is written and no SequenceMode is returned.
 */
#include "positions/street/generate/step_table_setup.h"

#include "pending/pending.h"

namespace pondra {

void FillStreetStepTable(Eng&, StepTableFill, int) { Pending("FillStreetStepTable"); }
void SetStepValuesFromMinima(Eng&, int) { Pending("SetStepValuesFromMinima"); }
SequenceMode ApplySequenceEntry(Eng&, int, int) { Pending("ApplySequenceEntry"); }
void SetSizeStepsFromVariant(Eng&, SequenceMode, int32_t) { Pending("SetSizeStepsFromVariant"); }

}  // namespace pondra
