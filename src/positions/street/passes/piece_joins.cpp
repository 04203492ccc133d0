/*
 * Joins two line features that meet at an end, working on a copy of the head feature that is added
 * to the feature table with its labels. The copy and its labels are prepared first, and the tail's
 * geometry is joined to it last.
 */
#include "positions/street/passes/piece_joins.h"

#include "engine/store/capacity_table.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_records.h"
#include "features/connection/feature_join.h"
#include "features/connection/link_columns.h"
#include "model/features/placement_table.h"
#include "raster/labels/label_raster.h"
#include "text/abbreviation/abbreviation_room.h"
#include "text/measure/label_dimensions.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// Catches up on what the earlier steps of the run have done for all other labels.
void PrepareCopiedLabel(Eng& eng, int ilab) {
  CacheLabelFlags(eng, ilab);
  ReserveRoomForCopiedLabel(eng, ilab);
  MeasureLabel(eng, ilab);
  eng.labelStore().LabelIndexColumns[ilab].zones = {};
  ResetLabelPlacementState(eng, ilab);
  InitJoinedLabelLinkColumns(eng, ilab);
  StopSpanRecording(eng);
}

}  // namespace

bool JoinFeatureCopy(Eng& eng, int head, int tail) {
  const int copy = AddLineFeatureToTable(eng, head, LabelCopies::With);
  // A result of 0 means that no copy was added; the failure is reported and neither labels nor
  // geometry are touched.
  if (copy == 0) {
    ReportFailedJoin(eng);
    return false;
  }
  RecordCapacityUse(eng, CapacityItem::FeaturePoints, FeaturePointCount(eng, copy));
  PackFeatureParameters(eng, copy);
  SetFeatureRasterBit(eng, copy, false);
  // Places count from 1, and the labels visited are the copy's own, not those of `head`.
  for (int place = 1; place <= FeatureLabelCount(eng, copy); ++place) {
    PrepareCopiedLabel(eng, NthLabelOfFeature(eng, copy, place));
  }
  return JoinFeatureGeometries(eng, copy, tail);
}

int JoinFeatureAtEnd(Eng& eng, LineEnd head, LineEnd tail) {
  const int headVertex = EndVertex(eng, head.iftr, head.end);
  // Ends that do not meet give 0 before any record is looked up or any copy is made.
  if (!FeatureVerticesCoincide(eng, head.iftr, headVertex, tail.iftr, EndVertex(eng, tail.iftr, tail.end))) return 0;
  const int record = FindConnectionRecordAtVertex(eng, head.iftr, headVertex);
  // The copy is made only where a connection record exists at the head's end vertex; that record's
  // number is the result.
  if (record != 0) JoinFeatureCopy(eng, head.iftr, tail.iftr);
  return record;
}

}  // namespace pondra
