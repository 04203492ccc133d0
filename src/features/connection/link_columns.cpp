#include "features/connection/link_columns.h"

#include <cstdlib>
#include <vector>

#include "engine/labels/label_pairs.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "features/connection/label_ranges.h"
#include "support/numeric.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// The last two labels of those that share a link number; 0 where there are fewer.
struct LinkGroup {
  int last = 0;
  int lastButOne = 0;
};

/// Link numbers that differ by a multiple of the label count belong to one group.
int GroupIndex(const Eng& eng, int32_t link) { return WrapIndex(std::abs(link) - 1, LabelCount(eng)); }

std::vector<LinkGroup> FindLinkGroups(const Eng& eng) {
  std::vector<LinkGroup> groups(LabelCount(eng));
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    const int32_t link = GetLabelLinkNumber(eng, ilab);
    if (link == 0) continue;
    LinkGroup& group = groups[GroupIndex(eng, link)];
    group = {ilab, group.last};
  }
  return groups;
}

/// One more than the partner's number, with the sign of the link number and the multiple of the label count in it.
int32_t ChainLinkOf(const Eng& eng, int ilab, const std::vector<LinkGroup>& groups) {
  const int32_t link = GetLabelLinkNumber(eng, ilab);
  if (link == 0) return 0;
  const int index = GroupIndex(eng, link);
  const int partner = groups[index].last != ilab ? groups[index].last : groups[index].lastButOne;
  if (partner == 0) return 0;
  const int32_t magnitude = partner + std::abs(link) - index;
  return link < 0 ? -magnitude : magnitude;
}

struct StreetOrigin {
  int32_t pieceGeneration = 0;
  int32_t parentStreet = 0;
  int32_t chainLink = 0;
};

void WriteLinkColumns(Eng& eng, int ilab, const StreetOrigin& origin) {
  // The first of these gives way to the junction's stretch when the street's ends are measured.
  LabelDim(eng, ilab, DimX::StartJunction) = LabelDim(eng, ilab, DimX::PieceGeneration) = origin.pieceGeneration;
  LabelDim(eng, ilab, DimY::ParentStreet) = origin.parentStreet;
  LabelDim(eng, ilab, DimX::ChainLink) = origin.chainLink;
}

}  // namespace

void InitLabelLinkColumns(Eng& eng) {
  const std::vector<LinkGroup> groups = FindLinkGroups(eng);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelProcessed(eng, ilab) || !IsLaidAlongStreet(eng, ilab)) continue;
    const int iftr = LabelFeatureIndex(eng, ilab);
    WriteLinkColumns(eng, ilab,
                     {.pieceGeneration = eng.featureStore().m_ftrFlags[iftr].pieceGeneration,
                      .parentStreet = GetFeaturePackedValue(eng, iftr),
                      .chainLink = ChainLinkOf(eng, ilab, groups)});
  }
}

void InitJoinedLabelLinkColumns(Eng& eng, int ilab) {
  WriteLinkColumns(eng, ilab, {});
  const int alignment = LabelAlgForKind5(eng, ilab);
  if (alignment < 1) return;

  // A label on its street is only in conflict with the features that are drawn over the street.
  const bool onStreet = alignment == c_streetCurved || alignment == c_streetStraight;
  if (IsPlainRun(eng)) {  // A walk over the features for each kind.
    const auto findRange = onStreet ? FindKindLabelRangeOrdered : FindKindLabelRange;
    for (const PlacementKind kind : c_reportedKinds) findRange(eng, ilab, kind);
  } else if (onStreet) {
    FindLabelRangesOfAllKindsOrdered(eng, ilab);
  } else {
    FindLabelRangesOfAllKinds(eng, ilab);
  }
}

}  // namespace pondra
