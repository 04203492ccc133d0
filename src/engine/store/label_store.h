#pragma once

#include <array>
#include <cstdint>

#include "engine/eng.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_columns.h"
#include "engine/store/placement_kind.h"
#include "engine/store/status_word.h"
#include "support/per_item_vector.h"

namespace pondra {

class RawLabel;

using LabelStatusWord = StatusWord;

/// The label objects by label number. The engine owns them; a slot may be empty.
struct LabelList {
  PerItemVector<RawLabel*> labels;
  int32_t numStreet = 0;            ///< The street labels put in through `SetLabelListEntry`.
  int32_t numStreetLineCode23 = 0;  ///< Those of them that have line placement code 2 or 3.
  int32_t numStreetOther = 0;       ///< The rest of them.
};

/// Cells `first` to `last` of `LabelCharArray`. An empty text has `last` = `first` - 1.
struct TextSpan {
  int32_t first = 1;
  int32_t last = 0;

  int32_t length() const { return last - first + 1; }

  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

/// Where a label belongs.
struct LabelIndices {
  int32_t iftr = 0;
  std::array<int16_t, 2> zones{};  ///< Its cell in the coarse and in the fine zone grid; 0 when no one cell holds it.
};

/// What ties a label to another, and how far the pass in hand has come with it.
struct LabelLinkWord {
  int32_t magnitude = 0;  ///< Of the link number, which linked labels share; 0 for none.
  bool negative = false;
  uint8_t passState = 0;  ///< The strategy state, 0 to 3. The moving passes use its lowest bit as their mark.
};

/// What the run holds for each label, by label number `ilab`. A label is never removed, only given a deletion code.
/// Every vector has an entry for every label. Assigning a fresh record empties the store.
struct LabelStore {
  int32_t nlab = 0;
  KindCounts m_numLabsOfKind;  ///< By the kind that its feature had when the label was added.
  LabelList labelList;

  PerItemVector<char16_t> LabelCharArray;  ///< All texts, one behind the other; may be longer than its used part.
  int32_t m_numLabChars = 0;               ///< The used part.
  PerItemVector<TextSpan> LabelTextSpans;

  PerItemVector<LabelIndices> LabelIndexColumns;
  PerItemVector<DimXRow> LabelDimX;  ///< As in `LabelDimX[ilab][DimX::TextWidth]`.
  PerItemVector<DimYRow> LabelDimY;

  PerItemVector<LabelStatusWord> m_labStatus;
  PerItemVector<LabelLinkWord> LabelLinkNumber;
  PerItemVector<uint8_t> m_labMark;      ///< 0 to 3: to be dropped, or visited, as the pass in hand has it.
  PerItemVector<uint8_t> m_labZoneMark;  ///< 1 when the label lies near the feature that was asked about last.

  PerItemVector<int32_t> m_labChosenPsn;     ///< The trial position that the label occupies; 0 for none.
  PerItemVector<int32_t> m_labTopRankCount;  ///< Its positions of rank 3 or better; -1 when they are not counted.
  int32_t m_chosenPsnChanges = 0;            ///< Moves since a pass last cleared this count.
};

/// The number of labels, and so the highest label number.
inline int32_t LabelCount(const Eng& eng) { return eng.labelStore().nlab; }

inline bool IsLabelNumber(const Eng& eng, int ilab) { return ilab >= 1 && ilab <= LabelCount(eng); }

/// The object of a label whose slot is known to be filled.
inline RawLabel& LabelObject(const Eng& eng, int ilab) { return *eng.labelStore().labelList.labels[ilab]; }

/// The object of a label; null for an empty slot and for a number that is no label's.
inline RawLabel* FindLabelObject(const Eng& eng, int ilab) { return eng.labelStore().labelList.labels.GetOr(ilab); }

/// The number of a label's feature; 0 for label 0.
inline int LabelFeatureIndex(const Eng& eng, int ilab) {
  return ilab == 0 ? 0 : eng.labelStore().LabelIndexColumns[ilab].iftr;
}

/// The `FeatureKind` of a label's feature. Label 0, which has none, counts as a point's.
inline PlacementKind LabelFeatureKind(const Eng& eng, int ilab) {
  return ilab == 0 ? PlacementKind::Point : FeatureKind(eng, LabelFeatureIndex(eng, ilab));
}

inline EDelLabReason Lab_DelCode(const Eng& eng, int ilab) { return eng.labelStore().m_labStatus[ilab].code(); }
inline bool IsLabelActive(const Eng& eng, int ilab) { return Lab_DelCode(eng, ilab) == EDelLabReason::Active; }
inline bool IsLabelInactive(const Eng& eng, int ilab) { return !IsLabelActive(eng, ilab); }

/// False for a label that never takes part in the run.
inline bool IsLabelProcessed(const Eng& eng, int ilab) { return Lab_DelCode(eng, ilab) != EDelLabReason::NotProcessed; }

/// Where the label's text stands in `LabelCharArray`.
inline TextSpan GetLabelCharRange(const Eng& eng, int ilab) { return eng.labelStore().LabelTextSpans[ilab]; }

/// The character in a cell of `LabelCharArray`.
inline char16_t LabelChar(const Eng& eng, int cell) { return eng.labelStore().LabelCharArray[cell]; }

/// A measure of a label as it is stored.
inline double LabelDim(const Eng& eng, int ilab, DimX column) { return eng.labelStore().LabelDimX[ilab][column]; }
inline double LabelDim(const Eng& eng, int ilab, DimY column) { return eng.labelStore().LabelDimY[ilab][column]; }
inline double& LabelDim(Eng& eng, int ilab, DimX column) { return eng.labelStore().LabelDimX[ilab][column]; }
inline double& LabelDim(Eng& eng, int ilab, DimY column) { return eng.labelStore().LabelDimY[ilab][column]; }

/// The label's place among the labels of its feature, from 1; 0 when it is not among them.
int GetLabelIndexInFeature(const Eng& eng, int ilab);

/// The same, but 1 too when it is not among them.
int LabelOrdinalInFeature(const Eng& eng, int ilab);

/// Puts `label` into slot `ilab`, gives it that number, and keeps the street counts. Null empties the slot.
void SetLabelListEntry(LabelList& list, int ilab, RawLabel* label);

/// The slot that holds `label`; 0 for none.
int FindLabelInList(const LabelList& list, const RawLabel* label);

/// Adds the row of an active label of feature `iftr` whose text stands at `text`, and returns its number.
int AddLabelSlot(Eng& eng, TextSpan text, int iftr);

}  // namespace pondra
