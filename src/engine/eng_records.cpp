/*
 * Makes the records that an engine needs before its first run, and destroys all of them with it.
 * The others stay null here, so an accessor for one of them must wait until it has been made.
 */
#include "engine/eng_records.h"

#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "engine/run/callbacks.h"
#include "engine/run/change_tracking.h"
#include "engine/run/map_extent.h"
#include "engine/run/map_transforms.h"
#include "engine/run/position_budget.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_results.h"
#include "engine/run/run_state.h"
#include "engine/run/stage_snapshots.h"
#include "engine/store/feature_store.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_state.h"
#include "model/features/feature_tables.h"
#include "model/features/prepared_areas.h"
#include "model/labels/split_candidates.h"

namespace pondra {

// The list follows the order of the members in the class, which is the order in which C++
// initialises them. If one allocation throws, the records made before it are destroyed again.
EngRecords::EngRecords()
    : m_objects(std::make_unique<EngineObjects>()),
      m_options(std::make_unique<EngineOptions>()),
      m_callbacks(std::make_unique<EngineCallbacks>()),
      m_transforms(std::make_unique<MapTransforms>()),
      m_quality(std::make_unique<QualitySettings>()),
      m_runState(std::make_unique<RunState>()),
      m_stageSnapshots(std::make_unique<StageSnapshots>()),
      m_mapExtent(std::make_unique<MapExtent>()),
      m_changeTracking(std::make_unique<ChangeTracking>()),
      m_positionBudget(std::make_unique<PositionBudget>()),
      m_results(std::make_unique<RunResults>()),
      m_featureStore(std::make_unique<FeatureStore>()),
      m_labelStore(std::make_unique<LabelStore>()),
      m_featureTables(std::make_unique<FeatureTables>()),
      m_preparedAreas(std::make_unique<PreparedAreas>()),
      m_splitCandidates(std::make_unique<SplitCandidates>()),
      m_connectionState(std::make_unique<ConnectionState>()) {}

// Members go in reverse order, so the objects' record, declared first, is the last to be
// destroyed.
EngRecords::~EngRecords() = default;

}  // namespace pondra
