/*
 * Holds the state of an engine behind pointers and gives it out by reference, so code that has
 * only an `Eng&` fetches the records it needs and leaves its results there for the next stage.
 * Some records are made by the constructor and last from then on; the others begin null and are
 * made later, nearly all of them anew for each run. No accessor tests its pointer, so a record
 * must exist before it is asked for. The writer for the end of a step is no record but a function
 * pointer, given out by value.
 */
#pragma once

#include <cstdint>
#include <memory>

namespace pondra {

// Declared ahead because StepEndWriter takes an engine, while Eng itself derives from the class
// below and can only be defined after it.
class Eng;
// The fixed underlying type lets the enumeration be passed by value without its list of values.
// The full definition has to name the same type, or the two declarations clash.
enum class ProcessNumber : int32_t;

/// What the timer of a step calls when the step ends normally: the step's block of the run report. The report stands
/// above every stage, and so above the timer that each stage opens; the driver, which stands above both, hands its
/// writer over when it composes the records.
using StepEndWriter = void (*)(Eng& eng, ProcessNumber process);

// Names alone are enough here, because the class holds pointers and returns references. A file
// that reads a field of a record must include that record's own header, and a change to one record
// does not recompile the users of the others. A new record needs a name here, its accessors, a
// member, and a place where it is made: the constructor, or the renewal for each run.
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
/// which state it touches. A constant engine gives its records out constant, but for the caches at the end, which
/// queries of a constant engine fill: for them `const Eng&` only promises that a routine changes nothing that its
/// caller could see.
class EngRecords {
 public:
  // Makes only the records that must be there before a run, such as the options that a host sets
  // and the objects that the factories fill.
  EngRecords();
  // Defined out of line because a unique_ptr can delete only a complete type, and the records are
  // incomplete here. Declaring it also suppresses the implicit move, and the unique_ptr members
  // rule out copying, so the records stay with one engine at one address.
  ~EngRecords();

  /// Gives the records of the stages their start values, so that nothing of one run reaches into the next.
  void ResetStageRecords();

  // The run.
  const EngineObjects& objects() const { return *m_objects; }
  // The const overload is written out because a constant unique_ptr still gives mutable access to
  // what it points to. With the pair, `eng.options().m_mapScale = 2` compiles for an `Eng&` and is
  // rejected for a `const Eng&`. The pairs below work the same way.
  EngineObjects& objects() { return *m_objects; }
  const EngineOptions& options() const { return *m_options; }
  EngineOptions& options() { return *m_options; }
  const EngineCallbacks& callbacks() const { return *m_callbacks; }
  EngineCallbacks& callbacks() { return *m_callbacks; }
  const MapTransforms& transforms() const { return *m_transforms; }
  MapTransforms& transforms() { return *m_transforms; }
  const QualitySettings& quality() const { return *m_quality; }
  QualitySettings& quality() { return *m_quality; }
  // May be null, since the member starts so and the constructor does not set it; test it before
  // the call.
  StepEndWriter stepEndWriter() const { return m_stepEndWriter; }
  const RunState& runState() const { return *m_runState; }
  RunState& runState() { return *m_runState; }
  const StageSnapshots& stageSnapshots() const { return *m_stageSnapshots; }
  StageSnapshots& stageSnapshots() { return *m_stageSnapshots; }
  const MapExtent& mapExtent() const { return *m_mapExtent; }
  MapExtent& mapExtent() { return *m_mapExtent; }
  const ChangeTracking& changeTracking() const { return *m_changeTracking; }
  ChangeTracking& changeTracking() { return *m_changeTracking; }
  const PositionBudget& positionBudget() const { return *m_positionBudget; }
  PositionBudget& positionBudget() { return *m_positionBudget; }
  const RunResults& results() const { return *m_results; }
  RunResults& results() { return *m_results; }

  // Features and labels.
  const FeatureStore& featureStore() const { return *m_featureStore; }
  // This record and the label store exist from construction on, so features and labels can go in
  // before a run starts.
  FeatureStore& featureStore() { return *m_featureStore; }
  const LabelStore& labelStore() const { return *m_labelStore; }
  LabelStore& labelStore() { return *m_labelStore; }
  const PreparedAreas& preparedAreas() const { return *m_preparedAreas; }
  PreparedAreas& preparedAreas() { return *m_preparedAreas; }
  const ConnectionState& connectionState() const { return *m_connectionState; }
  ConnectionState& connectionState() { return *m_connectionState; }
  const ConnectionState& connectionStateBackup() const { return *m_connectionStateBackup; }
  // A second record of the same type as connectionState(), with its own contents. The constructor
  // makes only the other one, so this accessor is valid only once a backup has been made.
  ConnectionState& connectionStateBackup() { return *m_connectionStateBackup; }
  const ObstacleGroups& obstacleGroups() const { return *m_obstacleGroups; }
  // Stands with the features, but its record is among those renewed for each run and is null in a
  // new engine, unlike the feature store and the label store.
  ObstacleGroups& obstacleGroups() { return *m_obstacleGroups; }

