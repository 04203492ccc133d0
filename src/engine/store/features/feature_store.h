#pragma once

#include <cstdint>
#include <vector>

#include "engine/eng.h"
#include "engine/store/placement_kind.h"
#include "engine/store/status_word.h"
#include "geometry/envelope.h"
#include "geometry/point.h"
#include "support/per_item_vector.h"

namespace pondra {

struct FeatureStatusWord : StatusWord {
  bool refilterMark = false;  ///< A label nearby has changed, so this feature's labels must be filtered again.
};

/// What street preparation and the rasteriser note on a feature.
struct FeatureFlags {
  uint8_t pieceGeneration = 0;  ///< 0 an uncut street, 1 a piece of the latest cut, 2 a piece of an earlier one.
  bool rasterBit = false;       ///< An area is filled by its cells' centres; a street is drawn already.
};

/// Copies of the parameters that the innermost loops read. Valid while `m_ftrParamsPacked` is on.
struct PackedFeatureParameters {
  int8_t symbolCode = 0;  ///< Of a point, 0 to 16; 1 for any other feature.
  bool suppressed = false;
};

/// The vertices of one feature, kept while a generator edits them in place.
struct SavedFeatureCoords {
  std::vector<double> m_savedX;
  std::vector<double> m_savedY;
  bool m_savedRasterBit = false;
};

/// What the run holds for each feature, by feature number `iftr`. A feature is never removed, only given a deletion
/// code. Assigning a fresh record empties the store.
struct FeatureStore {
  int32_t m_numFtrs = 0;
  KindCounts m_numFtrsOfKind;  ///< By the stored kind that each feature was added with.
  int32_t m_numFtrsInactive = 0;
  KindCounts m_numFtrsInactiveOfKind;  ///< By the kind that `FeatureKind` reports.

  PerItemVector<PlacementKind> m_ftrKind;  ///< The stored kind; `FeatureKind` gives the one in force.
  PerItemVector<FeatureStatusWord> m_ftrStatus;
  PerItemVector<FeatureFlags> m_ftrFlags;
  PerItemVector<int32_t> m_ftrRasterRefs;  ///< How many times the feature has been asked into the raster.
  PerItemVector<PackedFeatureParameters> m_ftrParams;
  PerItemVector<int8_t> m_ftrWeightClass;  ///< A copy of `iprm_rb_ftr_xovl`, valid with `m_ftrParams`.
  bool m_ftrParamsPacked = false;          ///< The accessors read these copies instead of the objects.

  /// Of a line, the side for its label (odd 1, even 2, 0 undecided); of an area, the special area that contains it; of
  /// a street piece, its parent (see `SetFeaturePackedValue`).
  PerItemVector<int32_t> m_ftrMark;

  /// The key that the pass in hand has given the feature, 0 for none. In the coarse grid a positive key is a cell, -c
  /// is column c and -1000 - r is row r.
  PerItemVector<int32_t> m_ftrGroup;

  /// A work list of feature numbers: the collectors' result in 1..`m_numNeighbours`, or the obstacle groups.
  PerItemVector<int32_t> m_ftrNeighbours;
  int32_t m_numNeighbours = 0;

  /// A selection of features in the order in which a pass walks them; see `ListedFeature`.
  PerItemVector<int32_t> m_ftrIndexList;
  bool m_ftrIndexListOn = false;

  bool m_pointsWithoutSymbol = false;  ///< Points that have no symbol are placed as `AreaAsPoint`.
  bool m_areaPointMode = false;        ///< So are areas whose label's first position stands outside them.

