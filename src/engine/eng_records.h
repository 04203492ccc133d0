#pragma once

#include <memory>

namespace pondra {

struct AbbreviationState;
struct AreaGeneration;
struct CapacityTable;
struct ChangeTracking;
struct ConnectionState;
struct ContourSlopes;
struct CornerArrays;
struct CurrentLabel;
struct CurveFit;
struct DictionarySet;
struct DistanceCutoffs;
struct EngineCallbacks;
struct EngineObjects;
struct EngineOptions;
struct FeatureRaster;
struct FeatureStore;
struct FeatureTables;
struct FilterScratch;
struct FitScale;
struct GenerationState;
struct LabelOrder;
struct LabelOutline;
struct LabelPairs;
struct LabelRaster;
struct LabelStatusCounts;
struct LabelStore;
struct LabelWorkRecord;
struct LaidWords;
struct LayoutControl;
struct LineEnds;
struct LocalAreaGrid;
struct MapExtent;
struct MapTransforms;
struct ObstacleGroups;
struct PartAdjustment;
struct PartAngles;
struct PassState;
struct ChordCursor;
struct PointFeatureGrid;
struct PositionBudget;
struct PreparedAreas;
struct PriorityBuckets;
struct QualitySettings;
struct RasterWindow;
struct ReportLineBuffer;
struct RunResults;
struct RunState;
struct RunStatistics;
struct ScoreState;
struct ShapeCache;
struct SplitCandidates;
struct StageSnapshots;
struct StreetPass;
struct StreetSteps;
struct WorkingPaths;
struct ZoneGrid;

/// The state of an engine, as small records. Each is declared in the folder that owns it, so a file's includes show
/// which state it touches. The records are the run's working memory: many are caches that a query fills, so a constant
/// engine gives them out too, and `const Eng&` only promises that a routine changes nothing that its caller could see.
class EngRecords {
 public:
  EngRecords();
  ~EngRecords();

  /// Gives the records of the stages their start values, so that nothing of one run reaches into the next.
  void ResetStageRecords();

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
  ConnectionState& connectionStateBackup() const { return *m_connectionStateBackup; }
  ObstacleGroups& obstacleGroups() const { return *m_obstacleGroups; }

  // Text.
  CurrentLabel& currentLabel() const { return *m_currentLabel; }
  FitScale& fitScale() const { return *m_fitScale; }
  AbbreviationState& abbreviation() const { return *m_abbreviation; }
  DictionarySet& dictionarySet() const { return *m_dictionarySet; }

  // Rasters.
  RasterWindow& rasterWindow() const { return *m_rasterWindow; }
  FeatureRaster& featureRaster() const { return *m_featureRaster; }
  LabelRaster& labelRaster() const { return *m_labelRaster; }
  ScoreState& scoreState() const { return *m_scoreState; }
  LocalAreaGrid& localAreaGrid() const { return *m_localAreaGrid; }

  // Trial positions.
  GenerationState& generation() const { return *m_generation; }
  LabelWorkRecord& workRecord() const { return *m_workRecord; }
  CornerArrays& corners() const { return *m_corners; }
  LayoutControl& layout() const { return *m_layout; }
  ShapeCache& shapeCache() const { return *m_shapeCache; }
  WorkingPaths& workingPaths() const { return *m_workingPaths; }
  ChordCursor& chordCursor() const { return *m_chordCursor; }
  CurveFit& curveFit() const { return *m_curveFit; }
  LabelOutline& labelOutline() const { return *m_labelOutline; }
  PointFeatureGrid& pointFeatureGrid() const { return *m_pointFeatureGrid; }
  FilterScratch& filterScratch() const { return *m_filterScratch; }
  ZoneGrid& zoneGrid() const { return *m_zoneGrid; }
  AreaGeneration& areaGeneration() const { return *m_areaGeneration; }

  // Streets.
  LaidWords& laidWords() const { return *m_laidWords; }
  PartAngles& partAngles() const { return *m_partAngles; }
  StreetSteps& streetSteps() const { return *m_streetSteps; }
  StreetPass& streetPass() const { return *m_streetPass; }
  LineEnds& lineEnds() const { return *m_lineEnds; }
  PartAdjustment& partAdjustment() const { return *m_partAdjustment; }

