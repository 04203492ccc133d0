/*
 * Finds the label that belongs with another, by two separate means: pairs follow from a label's
 * place in a number range, links from values stored with each label. Until the range is set, it is
 * 0 to 0 and no label has a partner.
 */
#include "engine/labels/label_pairs.h"

#include <cstdlib>

#include "engine/labels/label_pair_state.h"
#include "engine/store/position_accessors.h"
#include "support/numeric.h"

namespace pondra {

int PairedLabel(const Eng& eng, int ilab) {
  const LabelPairs& pairs = eng.labelPairs();
  if (ilab < pairs.m_pairedLabelFirst || ilab > pairs.m_pairedLabelLast) return 0;
  // With a range of 11 to 15, 11 and 12 are partners, as are 13 and 14; 15 leads a pair without a
  // second label and gets 0.
  const bool leadsPair = (ilab - pairs.m_pairedLabelFirst) % 2 == 0;
  if (!leadsPair) return ilab - 1;
  return ilab < pairs.m_pairedLabelLast ? ilab + 1 : 0;
}

int PairedLabelWithPositions(const Eng& eng, int ilab) {
  const int partner = PairedLabel(eng, ilab);
  // Without a partner the result is 0 whatever the count says.
  return LabelPositionCount(eng, partner) > 0 ? partner : 0;
}

void SetPairedLabelFirst(Eng& eng, int ilab) { eng.labelPairs().m_pairedLabelFirst = ilab; }
void SetPairedLabelLast(Eng& eng, int ilab) { eng.labelPairs().m_pairedLabelLast = ilab; }
void SetExcludedLabelFirst(Eng& eng, int ilab) { eng.labelPairs().m_excludedLabelFirst = ilab; }
void SetExcludedLabelLast(Eng& eng, int ilab) { eng.labelPairs().m_excludedLabelLast = ilab; }

bool IsLabelInExcludedRange(const Eng& eng, int ilab) {
  const LabelPairs& pairs = eng.labelPairs();
  return ilab >= pairs.m_excludedLabelFirst && ilab <= pairs.m_excludedLabelLast;
}

void AddLabelLinkNumber(Eng& eng, int ilab, int32_t number) {
  LabelLinkWord& link = eng.labelStore().LabelLinkNumber.GrowTo(ilab);
  link.magnitude += std::abs(number);
  // The sign is kept apart from the sum, so 3 and then -2 give -5, not 1.
  if (number < 0) link.negative = true;
}

int32_t GetLabelLinkNumber(const Eng& eng, int ilab) {
  const LabelLinkWord& link = eng.labelStore().LabelLinkNumber[ilab];
  return link.negative ? -link.magnitude : link.magnitude;
}

int NextLabelInChain(const Eng& eng, int ilab) {
  const int32_t link = RoundHalfAway(LabelDim(eng, ilab, DimX::ChainLink));
  // The stored link is one more than the label's number: 8 leads to label 7.
  return link > 0 && IsLabelNumber(eng, link - 1) ? link - 1 : 0;
}

}  // namespace pondra