  mutable double m_lastFtrLength = 0.0;       ///< The length of the line in hand; `FeatureLength` sets it.
  PerItemVector<double> g_featureCumLengths;  ///< By vertex; the table that the stages give `FeatureCumulativeLengths`.
  Envelope m_ftrWindow;                       ///< The envelope of the feature in hand; `SetupMapExtent` sets it.
  Point2D m_rotationPivot;                    ///< The point about which the area in hand is turned.
  SavedFeatureCoords savedCoords;
};

/// The number of features, and so the highest feature number.
inline int32_t FeatureCount(const Eng& eng) { return eng.featureStore().m_numFtrs; }

inline bool IsFeatureNumber(const Eng& eng, int iftr) { return iftr >= 1 && iftr <= FeatureCount(eng); }

/// Adds an active feature of the given stored kind and returns its number.
int AddFeatureSlot(Eng& eng, PlacementKind kind);

// Kinds.

/// Why a feature is reported under another kind than the stored one.
enum class KindFold : int8_t {
  None = 0,
  BySymbolOrMark = 1,  ///< A point without a symbol, or a special area.
  ByPosition = 2,      ///< An area whose label's first position stands outside it.
};

struct ReportedKind {
  PlacementKind kind;
  KindFold fold = KindFold::None;
};

/// The kind under which a feature's labels are placed now, never `SpecialArea`, and why it is not the stored one.
ReportedKind FeatureKindWithFold(const Eng& eng, int iftr);

inline PlacementKind StoredFeatureKind(const Eng& eng, int iftr) { return eng.featureStore().m_ftrKind[iftr]; }

inline bool IsSpecialArea(const Eng& eng, int iftr) {
  return StoredFeatureKind(eng, iftr) == PlacementKind::SpecialArea;
}

/// The kind under which a feature's labels are placed now, never `SpecialArea`.
inline PlacementKind FeatureKind(const Eng& eng, int iftr) {
  const FeatureStore& store = eng.featureStore();
  const PlacementKind stored = store.m_ftrKind[iftr];
  const bool mayFold = (stored == PlacementKind::Point && store.m_pointsWithoutSymbol) ||
                       (stored == PlacementKind::Area && store.m_areaPointMode) || stored == PlacementKind::SpecialArea;
  return mayFold ? FeatureKindWithFold(eng, iftr).kind : stored;
}

/// Stores a kind, or puts back one that `FeatureKindWithFold` reported: a special area stays special. No count moves.
void SetFeatureKind(Eng& eng, int iftr, PlacementKind kind, KindFold fold = KindFold::None);

/// Whether this is a point that has no symbol. Always false while `m_pointsWithoutSymbol` is off.
bool IsPointFeatureWithoutSymbol(const Eng& eng, int iftr);

// Status.

inline EDelLabReason FeatureDelCode(const Eng& eng, int iftr) { return eng.featureStore().m_ftrStatus[iftr].code(); }

inline bool IsFeatureActive(const Eng& eng, int iftr) { return FeatureDelCode(eng, iftr) == EDelLabReason::Active; }

/// Whether the connection stage has joined the feature into another. Nearly every pass skips such a feature.
inline bool IsFeaturePurged(const Eng& eng, int iftr) {
  return FeatureDelCode(eng, iftr) == EDelLabReason::AbsorbedByConnection;
}

/// Gives a feature a deletion code, keeps the counts of inactive features, and drops the cached scores near it.
void SetFeatureDelCode(Eng& eng, int iftr, EDelLabReason code);

/// Writes one of a feature's codes and touches no count.
inline void SetFeatureStatusByte(Eng& eng, int iftr, StatusByte moment, EDelLabReason code) {
  eng.featureStore().m_ftrStatus[iftr][moment] = code;
}

/// Sets or clears the feature's `refilterMark`.
inline void SetFeatureStatusBit24(Eng& eng, int iftr, bool marked) {
  eng.featureStore().m_ftrStatus[iftr].refilterMark = marked;
}

/// Gives `code` to each label of the feature that may take it. An active one is deleted with its linked labels.
void DeleteFeatureLabels(Eng& eng, int iftr, EDelLabReason code);

// Marks.

inline int32_t FeatureGroupCode(const Eng& eng, int iftr) { return eng.featureStore().m_ftrGroup[iftr]; }
inline void SetFeatureGroupCode(Eng& eng, int iftr, int32_t code) { eng.featureStore().m_ftrGroup[iftr] = code; }

inline int32_t FeatureMark(const Eng& eng, int iftr) { return eng.featureStore().m_ftrMark[iftr]; }
inline void SetFeatureMark(Eng& eng, int iftr, int32_t mark) { eng.featureStore().m_ftrMark[iftr] = mark; }

/// Whether the mark of feature `iftr` names feature `named`, as that of an area names the area that contains it.
inline bool FeaturePackedIdsContain(const Eng& eng, int named, int iftr) { return FeatureMark(eng, iftr) == named; }

/// The street that a piece was cut from, 0 for none. It is kept in bits 2 to 21 of the piece's mark.
void SetFeaturePackedValue(Eng& eng, int iftr, int32_t parent);
int32_t GetFeaturePackedValue(const Eng& eng, int iftr);

inline bool GetFeatureRasterBit(const Eng& eng, int iftr) { return eng.featureStore().m_ftrFlags[iftr].rasterBit; }

/// Also ends the feature's standing as a piece of the latest cut.
void SetFeatureRasterBit(Eng& eng, int iftr, bool value);

/// The feature at a position of a pass: that entry of `m_ftrIndexList` while the list is on, else the position itself.
inline int ListedFeature(const Eng& eng, int position) {
  const FeatureStore& store = eng.featureStore();
  return store.m_ftrIndexListOn ? store.m_ftrIndexList[position] : position;
}

// A feature's labels.

int32_t FeatureLabelCount(const Eng& eng, int iftr);

/// The number of the feature's label at `place`, from 1; 0 when it has no such label.
int NthLabelOfFeature(const Eng& eng, int iftr, int place);

}  // namespace pondra