  // Placement.
  LabelStatusCounts& labelStatusCounts() const { return *m_labelStatusCounts; }
  LabelPairs& labelPairs() const { return *m_labelPairs; }
  LabelOrder& labelOrder() const { return *m_labelOrder; }
  PriorityBuckets& priorityBuckets() const { return *m_priorityBuckets; }
  PassState& passState() const { return *m_passState; }
  DistanceCutoffs& distanceCutoffs() const { return *m_distanceCutoffs; }
  ContourSlopes& contourSlopes() const { return *m_contourSlopes; }

  // The report.
  CapacityTable& capacityTable() const { return *m_capacityTable; }
  RunStatistics& runStatistics() const { return *m_runStatistics; }
  ReportLineBuffer& reportLine() const { return *m_reportLine; }

 private:
  std::unique_ptr<EngineObjects> m_objects;
  std::unique_ptr<EngineOptions> m_options;
  std::unique_ptr<EngineCallbacks> m_callbacks;
  std::unique_ptr<MapTransforms> m_transforms;
  std::unique_ptr<QualitySettings> m_quality;
  std::unique_ptr<RunState> m_runState;
  std::unique_ptr<StageSnapshots> m_stageSnapshots;
  std::unique_ptr<MapExtent> m_mapExtent;
  std::unique_ptr<ChangeTracking> m_changeTracking;
  std::unique_ptr<PositionBudget> m_positionBudget;
  std::unique_ptr<RunResults> m_results;
  std::unique_ptr<FeatureStore> m_featureStore;
  std::unique_ptr<LabelStore> m_labelStore;
  std::unique_ptr<FeatureTables> m_featureTables;
  std::unique_ptr<PreparedAreas> m_preparedAreas;
  std::unique_ptr<SplitCandidates> m_splitCandidates;
  std::unique_ptr<ConnectionState> m_connectionState;
  std::unique_ptr<ConnectionState> m_connectionStateBackup;
  std::unique_ptr<DictionarySet> m_dictionarySet;

  // Renewed for each run.
  std::unique_ptr<CurrentLabel> m_currentLabel;
  std::unique_ptr<FitScale> m_fitScale;
  std::unique_ptr<AbbreviationState> m_abbreviation;
  std::unique_ptr<ObstacleGroups> m_obstacleGroups;
  std::unique_ptr<RasterWindow> m_rasterWindow;
  std::unique_ptr<FeatureRaster> m_featureRaster;
  std::unique_ptr<LabelRaster> m_labelRaster;
  std::unique_ptr<ScoreState> m_scoreState;
  std::unique_ptr<LocalAreaGrid> m_localAreaGrid;
  std::unique_ptr<GenerationState> m_generation;
  std::unique_ptr<LabelWorkRecord> m_workRecord;
  std::unique_ptr<CornerArrays> m_corners;
  std::unique_ptr<LayoutControl> m_layout;
  std::unique_ptr<ShapeCache> m_shapeCache;
  std::unique_ptr<WorkingPaths> m_workingPaths;
  std::unique_ptr<ChordCursor> m_chordCursor;
  std::unique_ptr<CurveFit> m_curveFit;
  std::unique_ptr<LabelOutline> m_labelOutline;
  std::unique_ptr<PointFeatureGrid> m_pointFeatureGrid;
  std::unique_ptr<FilterScratch> m_filterScratch;
  std::unique_ptr<ZoneGrid> m_zoneGrid;
  std::unique_ptr<AreaGeneration> m_areaGeneration;
  std::unique_ptr<LaidWords> m_laidWords;
  std::unique_ptr<PartAngles> m_partAngles;
  std::unique_ptr<StreetSteps> m_streetSteps;
  std::unique_ptr<StreetPass> m_streetPass;
  std::unique_ptr<LineEnds> m_lineEnds;
  std::unique_ptr<PartAdjustment> m_partAdjustment;
  std::unique_ptr<LabelStatusCounts> m_labelStatusCounts;
  std::unique_ptr<LabelPairs> m_labelPairs;
  std::unique_ptr<LabelOrder> m_labelOrder;
  std::unique_ptr<PriorityBuckets> m_priorityBuckets;
  std::unique_ptr<PassState> m_passState;
  std::unique_ptr<DistanceCutoffs> m_distanceCutoffs;
  std::unique_ptr<ContourSlopes> m_contourSlopes;
  std::unique_ptr<CapacityTable> m_capacityTable;
  std::unique_ptr<RunStatistics> m_runStatistics;
  std::unique_ptr<ReportLineBuffer> m_reportLine;
};

}  // namespace pondra
