/*
 * Creates the records that hold an engine's state and replaces some of them on demand. The
 * constructor makes one group that a reset leaves alone, then calls `ResetStageRecords` for the
 * rest. Calling that method again swaps the second group for newly made records. Each record has a
 * single owner, a `unique_ptr` in `EngRecords`.
 */
#include "engine/eng_records.h"

#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "engine/labels/label_order.h"
#include "engine/labels/label_pair_state.h"
#include "engine/labels/label_status_counts.h"
#include "engine/labels/pass_state.h"
#include "engine/labels/priority_state.h"
#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_path_state.h"
#include "engine/records/connection_state.h"
#include "engine/records/contour_slopes.h"
#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/generation_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/layout_state.h"
#include "engine/records/line_end_state.h"
#include "engine/records/obstacle_state.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/change_tracking.h"
#include "engine/run/map_extent.h"
#include "engine/run/map_transforms.h"
#include "engine/run/position_budget.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_results.h"
#include "engine/run/run_state.h"
#include "engine/run/stages/stage_snapshots.h"
#include "engine/store/capacity_table.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "engine/store/run_statistics.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/path/curve_fit_state.h"
#include "layout/shape_cache_state.h"
#include "layout/words/part_angle_state.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "model/features/label_outline.h"
#include "model/labels/split_candidates.h"
#include "positions/area/area_generation_state.h"
#include "positions/filter/zone_grid_state.h"
#include "positions/point/point_feature_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/score_state.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"
#include "raster/raster_window.h"
#include "report/report_line.h"
#include "report/run_report.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/abbreviation/dictionary_set.h"

namespace pondra {
namespace {

// The fold over the comma operator handles the records from left to right. Each new record is made
// before the assignment destroys the old one, so a reference or pointer into an old record dangles
// afterwards. If an allocation throws, the records before it are already new and those after it
// are still the old ones.
template <typename... Records>
void Renew(std::unique_ptr<Records>&... records) {
  ((records = std::make_unique<Records>()), ...);
}

/// The step's block of the run report, while the report is written.
void WriteStepBlock(Eng& eng, ProcessNumber process) {
  // Handed to `m_stepEndWriter` by the constructor, so the test for the report is made at each
  // call and not once when the engine is built.
  if (IsRunReportOn()) ReportStepEnd(eng, process);
}

}  // namespace

EngRecords::EngRecords() : m_stepEndWriter(WriteStepBlock) {
  // `ResetStageRecords` does not touch these, so what they hold outlasts a reset.
  // `m_connectionState` is one of them, which is why a counter in it needs a reset of its own, as
  // `BEGIN_PROCESSES_PL` gives `linkCounter`.
  Renew(m_objects, m_options, m_callbacks, m_transforms, m_quality, m_runState, m_stageSnapshots, m_mapExtent,
        m_changeTracking, m_positionBudget, m_results, m_featureStore, m_labelStore, m_featureTables, m_preparedAreas,
        m_splitCandidates, m_connectionState, m_connectionStateBackup, m_dictionarySet);
  ResetStageRecords();
}

// Defined here, where the headers above make the record types complete: a `unique_ptr` with the
// default deleter cannot destroy an incomplete type.
EngRecords::~EngRecords() = default;

// Take references to these records anew after a call, since every one of them moves to a new
// object. A record added to `EngRecords` must be listed either here or in the constructor, or its
// pointer stays null.
void EngRecords::ResetStageRecords() {
  Renew(m_obstacleGroups);
  Renew(m_currentLabel, m_fitScale, m_abbreviation);
  Renew(m_rasterWindow, m_featureRaster, m_labelRaster, m_scoreState, m_localAreaGrid);
  Renew(m_generation, m_workRecord, m_corners, m_layout, m_shapeCache, m_workingPaths, m_chordCursor, m_curveFit,
        m_labelOutline, m_pointFeatureGrid, m_filterScratch, m_zoneGrid, m_areaGeneration);
  Renew(m_laidWords, m_partAngles, m_streetSteps, m_streetPass, m_lineEnds, m_partAdjustment);
  Renew(m_labelStatusCounts, m_labelPairs, m_labelOrder, m_priorityBuckets, m_passState, m_distanceCutoffs,
        m_contourSlopes);
  Renew(m_capacityTable, m_runStatistics, m_reportLine);
}

}  // namespace pondra
