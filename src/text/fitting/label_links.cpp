/*
 * Decodes the number that a label's chain link holds. A value from 1 to the link count is a plain
 * link, one below minus that count is a wrapped link, and whatever lies between reads as no link.
 */
#include "text/fitting/label_links.h"

#include <algorithm>
#include <array>

#include "engine/records/connection_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_store.h"
#include "support/numeric.h"

namespace pondra {
namespace {

int32_t LinkValue(const Eng& eng, int ilab) { return RoundHalfAway(LabelDim(eng, ilab, DimX::ChainLink)); }

std::array<Point2D, 2> EndsOfLine(const Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  return {FeatureFirstPoint(eng, iftr), FeatureLastPoint(eng, iftr)};
}

}  // namespace

int GetLinkedLabel(const Eng& eng, int ilab) {
  const int32_t link = LinkValue(eng, ilab);
  return link >= 1 && link <= eng.connectionState().linkCounter ? link : 0;
}

std::optional<WrappedLink> GetLinkedLabelWrapped(const Eng& eng, int ilab) {
  const int32_t numLinks = eng.connectionState().linkCounter;
  const int32_t link = LinkValue(eng, ilab);
  if (numLinks <= 0 || link >= -numLinks) return std::nullopt;

  // With 10 links, -13 unwraps to 12, which is label 2 on side 1; -23 gives 22, label 2 on side 2.
  // Adding 1 before the negation keeps the lowest integer from overflowing.
  const int32_t unwrapped = -(link + 1);
  const int label = unwrapped % numLinks;
  if (label == 0) return std::nullopt;
  return WrappedLink{label, std::min(unwrapped / numLinks, 2)};
}

bool LinkedLabelFeaturesShareEnds(const Eng& eng, int ilab) {
  const int linked = GetLinkedLabel(eng, ilab);
  // The number is checked first, since a label without a link yields 0 here and has no line to
  // read.
  return IsLabelNumber(eng, linked) && std::ranges::is_permutation(EndsOfLine(eng, ilab), EndsOfLine(eng, linked));
}

}  // namespace pondra
