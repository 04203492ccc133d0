/*
 * Joins the interface that a host calls to the records that hold an engine's state, so that one
 * object serves the host as its engine and the placement code as the `Eng&` that its functions
 * take. A host makes symbols, properties, labels and features through the factories, sets the
 * options, adds the features, runs the placement and then steps through the results. The factories
 * give out plain pointers to objects that stay in the engine's keeping, while the setters that
 * take a unique_ptr take over what they are given. Options, callbacks and objects lie in the
 * inherited records, not in this class.
 */
#pragma once

#include "engine/eng_records.h"
#include "model/api/label_engine.h"
#include "model/object.h"

namespace pondra {

/// The engine, and the one context of a run. Its operations are documented at the interface, its state at the records.
class Eng final : public PondraEngine::LabelEngine, public Object, public EngRecords {
 public:
  Eng();
  // EngRecords has no virtual destructor, so an engine must not be deleted through a pointer to
  // its records.
  ~Eng() override;

  /// Maps every object of the engine and the map bounds.
  void Transform(const MapTransform& transform) override;

  // Factories.
  PondraEngine::AreaFeature* CreateAreaFeature(PondraEngine::SymbolProperties* symbol) override;
  PondraEngine::AreaLabelPlacementProperties* CreateAreaLabelPlacementProperties() override;
  PondraEngine::AreaSymbol* CreateAreaSymbol(double thickness) override;
  // The map scale is read at this call and goes into the box, so SetMapScale has to come first.
  PondraEngine::BoxProperties* CreateBoxProperties(const PondraEngine::BoxDescription& description) override;
  PondraEngine::DicRecLib* CreateDicRecLib() override;
  PondraEngine::Dictionary* CreateDictionary() override;
  // Null when no class has been made under the key; asking does not make one.
  PondraEngine::LabelClass* GetLabelClass(int32_t key) override;
  // A second class under a key hides the first from GetLabelClass but does not destroy it, so
  // pointers to the first stay good for as long as the engine keeps its objects.
  PondraEngine::LabelClass* CreateLabelClass(int32_t key) override;
  PondraEngine::Font* CreateFont(const PondraEngine::FontDescription& description) override;
  PondraEngine::FontMetrics* CreateFontMetrics() override;
  PondraEngine::LabelMetrics* CreateLabelMetrics(const PondraEngine::MeasuredText& measured) override;
  // A null source gives null. Another source must be a line feature of the engine's own type, or
  // the cast throws std::bad_cast.
  PondraEngine::LineFeature* CopyLineFeature(PondraEngine::LineFeature* source) override;
  PondraEngine::LineFeature* CreateLineFeature(std::span<const ZtPoint> points) override;
  PondraEngine::LineLabelPlacementProperties* CreateLineLabelPlacementProperties() override;
  PondraEngine::LineSymbol* CreateLineSymbol(double width, PondraEngine::LineSymbolCode code, double edgeThickness,
                                             int32_t colour) override;
  PondraEngine::PointFeature* CreatePointFeature(double x, double y) override;
  PondraEngine::PointLabelPlacementProperties* CreatePointLabelPlacementProperties() override;
  PondraEngine::PointSymbol* CreatePointSymbol(PondraEngine::PointShape shape, double width, double height,
                                               double angle) override;
  PondraEngine::RawLabel* CreateRawLabel(std::u16string_view text, int32_t id) override;
  PondraEngine::StackingProperties* CreateStackingProperties() override;
  PondraEngine::StackingProperties* CreateStackingPropertiesWith(const PondraEngine::StackingRules& rules) override;
  PondraEngine::SymbolProperties* CreateSymbolProperties() override;

  // Options and input.
  void Reset() override;
  // The engine becomes the owner. A second call destroys the monitor of the first, and null leaves
  // the engine without one.
  void SetProgressMonitor(std::unique_ptr<PondraEngine::ProgressMonitor> monitor) override;
  // The corners are stored as given, without sorting. TransformEngine also ends here, with the
  // mapped corners.
  void SetMapBounds(double xmin, double ymin, double xmax, double ymax) override;
  void SetLimitExtentToData(bool limit) override;
  void SetMapScale(double scale) override;
  void SetMirrored(bool mirrored) override;
  void SetUserValue(int32_t value) override;
  void SetGraticuleCalculator(std::unique_ptr<PondraEngine::GraticuleCalculator> calculator) override;
  void BeginFeatures() override;
  void SetKeepRasters(bool keep) override;
  void GetRasters(RasterGrid& features, RasterGrid& labels) override;
  void SetConnection(bool connect) override;
  void SetLabellingMode(int32_t mode) override;
  // In degrees. NaN and infinity count as zero, and an angle beyond a full turn loses its whole
  // turns but keeps its sign.
  void SetInvertedLabelTolerance(double degrees) override;
  void SetUserFlag(bool flag) override;
  bool GetUserFlag() override;
  void AddPointFeature(PondraEngine::PointFeature* feature) override;
  void AddLineFeature(PondraEngine::LineFeature* feature) override;
  void AddAreaFeature(PondraEngine::AreaFeature* feature, bool largestPieceOnly) override;
  void SetOverlapBorder(int32_t weight) override;
  // The level is a request: a level forced in the settings, if it is not zero, takes its place.
  void SetQuality(int32_t level) override;
  void SetLabelBufferCoeff(double coefficient) override;

  // Dictionaries.
  void AddAbbreviationDictionary(std::u16string_view name, PondraEngine::DicRecLib* library) override;
  int32_t FindDictionary(std::u16string_view name) override;
  void ClearDictionaries() override;
  void SetNamedDictionary(std::u16string_view name, PondraEngine::Dictionary* dictionary) override;
  PondraEngine::Dictionary* GetNamedDictionary(std::u16string_view name) override;

  // The run and its results.
  void PlaceLabels() override;
  int32_t GetPlacedLabelCount() override;
  int32_t GetUnplacedLabelCount() override;
  void ResetResultCursors() override;
  PondraEngine::PlacedLabel* NextPlacedLabel() override;
  PondraEngine::PlacedLabel* NextUnplacedLabel() override;

  // Diagnostics.
  void SetDebugDrawDisplay(std::unique_ptr<PondraEngine::DebugDrawDisplay> display) override;
  void SetMinRasterSize(int32_t cells) override;
  void LogNamedBool(std::string_view name, bool value) override;
  void LogNamedDouble(std::string_view name, double value) override;
  void LogNamedInt(std::string_view name, int32_t value) override;
  double GetLabelOverlapRatio() override;
  double GetCharacterOverlapRatio() override;
};

}  // namespace pondra