  // Text.
  const CurrentLabel& currentLabel() const { return *m_currentLabel; }
  // From here on nearly all accessors reach records that are renewed for each run. Do not keep
  // such a reference from one run to the next, since the renewal may have put another record in
  // its place.
  CurrentLabel& currentLabel() { return *m_currentLabel; }
  const FitScale& fitScale() const { return *m_fitScale; }
  FitScale& fitScale() { return *m_fitScale; }
  const AbbreviationState& abbreviation() const { return *m_abbreviation; }
  AbbreviationState& abbreviation() { return *m_abbreviation; }
  const DictionarySet& dictionarySet() const { return *m_dictionarySet; }
  // Not made by the constructor either, and its member stands outside the renewed group. The
  // dictionaries that EngineObjects keeps by name are a separate map.
  DictionarySet& dictionarySet() { return *m_dictionarySet; }

  // Rasters.
  const RasterWindow& rasterWindow() const { return *m_rasterWindow; }
  // The raster records begin null, so in a new engine there is no window or raster to read, not an
  // empty one.
  RasterWindow& rasterWindow() { return *m_rasterWindow; }
  const FeatureRaster& featureRaster() const { return *m_featureRaster; }
  FeatureRaster& featureRaster() { return *m_featureRaster; }
  const LabelRaster& labelRaster() const { return *m_labelRaster; }
  LabelRaster& labelRaster() { return *m_labelRaster; }
  const ScoreState& scoreState() const { return *m_scoreState; }
  ScoreState& scoreState() { return *m_scoreState; }
  const LocalAreaGrid& localAreaGrid() const { return *m_localAreaGrid; }
  LocalAreaGrid& localAreaGrid() { return *m_localAreaGrid; }

  // Trial positions.
  const GenerationState& generation() const { return *m_generation; }
  // The records of trial positions are shared by whatever code holds the engine: a routine that
  // calls another between writing and reading one of them must know that the callee leaves it
  // alone.
  GenerationState& generation() { return *m_generation; }
  const LabelWorkRecord& workRecord() const { return *m_workRecord; }
  LabelWorkRecord& workRecord() { return *m_workRecord; }
  const CornerArrays& corners() const { return *m_corners; }
  CornerArrays& corners() { return *m_corners; }
  const LayoutControl& layout() const { return *m_layout; }
  LayoutControl& layout() { return *m_layout; }
  const WorkingPaths& workingPaths() const { return *m_workingPaths; }
  WorkingPaths& workingPaths() { return *m_workingPaths; }
  const ChordCursor& chordCursor() const { return *m_chordCursor; }
  ChordCursor& chordCursor() { return *m_chordCursor; }
  const CurveFit& curveFit() const { return *m_curveFit; }
  CurveFit& curveFit() { return *m_curveFit; }
  const LabelOutline& labelOutline() const { return *m_labelOutline; }
  LabelOutline& labelOutline() { return *m_labelOutline; }
  const PointFeatureGrid& pointFeatureGrid() const { return *m_pointFeatureGrid; }
  PointFeatureGrid& pointFeatureGrid() { return *m_pointFeatureGrid; }
  const FilterScratch& filterScratch() const { return *m_filterScratch; }
  FilterScratch& filterScratch() { return *m_filterScratch; }
  const AreaGeneration& areaGeneration() const { return *m_areaGeneration; }
  AreaGeneration& areaGeneration() { return *m_areaGeneration; }

  // Streets.
  const LaidWords& laidWords() const { return *m_laidWords; }
  // As elsewhere, only the reference is handed out; the record stays owned here, so a caller must
  // not delete it or store it as its own.
  LaidWords& laidWords() { return *m_laidWords; }
  const PartAngles& partAngles() const { return *m_partAngles; }
  PartAngles& partAngles() { return *m_partAngles; }
  const StreetSteps& streetSteps() const { return *m_streetSteps; }
  StreetSteps& streetSteps() { return *m_streetSteps; }
  const StreetPass& streetPass() const { return *m_streetPass; }
  StreetPass& streetPass() { return *m_streetPass; }
  const LineEnds& lineEnds() const { return *m_lineEnds; }
  LineEnds& lineEnds() { return *m_lineEnds; }
  const PartAdjustment& partAdjustment() const { return *m_partAdjustment; }
  PartAdjustment& partAdjustment() { return *m_partAdjustment; }

