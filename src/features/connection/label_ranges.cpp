/*
 * Keeps two ranges of feature numbers, A and B, for each label and feature kind, and uses their
 * overlap to bound which features may concern the label. A search stores the lowest and highest
 * number that passed its tests as range A, and resets range B to reach up to the feature count.
 * Searches differ in walking all features or only those near the street's grid cell, and in
 * whether a feature must be drawn over the street. When a feature comes later, the extending
 * routines adjust the ranges of labels already processed instead of searching again.
 */
#include "features/connection/label_ranges.h"

#include <algorithm>
#include <vector>

#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/placement_kind.h"
#include "features/connection/cell_walk.h"
#include "support/numeric.h"

namespace pondra {
namespace {

// A column holds both bounds of a range as one whole number, the last in its high half.
constexpr int c_halfBits = 16;
constexpr int32_t c_halfMask = (1 << c_halfBits) - 1;
// The largest number that fits in the high half without touching the sign bit, so that the shift
// down in `ReadRange` gives it back unchanged.
constexpr int32_t c_maxBound = 32767;

// A bound that does not fit becomes 0, which `IntersectLabelRanges` takes as no range at all.
// Feature 32768 is thus stored as 0.
int32_t StorableBound(int32_t bound) { return bound <= c_maxBound ? bound : 0; }

NumberRange ReadRange(const Eng& eng, int ilab, DimY column) {
  const int32_t packed = TruncateToInt(LabelDim(eng, ilab, column));
  return {packed & c_halfMask, packed >> c_halfBits};
}

void WriteRange(Eng& eng, int ilab, DimY column, NumberRange range) {
  // The shift binds tighter than the bitwise or, so only the last bound moves up: 3 to 5 is stored
  // as 5 * 65536 + 3 = 327683. Bounds must not be negative, or the first would overwrite the high
  // half.
  LabelDim(eng, ilab, column) = StorableBound(range.first) | StorableBound(range.last) << c_halfBits;
}

enum class Candidates { All, DrawnOverStreet };

/// Gathers the range of the features that may lie under one label.
class RangeSearch {
 public:
  RangeSearch(Eng& eng, int ilab, PlacementKind kind, Candidates candidates)
      : m_eng(eng), m_ilab(ilab), m_street(LabelFeatureIndex(eng, ilab)), m_kind(kind), m_candidates(candidates) {}

  void SearchAllFeatures() {
    for (int iftr = 1; iftr <= FeatureCount(m_eng); ++iftr) {
      if (!IsFeaturePurged(m_eng, iftr)) Examine(iftr);
    }
    Store();
  }

  /// Examines the feature, unless it is of another kind than the search's.
  void Examine(int iftr, PlacementKind kind) {
    if (kind == m_kind) Examine(iftr);
  }

  // Writes range A even when nothing was found, as 0 to 0. Range B starts one past its old start,
  // so a column still at 0 becomes 1 to the feature count, and each further store moves the start
  // up by one.
  void Store() {
    SetLabelRangeA(m_eng, m_kind, m_ilab, m_found);
    SetLabelRangeB(m_eng, m_kind, m_ilab, {GetLabelRangeB(m_eng, m_kind, m_ilab).first + 1, FeatureCount(m_eng)});
  }

  // With nothing listed the walk is skipped, but both ranges are still stored. Otherwise the grid
  // listing must be current, and the street's own group code is overwritten with its cell key.
  void SearchZone(int32_t numListed) {
    if (numListed != 0) {
      const int32_t key = FeatureCellKey(m_eng, m_street, GridSelector::Envelope);
      SetFeatureGroupCode(m_eng, m_street, key);
      ForEachFeatureNearCell(m_eng, key, [this](int iftr) { Examine(iftr); });
    }
    Store();
  }

 private:
  bool IsDrawnOverStreet(int iftr) const {
    const int32_t priority = iprm_rb_ftr_plt_pri(m_eng, iftr);
    const int32_t streetPriority = iprm_rb_ftr_plt_pri(m_eng, m_street);
    // At equal priority an area counts as drawn over the street, while any other kind needs a
    // higher number.
    return IsAreaKind(m_kind) ? priority >= streetPriority : priority > streetPriority;
  }

  void Examine(int iftr) {
    // The street itself is not left out here, so a search of its own kind can find it; the strict
    // priority test drops it for kinds that are not areas.
    if (FeatureKind(m_eng, iftr) != m_kind || !FeatureEnvelopesIntersect(m_eng, m_street, iftr)) return;
    if (iprm_rb_ftr_sup(m_eng, iftr) || (m_candidates == Candidates::DrawnOverStreet && !IsDrawnOverStreet(iftr)))
      return;
    // Feature numbers start at 1, so 0 means nothing found yet. Finding 9, 4 and 17 gives 4 to 17;
    // numbers in between may belong to features that failed the tests, so users of the range must
    // test them again.
    m_found = {m_found.first == 0 ? iftr : std::min(m_found.first, iftr), std::max(m_found.last, iftr)};
  }

