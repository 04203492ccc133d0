#pragma once

#include <cstdint>
#include <optional>

#include "engine/store/label_store.h"

// How labels leave the run and come back to it. No label is ever erased: it is given a deletion code, which
// `Lab_DelCode` reads.

namespace pondra {

// Codes.

/// Gives one label a code and keeps the counts of inactive labels. Touches no raster and no other label.
void SetLabelDelCode(Eng& eng, int ilab, EDelLabReason code);

inline void SetLabelEditedManually(Eng& eng, int ilab) { SetLabelDelCode(eng, ilab, EDelLabReason::EditedManually); }
inline void SetLabelTemporary(Eng& eng, int ilab) { SetLabelDelCode(eng, ilab, EDelLabReason::Temporary); }
inline void SetLabelNotProcessed(Eng& eng, int ilab) { SetLabelDelCode(eng, ilab, EDelLabReason::NotProcessed); }

/// Writes one of a label's codes and touches no count.
inline void SetLabelStatusByte(Eng& eng, int ilab, StatusByte moment, EDelLabReason code) {
  eng.labelStore().m_labStatus.GrowTo(ilab)[moment] = code;
}

inline void StoreLabelDelCode(Eng& eng, int ilab, EDelLabReason code) {
  SetLabelStatusByte(eng, ilab, StatusByte::Current, code);
}

inline EDelLabReason GetLabelStatusByte(const Eng& eng, StatusByte moment, int ilab) {
  return eng.labelStore().m_labStatus[ilab][moment];
}

inline bool IsLabelNotProcessed(const Eng& eng, int ilab) { return !IsLabelProcessed(eng, ilab); }
inline bool IsLabelTemporary(const Eng& eng, int ilab) { return Lab_DelCode(eng, ilab) == EDelLabReason::Temporary; }
inline bool IsLabelDeletedInPlacement(const Eng& eng, int ilab) { return IsPlacementDeletion(Lab_DelCode(eng, ilab)); }
inline bool IsLabelDeletedByOverlap(const Eng& eng, int ilab) { return IsOverlapDeletion(Lab_DelCode(eng, ilab)); }
inline bool IsLabelEditedManually(const Eng& eng, int ilab) {
  return Lab_DelCode(eng, ilab) == EDelLabReason::EditedManually;
}

/// The code of a label that was deleted while placing; nothing for any other label.
std::optional<EDelLabReason> GetLabelPlacementDelCode(const Eng& eng, int ilab);

// Counts.

int32_t ActiveLabelCount(const Eng& eng);
int32_t ActiveLabelCount(const Eng& eng, PlacementKind kind);

/// Inactive labels count too.
inline bool HasLabelsOfKind(const Eng& eng, PlacementKind kind) { return eng.labelStore().m_numLabsOfKind[kind] > 0; }

/// Makes every label active. The codes kept from the ends of the stages stay.
void ResetLabelStatuses(Eng& eng);

// What a label's class allows.

/// Whether the label stays even when it overlaps or has no valid position.
bool IsLabelProtected(const Eng& eng, int ilab);

/// False when the label is protected and `code` is one of those that protection covers.
bool IsLabelDeletable(const Eng& eng, int ilab, EDelLabReason code);

/// Whether a label that was deleted with `code` gets the last attempts of the final stage.
bool IsDeletionCodePlaceable(const Eng& eng, int ilab, EDelLabReason code);

// Deletion.

/// Whether a feature that goes with its label is taken out of the feature raster.
enum class Derasterise : bool { No, Yes };

/// Whether the labels near such a feature have their positions filtered again.
enum class Refilter : bool { No, Yes };

/// Takes the label out of the label raster, however often it was added at position `ipos` with `geometryMode`.
void ClearLabelFromRaster(Eng& eng, int ilab, int ipos, int geometryMode);

/// Deletes the label, protected or not, and takes it out of the label raster. Goes on to its linked label or, when it
/// has no link number, to its partner, and so on up to the first label that is inactive already.
void DeleteLabelChain(Eng& eng, int ilab, EDelLabReason code);

/// When the label's class says that its feature goes with it: deletes the feature and gives `code` to its labels.
void DeleteLabelFeature(Eng& eng, int ilab, EDelLabReason code, Derasterise derasterise, Refilter refilter);

/// If `IsLabelDeletable`: `DeleteLabelChain`, then `DeleteLabelFeature` for the label and for its partner.
void DeleteLabel(Eng& eng, int ilab, EDelLabReason code, Derasterise derasterise, Refilter refilter);

/// Makes the label active, and with it those of its partner and its linked labels that have trial positions. The
/// linked labels go back into the label raster; the label itself and its partner are left to the caller.
void UndeleteLabel(Eng& eng, int ilab);

// Passes over all labels.

/// Takes every label that `IsLabelMarked` out of the run for good.
void MarkFlaggedLabelsNotProcessed(Eng& eng);

/// Gives the code of each inactive street label to the label that it is linked to.
void PropagateLabelDeletions(Eng& eng);

/// Holds back the active labels of streets that are not laid along them, and gives them back. Both may halt.
void SetStreetLabelsTemporary(Eng& eng);
void RestoreTemporaryStreetLabels(Eng& eng);

}  // namespace pondra