  // Placement.
  const LabelStatusCounts& labelStatusCounts() const { return *m_labelStatusCounts; }
  LabelStatusCounts& labelStatusCounts() { return *m_labelStatusCounts; }
  const LabelPairs& labelPairs() const { return *m_labelPairs; }
  LabelPairs& labelPairs() { return *m_labelPairs; }
  const LabelOrder& labelOrder() const { return *m_labelOrder; }
  LabelOrder& labelOrder() { return *m_labelOrder; }
  const PriorityBuckets& priorityBuckets() const { return *m_priorityBuckets; }
  PriorityBuckets& priorityBuckets() { return *m_priorityBuckets; }
  const PassState& passState() const { return *m_passState; }
  PassState& passState() { return *m_passState; }
  const DistanceCutoffs& distanceCutoffs() const { return *m_distanceCutoffs; }
  DistanceCutoffs& distanceCutoffs() { return *m_distanceCutoffs; }
  const ContourSlopes& contourSlopes() const { return *m_contourSlopes; }
  ContourSlopes& contourSlopes() { return *m_contourSlopes; }

  // The report.
  const CapacityTable& capacityTable() const { return *m_capacityTable; }
  // The report's records are renewed with the others, so the figures of a run have to be read
  // before the next renewal.
  CapacityTable& capacityTable() { return *m_capacityTable; }
  const RunStatistics& runStatistics() const { return *m_runStatistics; }
  RunStatistics& runStatistics() { return *m_runStatistics; }
  const ReportLineBuffer& reportLine() const { return *m_reportLine; }
  ReportLineBuffer& reportLine() { return *m_reportLine; }

  // Caches that queries fill, so a constant engine gives them out mutable: the zone grid's reach index, the laid-out
  // shapes, the splits of texts and the lines' spatial index.
  ZoneGrid& zoneGrid() const { return *m_zoneGrid; }
  // A const method can return a mutable reference here because the constness of the unique_ptr
  // does not reach the record. There is deliberately no const overload: a query that misses in the
  // cache has to be able to store what it works out.
  ShapeCache& shapeCache() const { return *m_shapeCache; }
  // Unlike the zone grid and the shape cache, this record and the feature tables are made by the
  // constructor, so they can be asked for before the first run.
  SplitCandidates& splitCandidates() const { return *m_splitCandidates; }
  // The record lasts, but the table inside it need not: ClearEngineObjects resets m_ftrTable, so
  // test or refill that pointer after a clearing.
  FeatureTables& featureTables() const { return *m_featureTables; }

 private:
  // Keep this member first. Members are destroyed in reverse order, so the objects that the engine
  // owns outlive every other record, and a record that holds plain pointers to them does not
  // outlast what it points to.
  std::unique_ptr<EngineObjects> m_objects;
  std::unique_ptr<EngineOptions> m_options;
  std::unique_ptr<EngineCallbacks> m_callbacks;
  std::unique_ptr<MapTransforms> m_transforms;
  std::unique_ptr<QualitySettings> m_quality;
  std::unique_ptr<RunState> m_runState;
  // Points to a function and owns nothing, so it needs no clean-up. Null means that no writer has
  // been handed over.
  StepEndWriter m_stepEndWriter = nullptr;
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
  // Null after construction, as is the dictionary set below it; both stand outside the group that
  // is renewed for each run.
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
  // Renewed with the other records of a run although its accessor stands with the caches, so
  // shapes laid out in one run are not found in the next.
  std::unique_ptr<ShapeCache> m_shapeCache;
  std::unique_ptr<WorkingPaths> m_workingPaths;
  std::unique_ptr<ChordCursor> m_chordCursor;
  std::unique_ptr<CurveFit> m_curveFit;
  std::unique_ptr<LabelOutline> m_labelOutline;
  std::unique_ptr<PointFeatureGrid> m_pointFeatureGrid;
  std::unique_ptr<FilterScratch> m_filterScratch;
  // Null until it is renewed, so a query of a constant engine may fill this cache but cannot be
  // the one that creates it.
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
