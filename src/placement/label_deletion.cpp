/*
 * Deletes labels together with what depends on them, and brings them back. Deletion is a reason
 * code on the label, with Active for a live one, and the label raster is kept in step through each
 * label's raster count. DeleteLabel follows the chain or the pair first and only then turns to the
 * features. UndeleteLabel and UndeleteLinkedLabel call each other to walk along a chain. Label
 * numbers start at 1, which leaves 0 to mean no label.
 */
#include "engine/labels/label_marks.h"
#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status.h"
#include "engine/run/callbacks.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "positions/filter/neighbour_refilter.h"
#include "raster/features/feature_raster.h"
#include "raster/labels/label_raster.h"
#include "raster/labels/label_raster_state.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

int LabelRasterMode(const Eng& eng) { return eng.labelRaster().m_labelRasterMode; }

/// The label that cannot stay without `ilab`; 0 for none.
int DependentLabel(const Eng& eng, int ilab) {
  return GetLabelLinkNumber(eng, ilab) != 0 ? NextLabelInChain(eng, ilab) : PairedLabel(eng, ilab);
}

// The walk ends at a label that is already active, so a chain that closes on itself cannot loop.
// The raster count is checked so that a label still in the raster is not written twice.
void UndeleteLinkedLabel(Eng& eng, int linked) {
  if (IsLabelActive(eng, linked) || LabelPositionCount(eng, linked) == 0) return;
  UndeleteLabel(eng, linked);
  const int ipos = ChosenPosition(eng, linked);
  if (LabelObject(eng, linked).flags.rasterCount == 0 && ipos != 0) {
    Lab_AddToRaster(eng, linked, ipos, LabelRasterMode(eng));
  }
}

/// Whether the label belongs to a street without being laid along it.
bool IsPlainStreetLabel(const Eng& eng, int ilab) {
  return LabelFeatureKind(eng, ilab) == PlacementKind::Street && !IsLaidAlongStreet(eng, ilab);
}

}  // namespace

void ClearLabelFromRaster(Eng& eng, int ilab, int ipos, int geometryMode) {
  RawLabel* label = FindLabelObject(eng, ilab);
  if (!label) return;
  while (label->flags.rasterCount > 0) Lab_RemoveFromRaster(eng, ilab, ipos, geometryMode);
  label->flags.rasterCount = 0;
}

void DeleteLabelChain(Eng& eng, int ilab, EDelLabReason code) {
  do {
    ClearLabelFromRaster(eng, ilab, ChosenPosition(eng, ilab), LabelRasterMode(eng));
    // Setting the code before moving on is what ends the loop for a pair: label 7 leads to 8, 8
    // leads back to 7, and 7 is no longer active.
    SetLabelDelCode(eng, ilab, code);
    ilab = DependentLabel(eng, ilab);
  } while (IsLabelNumber(eng, ilab) && IsLabelActive(eng, ilab));
}

void DeleteLabelFeature(Eng& eng, int ilab, EDelLabReason code, Derasterise derasterise, Refilter refilter) {
  if (!FindLabelObject(eng, ilab) || !iprm_rb_lab_del_ftr(eng, ilab)) return;
  const int iftr = LabelFeatureIndex(eng, ilab);
  // The feature gets its own reason code, while its labels get the caller's. It leaves the raster
  // before the neighbours are refiltered, so that step comes after the erasure.
  SetFeatureDelCode(eng, iftr, EDelLabReason::FeatureDeleted);
  if (derasterise == Derasterise::Yes) DerasteriseFeature(eng, FeatureRasterMode::Erase, iftr, EraseRecord::None);
  if (refilter == Refilter::Yes) RefilterNeighbourLabels(eng, iftr, ilab, FilterMode::AfterDeletion);
  DeleteFeatureLabels(eng, iftr, code);
}

void DeleteLabel(Eng& eng, int ilab, EDelLabReason code, Derasterise derasterise, Refilter refilter) {
  if (!IsLabelDeletable(eng, ilab, code)) return;
  DeleteLabelChain(eng, ilab, code);
  DeleteLabelFeature(eng, ilab, code, derasterise, refilter);
  if (const int partner = PairedLabel(eng, ilab)) DeleteLabelFeature(eng, partner, code, derasterise, refilter);
}

void UndeleteLabel(Eng& eng, int ilab) {
  SetLabelDelCode(eng, ilab, EDelLabReason::Active);
  // Only the codes change for this label and its partner; writing to the raster is done for linked
  // labels alone.
  if (const int partner = PairedLabelWithPositions(eng, ilab)) SetLabelDelCode(eng, partner, EDelLabReason::Active);
  if (GetLabelLinkNumber(eng, ilab) == 0) return;
  if (const int linked = NextLabelInChain(eng, ilab)) UndeleteLinkedLabel(eng, linked);
}

void MarkFlaggedLabelsNotProcessed(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelMarked(eng, ilab)) SetLabelNotProcessed(eng, ilab);
  }
}

void PropagateLabelDeletions(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelActive(eng, ilab) || IsLabelEditedManually(eng, ilab) || !IsLaidAlongStreet(eng, ilab)) continue;
    const EDelLabReason code = Lab_DelCode(eng, ilab);
    const int linked = NextLabelInChain(eng, ilab);
    // With labels 4, 5 and 6 linked in that order and 4 deleted, 5 and 6 take over its code. Links
    // are followed forwards only.
    if (linked == 0 || !IsLabelDeletable(eng, linked, code)) continue;
    DeleteLabelChain(eng, linked, code);
    DeleteLabelFeature(eng, linked, code, Derasterise::Yes, Refilter::No);
  }
}

void SetStreetLabelsTemporary(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelActive(eng, ilab) || !IsPlainStreetLabel(eng, ilab)) continue;
    SetLabelTemporary(eng, ilab);
    CheckHalt(eng);
  }
}

void RestoreTemporaryStreetLabels(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelTemporary(eng, ilab) || !IsPlainStreetLabel(eng, ilab)) continue;
    // Only a temporary label starts a restore, but this call also revives a partner that has
    // positions and the linked labels, whatever code they carry.
    UndeleteLabel(eng, ilab);
    CheckHalt(eng);
  }
}

}  // namespace pondra