  Eng& m_eng;
  int m_ilab;
  int m_street;
  PlacementKind m_kind;
  Candidates m_candidates;
  NumberRange m_found;
};

/// The searches of all kinds that `FeatureKind` reports, in one walk over the features instead of one walk a kind.
void SearchAllFeaturesForEachKind(Eng& eng, int ilab, Candidates candidates) {
  // A plain run makes one walk for each kind. The single walk below can replace them because
  // examining writes nothing to the labels; each search stores its ranges only at the end.
  if (IsPlainRun(eng)) {
    for (const PlacementKind kind : c_reportedKinds) RangeSearch(eng, ilab, kind, candidates).SearchAllFeatures();
    return;
  }
  std::vector<RangeSearch> searches;
  searches.reserve(c_reportedKinds.size());
  for (const PlacementKind kind : c_reportedKinds) searches.emplace_back(eng, ilab, kind, candidates);
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsFeaturePurged(eng, iftr)) continue;
    const PlacementKind kind = FeatureKind(eng, iftr);
    for (RangeSearch& search : searches) search.Examine(iftr, kind);
  }
  for (RangeSearch& search : searches) search.Store();
}

template <typename Intersect>
void ExtendRanges(Eng& eng, int iftr, Intersect intersect) {
  const PlacementKind kind = FeatureKind(eng, iftr);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelProcessed(eng, ilab) || !IsLaidAlongStreet(eng, ilab)) continue;
    if (const std::optional<NumberRange> common = intersect(eng, kind, ilab)) {
      // Only range B is written here. With A at 4 to 10, B at 1 to 20 and feature 21, it becomes 4
      // to 21.
      SetLabelRangeB(eng, kind, ilab, {std::min(iftr, common->first), std::max(iftr, common->last)});
    } else {
      // Some bound was 0, so range A starts afresh with this feature alone, and range B stays as
      // it is.
      SetLabelRangeA(eng, kind, ilab, {iftr, iftr});
    }
  }
}

}  // namespace

NumberRange GetLabelRangeA(const Eng& eng, PlacementKind kind, int ilab) {
  return ReadRange(eng, ilab, RangeAColumn(kind));
}

NumberRange GetLabelRangeB(const Eng& eng, PlacementKind kind, int ilab) {
  return ReadRange(eng, ilab, RangeBColumn(kind));
}

void SetLabelRangeA(Eng& eng, PlacementKind kind, int ilab, NumberRange range) {
  WriteRange(eng, ilab, RangeAColumn(kind), range);
}

void SetLabelRangeB(Eng& eng, PlacementKind kind, int ilab, NumberRange range) {
  WriteRange(eng, ilab, RangeBColumn(kind), range);
}

std::optional<NumberRange> IntersectLabelRanges(const Eng& eng, PlacementKind kind, int ilab) {
  const NumberRange rangeA = GetLabelRangeA(eng, kind, ilab);
  const NumberRange rangeB = GetLabelRangeB(eng, kind, ilab);
  if (rangeA.first == 0 || rangeA.last == 0 || rangeB.first == 0 || rangeB.last == 0) return std::nullopt;
  // Ranges that do not meet come out reversed, not empty: 2 to 5 and 8 to 20 give 8 to 5. Callers
  // must expect a first bound above the last.
  return NumberRange{std::max(rangeA.first, rangeB.first), std::min(rangeA.last, rangeB.last)};
}

std::optional<NumberRange> IntersectLabelRangesClamped(const Eng& eng, PlacementKind kind, int ilab) {
  std::optional<NumberRange> common = IntersectLabelRanges(eng, kind, ilab);
  // Pulls the first bound down to the last, so the reversed 8 to 5 becomes 5 to 5.
  if (common) common->first = std::min(common->first, common->last);
  return common;
}

void FindKindLabelRange(Eng& eng, int ilab, PlacementKind kind) {
  RangeSearch(eng, ilab, kind, Candidates::All).SearchAllFeatures();
}

void FindKindLabelRangeOrdered(Eng& eng, int ilab, PlacementKind kind) {
  RangeSearch(eng, ilab, kind, Candidates::DrawnOverStreet).SearchAllFeatures();
}

void FindLabelRangesOfAllKinds(Eng& eng, int ilab) { SearchAllFeaturesForEachKind(eng, ilab, Candidates::All); }

void FindLabelRangesOfAllKindsOrdered(Eng& eng, int ilab) {
  SearchAllFeaturesForEachKind(eng, ilab, Candidates::DrawnOverStreet);
}

void FindKindLabelRangeInZone(Eng& eng, int ilab, PlacementKind kind, int32_t numListed) {
  RangeSearch(eng, ilab, kind, Candidates::All).SearchZone(numListed);
}

void FindKindLabelRangeInZoneOrdered(Eng& eng, int ilab, PlacementKind kind, int32_t numListed) {
  RangeSearch(eng, ilab, kind, Candidates::DrawnOverStreet).SearchZone(numListed);
}

void ExtendStreetLabelRanges(Eng& eng, int iftr) { ExtendRanges(eng, iftr, IntersectLabelRangesClamped); }

// Differs from the clamped form only where the ranges do not meet: for a reversed 8 to 5 and
// feature 21, range B becomes 8 to 21 here and 5 to 21 there.
void ExtendStreetLabelRangesUnclamped(Eng& eng, int iftr) { ExtendRanges(eng, iftr, IntersectLabelRanges); }

}  // namespace pondra
