/*
 * Links the first labels of two pieces by giving both one number from a shared counter, with the
 * end at which each piece touches coded into it. The connection records are rebuilt first, because
 * the pairs are read from them.
 */
#include "features/connection/street_links.h"

#include "engine/labels/label_pairs.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_search.h"
#include "features/connection/street_likeness.h"

namespace pondra {
namespace {

bool AreOfSameCut(const Eng& eng, int iftr, int other) {
  const auto& flags = eng.featureStore().m_ftrFlags;
  // Generation 0 stands for no cut, so two pieces that both have 0 may still be linked.
  return flags[iftr].pieceGeneration != 0 && flags[iftr].pieceGeneration == flags[other].pieceGeneration;
}

bool MayBeLinked(const Eng& eng, int iftr, int other) {
  return iftr != other && !AreOfSameCut(eng, iftr, other) &&
         SymbolsMatch(eng, SymbolMatch::WidthsAndPlotPriority, iftr, other) && HaveSameName(eng, iftr, other);
}

void LinkAtEnd(Eng& eng, int iftr, FeatureEnd end, int32_t link) {
  // With 100 labels, link 7 becomes -107 at a first vertex and -207 at a last one. `GroupIndex` in
  // link_columns.cpp disregards multiples of the label count, so both fall into one group.
  const int32_t endCode = (end == FeatureEnd::First ? 1 : 2) * LabelCount(eng);
  AddLabelLinkNumber(eng, NthLabelOfFeature(eng, iftr, 1), -(link + endCode));
}

void LinkAtEqualEnds(Eng& eng, int iftr, int other) {
  for (const FeatureEnd otherEnd : {FeatureEnd::First, FeatureEnd::Last}) {
    for (const FeatureEnd end : {FeatureEnd::First, FeatureEnd::Last}) {
      if (!FeatureVerticesEqual(eng, iftr, EndVertex(eng, iftr, end), other, EndVertex(eng, other, otherEnd))) continue;
      // Two pieces that close a ring touch at two pairs of ends, and each pair draws its own
      // number.
      const int32_t link = ++eng.connectionState().linkCounter;
      LinkAtEnd(eng, iftr, end, link);
      LinkAtEnd(eng, other, otherEnd, link);
    }
  }
}

}  // namespace

void PairStreetFeaturesAtJunctions(Eng& eng) {
  FindConnectionCandidates(eng, PlacementKind::Street, ConnectionMode::EndsOnly);
  if (IsEngineErrorSet(eng)) return;
  for (const ConnectionRecord& record : eng.connectionState().records) {
    if (record.members.size() != 2) continue;
    const int iftr = record.members.front().feature();
    const int other = record.members.back().feature();
    if (MayBeLinked(eng, iftr, other)) LinkAtEqualEnds(eng, iftr, other);
  }
}

void AddLinkNumberToStreetLabels(Eng& eng, int32_t number) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    // The kind of the feature decides here, not the label's alignment or whether it is processed.
    if (LabelFeatureKind(eng, ilab) == PlacementKind::Street) AddLabelLinkNumber(eng, ilab, number);
  }
}

}  // namespace pondra
