/*
 * Moves labels to other positions after their neighbours have gone or changed, and finds places
 * for street labels that were held back. The pass builds the priority buckets first, then hands
 * one description of itself to the street, split line and remaining movers in turn. The search for
 * held-back labels runs with the area interiors taken out, and puts them back at the end.
 */
#include "placement/overlap/repositioning.h"

#include "engine/labels/label_status.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "engine/store/run_statistics.h"
#include "placement/overlap/overlap_steps.h"
#include "positions/street/passes/bend_bands.h"
#include "raster/labels/label_raster.h"
#include "text/line_label_predicates.h"

namespace pondra {
namespace {

constexpr int c_repositionPassStatistic = 1400;

void SearchUnrepeatedStreetLabel(Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  ClearLabelFromRaster(eng, ilab, ChosenPosition(eng, ilab), GetLabelRasterGeometryMode(eng));
  // The label's own feature stays out while places along it are tried, and goes back below.
  DerasteriseFeature(eng, FeatureRasterMode::EraseInFull, iftr, EraseRecord::Keep);

  // A protected label is set down even when the search returns 0.
  if (SearchStreetPositionAlongLine(eng, ilab) != 0 || IsLabelProtected(eng, ilab)) {
    SetDownLabel(eng, ilab);
  } else {
    DeleteLabelChain(eng, ilab, EDelLabReason::UnavoidableOverlap);
    DeleteLabelFeature(eng, ilab, EDelLabReason::UnavoidableOverlap, Derasterise::No, Refilter::No);
  }
  // A feature deleted together with its label is no longer active and stays out.
  if (IsFeatureActive(eng, iftr)) RasteriseFeature(eng, iftr, FeatureRasterMode::AddInFull);
}

}  // namespace

void RepositionLabelsPass(Eng& eng, const Repositioning& request) {
  if (!AnyForegroundLabel(eng)) return;
  SetOrCountRunStatistic(eng, c_repositionPassStatistic, request.counter + 1, StatisticMode::Set);
  BuildPriorityBuckets(eng, BucketMode::OrderPlaces);

  const MovePass pass{.purpose = PassPurpose::Reposition,
                      .condition = request.mode,
                      .number = request.pass,
                      .slot = request.slot,
                      .nearChangesOnly = request.counter > 1};
  MoveStreetLabels(eng, pass);
  MoveSplitLineLabels(eng, pass);
  MoveOtherLabels(eng, pass);
}

void SearchUnrepeatedStreetLabels(Eng& eng) {
  TakeAreaInteriorsOut(eng);
  RestoreTemporaryStreetLabels(eng);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelActive(eng, ilab) && IsUnrepeatedStreetLabel(eng, ilab)) SearchUnrepeatedStreetLabel(eng, ilab);
  }
  PutAreaInteriorsBack(eng);
}

}  // namespace pondra
