#pragma once

#include <memory>

namespace pondra {

struct ChangeTracking;
struct ConnectionState;
struct EngineCallbacks;
struct EngineObjects;
struct EngineOptions;
struct FeatureStore;
struct FeatureTables;
struct LabelStore;
struct MapExtent;
struct MapTransforms;
struct PositionBudget;
struct PreparedAreas;
struct QualitySettings;
struct RunResults;
struct RunState;
struct SplitCandidates;
struct StageSnapshots;

/// Holds one state record by pointer, so that only its users need its declaration.
template <typename Record>
using RecordPtr = const std::unique_ptr<Record>;

/// The state of an engine, as small records. Each is declared in the folder that owns it, so a file's includes show
/// which state it touches. The records are the run's working memory: many are caches that a query fills, so a constant
/// engine gives them out too, and `const Eng&` only promises that a routine changes nothing that its caller could see.
class EngRecords {
 public:
  EngRecords();
  ~EngRecords();

  // The run.
  EngineObjects& objects() const { return *m_objects; }
  EngineOptions& options() const { return *m_options; }
  EngineCallbacks& callbacks() const { return *m_callbacks; }
  MapTransforms& transforms() const { return *m_transforms; }
  QualitySettings& quality() const { return *m_quality; }
  RunState& runState() const { return *m_runState; }
  StageSnapshots& stageSnapshots() const { return *m_stageSnapshots; }
  MapExtent& mapExtent() const { return *m_mapExtent; }
  ChangeTracking& changeTracking() const { return *m_changeTracking; }
  PositionBudget& positionBudget() const { return *m_positionBudget; }
  RunResults& results() const { return *m_results; }

  // Features and labels.
  FeatureStore& featureStore() const { return *m_featureStore; }
  LabelStore& labelStore() const { return *m_labelStore; }
  FeatureTables& featureTables() const { return *m_featureTables; }
  PreparedAreas& preparedAreas() const { return *m_preparedAreas; }
  SplitCandidates& splitCandidates() const { return *m_splitCandidates; }
  ConnectionState& connectionState() const { return *m_connectionState; }

 private:
  RecordPtr<EngineObjects> m_objects;
  RecordPtr<EngineOptions> m_options;
  RecordPtr<EngineCallbacks> m_callbacks;
  RecordPtr<MapTransforms> m_transforms;
  RecordPtr<QualitySettings> m_quality;
  RecordPtr<RunState> m_runState;
  RecordPtr<StageSnapshots> m_stageSnapshots;
  RecordPtr<MapExtent> m_mapExtent;
  RecordPtr<ChangeTracking> m_changeTracking;
  RecordPtr<PositionBudget> m_positionBudget;
  RecordPtr<RunResults> m_results;
  RecordPtr<FeatureStore> m_featureStore;
  RecordPtr<LabelStore> m_labelStore;
  RecordPtr<FeatureTables> m_featureTables;
  RecordPtr<PreparedAreas> m_preparedAreas;
  RecordPtr<SplitCandidates> m_splitCandidates;
  RecordPtr<ConnectionState> m_connectionState;
};

}  // namespace pondra
