#include "features/connection/connection_stage.h"

#include "engine/run/process_timer.h"
#include "engine/run/run_state.h"
#include "engine/run/stages/stage_snapshots.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_search.h"
#include "features/connection/feature_join.h"
#include "features/connection/junction_filters.h"
#include "features/connection/street_likeness.h"
#include "features/feature_filter.h"
#include "model/features/placement_table.h"

namespace pondra {
namespace {

// The group codes of the pieces during a pass.
constexpr int32_t c_freePiece = 0;
constexpr int32_t c_chainedPiece = 1;

bool IsFreePiece(const Eng& eng, int iftr) { return FeatureGroupCode(eng, iftr) == c_freePiece; }

bool IsConnectionStartFeature(const Eng& eng, int iftr) {
  return !IsFeaturePurged(eng, iftr) && FeatureKind(eng, iftr) == PlacementKind::Street && IsFreePiece(eng, iftr) &&
         NthLabelOfFeature(eng, iftr, 1) > 0 && FeaturePointCount(eng, iftr) >= 2;
}

/// The one free piece of the same name at a record; 0 when there are none or several, or when it looks different.
int ChooseContinuation(const Eng& eng, int record, int piece) {
  int candidate = 0;
  for (const ConnectionMember& member : ConnectionMembers(eng, record)) {
    const int other = member.feature();
    if (!IsFreePiece(eng, other) || !HaveSameName(eng, piece, other)) continue;
    if (candidate != 0) return 0;
    if (!SymbolsMatch(eng, SymbolMatch::Widths, piece, other) || !LabelsLookAlike(eng, other, piece)) return 0;
    candidate = other;
  }
  return candidate;
}

bool JoinContinuation(Eng& eng, int piece, int chain) {
  if (!JoinFeatureGeometries(eng, chain, piece)) return false;
  SetFeatureGroupCode(eng, piece, c_chainedPiece);
  return true;
}

/// Joins pieces at the last vertex of `chain`, which is an end of `piece`, as long as one continues it. Returns whether
/// any did.
bool ExtendChainAtEnd(Eng& eng, int chain, int piece) {
  bool joined = false;
  while (const int record = FindConnectionRecordAtVertex(eng, chain, FeaturePointCount(eng, chain))) {
    if (ConnectionMemberCount(eng, record) < 2) break;
    piece = ChooseContinuation(eng, record, piece);
    if (piece == 0 || !JoinContinuation(eng, piece, chain) || IsEngineErrorSet(eng)) break;
    joined = true;
  }
  return joined;
}

/// What a pass does once the engine's error code is set.
enum class OnError { Stop, GoOn };

bool MustStop(const Eng& eng, OnError onError) { return onError == OnError::Stop && IsEngineErrorSet(eng); }

/// Adds a copy of `start` that has grown at both ends. It runs the other way round.
void BuildChain(Eng& eng, int start, OnError onError) {
  const int chain = AddLineFeatureToTable(eng, start, LabelCopies::With);
  if (chain == 0) return;
  SetFeatureGroupCode(eng, start, c_chainedPiece);

  const bool grewForwards = ExtendChainAtEnd(eng, chain, start);
  if (MustStop(eng, onError)) return;
  ReverseFeature(eng, chain);
  const bool grewBackwards = ExtendChainAtEnd(eng, chain, start);
  if (MustStop(eng, onError)) return;
  if (grewForwards || grewBackwards) RecordCapacityUse(eng, CapacityItem::FeaturePoints, FeaturePointCount(eng, chain));
}

/// The next labelled street of the pass, from `cursor` on, and moves the cursor past it; 0 when there is none up to
/// `lastPiece`. So every street is taken once, also one that could not be copied.
int NextConnectionStartFeature(const Eng& eng, int& cursor, int32_t lastPiece) {
  for (; cursor <= lastPiece; ++cursor) {
    if (IsConnectionStartFeature(eng, cursor)) return cursor++;
  }
  return 0;
}

void ReplacePiecesByChains(Eng& eng, OnError onError) {
  SetAllFeatureGroupCodes(eng, c_freePiece);
  const int32_t lastPiece = FeatureCount(eng);
  int cursor = 1;
  while (const int start = NextConnectionStartFeature(eng, cursor, lastPiece)) {
    BuildChain(eng, start, onError);
    if (MustStop(eng, onError)) return;
  }
  PurgeGroupedFeatures(eng);
}

bool HasRecords(const Eng& eng) { return !eng.connectionState().records.empty(); }

/// Returns whether there are any junctions to work on.
bool StartPass(Eng& eng) {
  SaveStageSnapshot(eng, SnapshotSlot::Spare);
  FindConnectionCandidates(eng, PlacementKind::Street, ConnectionMode::EndsOnly);
  return !IsEngineErrorSet(eng) && HasRecords(eng);
}

void ConnectFeaturesPass(Eng& eng) {
  if (!StartPass(eng)) return;
  KeepPlainContinuations(eng);
  ReplacePiecesByChains(eng, OnError::Stop);
}

void ConnectFeaturesSecondPass(Eng& eng) {
  if (!StartPass(eng)) return;
  ResolveMultiwayJunctions(eng);
  if (HasRecords(eng)) ReplacePiecesByChains(eng, OnError::GoOn);
}

}  // namespace

void ICONNECT_FEATURES(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::ConnectFeatures, "ICONNECT_FEATURES");
  eng.connectionState().records.clear();
  if (IsEngineErrorSet(eng) || eng.featureStore().m_numFtrsOfKind[PlacementKind::Street] < 2 ||
      eng.labelStore().m_numLabsOfKind[PlacementKind::Street] < 2) {
    return;
  }
  ConnectFeaturesPass(eng);
  ConnectFeaturesSecondPass(eng);
}

}  // namespace pondra
