/*
 * Answers the algorithm, stacking and flag queries of three text headers with std::logic_error.
 */
#include "text/measure/alignment.h"
#include "text/measure/label_flags.h"
#include "text/measure/stacking.h"

#include "pending/pending.h"

namespace pondra {

int GetPointLabelAlg(const Eng&, int) { Pending("GetPointLabelAlg"); }
int GetAreaLabelAlg(const Eng&, int) { Pending("GetAreaLabelAlg"); }
int GetKind4LabelAlg(const Eng&, int) { Pending("GetKind4LabelAlg"); }
int GetStreetLabelAlg(const Eng&, int) { Pending("GetStreetLabelAlg"); }
// Returns a LineLabelAlg, unlike the plain int of the other four algorithm queries.
LineLabelAlg GetLineLabelAlg(const Eng&, int) { Pending("GetLineLabelAlg"); }
bool IsStackingCandidate(const Eng&, int) { Pending("IsStackingCandidate"); }
// Throws before storing flags, so nothing is cached for the label.
void CacheLabelFlags(Eng&, int) { Pending("CacheLabelFlags"); }

}  // namespace pondra
