#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "pondra/core_types.h"

namespace pondra {
class RasterGrid;
}

namespace PondraEngine {

class AreaFeature;
class AreaLabelPlacementProperties;
class AreaSymbol;
class BoxProperties;
class DebugDrawDisplay;
class DicRecLib;
class Dictionary;
class Font;
class FontMetrics;
class GraticuleCalculator;
class LabelClass;
class LabelMetrics;
class LineFeature;
class LineLabelPlacementProperties;
class LineSymbol;
class PlacedLabel;
class PointFeature;
class PointLabelPlacementProperties;
class PointSymbol;
class ProgressMonitor;
class RawLabel;
class StackingProperties;
class SymbolProperties;
struct BoxDescription;
struct FontDescription;
struct MeasuredText;
struct StackingRules;
enum class LineSymbolCode : int32_t;
enum class PointShape : int32_t;

/// The label engine. A host sets the options and the map bounds, makes its classes, features and labels with the
/// factories, adds the features, calls PlaceLabels and reads the two result lists.
///
/// Coordinates and lengths are in map units. Whatever a factory makes belongs to the engine and lives until Reset or
/// the engine's end. An object that no factory of an engine made is refused with std::bad_cast, unless said otherwise.
/// One thread at a time may use an engine.
class LabelEngine {
 public:
  virtual ~LabelEngine() = default;

  // Factories.

  /// An area to be filled with rings and handed to AddAreaFeature. `symbol` is an area symbol, or null.
  virtual AreaFeature* CreateAreaFeature(SymbolProperties* symbol) = 0;
  virtual AreaLabelPlacementProperties* CreateAreaLabelPlacementProperties() = 0;

  /// The symbol of an area whose outline reaches `thickness` to either side of its edge.
  virtual AreaSymbol* CreateAreaSymbol(double thickness) = 0;

  /// The background box of a label class.
  virtual BoxProperties* CreateBoxProperties(const BoxDescription& description) = 0;
  virtual DicRecLib* CreateDicRecLib() = 0;
  virtual Dictionary* CreateDictionary() = 0;

  /// The class last made under `key`, or null.
  virtual LabelClass* GetLabelClass(int32_t key) = 0;

  /// An empty class under a key of the host's choice. An earlier class of that key stays valid for its labels.
  virtual LabelClass* CreateLabelClass(int32_t key) = 0;

  virtual Font* CreateFont(const FontDescription& description) = 0;
  virtual FontMetrics* CreateFontMetrics() = 0;

  /// Keeps the host's own measurements of one text, for the labels that carry it.
  virtual LabelMetrics* CreateLabelMetrics(const MeasuredText& measured) = 0;

  /// A copy of a line with copies of its labels; null for null.
  virtual LineFeature* CopyLineFeature(LineFeature* source) = 0;
  virtual LineFeature* CreateLineFeature(std::span<const pondra::ZtPoint> points) = 0;
  virtual LineLabelPlacementProperties* CreateLineLabelPlacementProperties() = 0;
  virtual LineSymbol* CreateLineSymbol(double width, LineSymbolCode code, double edgeThickness, int32_t colour) = 0;
  virtual PointFeature* CreatePointFeature(double x, double y) = 0;
  virtual PointLabelPlacementProperties* CreatePointLabelPlacementProperties() = 0;
  virtual PointSymbol* CreatePointSymbol(PointShape shape, double width, double height, double angle) = 0;

  /// One text of one feature; `id` comes back with the result.
  virtual RawLabel* CreateRawLabel(std::u16string_view text, int32_t id) = 0;
  virtual StackingProperties* CreateStackingProperties() = 0;

  /// With no justification allowed, all three are.
  virtual StackingProperties* CreateStackingPropertiesWith(const StackingRules& rules) = 0;
  virtual SymbolProperties* CreateSymbolProperties() = 0;

  // Options and input.

  /// Destroys the features, the results and all that the factories made, and gives the placement options their
  /// defaults. The callbacks, the map bounds and the loaded dictionaries stay.
  virtual void Reset() = 0;
  virtual void SetProgressMonitor(std::unique_ptr<ProgressMonitor> monitor) = 0;

  /// The rectangle to label. Features are clipped to it as they are added, so it comes before them.
  virtual void SetMapBounds(double xmin, double ymin, double xmax, double ymax) = 0;

  /// Whether a run cuts the map to the extent of its features and caps the size of its rasters. On by default.
  virtual void SetLimitExtentToData(bool limit) = 0;

  /// Raster cells per map unit, before the quality's factor; 0 asks for a raster of the default size.
  virtual void SetMapScale(double scale) = 0;

  /// Whether the map is labelled in its mirror image, for scripts that run from right to left.
  virtual void SetMirrored(bool mirrored) = 0;

  /// A number kept for the host.
  virtual void SetUserValue(int32_t value) = 0;
  virtual void SetGraticuleCalculator(std::unique_ptr<GraticuleCalculator> calculator) = 0;

  /// Starts a new set of features and empties the results.
  virtual void BeginFeatures() = 0;

  /// Whether a run leaves its rasters for GetRasters.
  virtual void SetKeepRasters(bool keep) = 0;

  /// Copies the rasters of the last run; they are empty unless they were kept.
  virtual void GetRasters(pondra::RasterGrid& features, pondra::RasterGrid& labels) = 0;

  /// Whether lines that meet end to end are joined before they are labelled. On by default.
  virtual void SetConnection(bool connect) = 0;

  /// How joined lines are labelled: 1 with as few labels as can be, any other value so that none is in doubt.
  virtual void SetLabellingMode(int32_t mode) = 0;

  /// How far past the vertical a label may lean before it counts as upside down.
  virtual void SetInvertedLabelTolerance(double degrees) = 0;

  /// A flag kept for the host.
  virtual void SetUserFlag(bool flag) = 0;
  virtual bool GetUserFlag() = 0;

  /// Null is ignored.
  virtual void AddPointFeature(PointFeature* feature) = 0;

  /// Adds the pieces of a line that lie inside the map. Null and a line of fewer than two points are ignored.
  virtual void AddLineFeature(LineFeature* feature) = 0;

  /// Adds the pieces of an area that lie inside the map and destroys `feature`. Null and a foreign object are ignored.
  virtual void AddAreaFeature(AreaFeature* feature, bool largestPieceOnly) = 0;

  /// The weight of the map's border: 0 lets labels cross it freely, above 1000 never.
  virtual void SetOverlapBorder(int32_t weight) = 0;

  /// 1 is the fastest, 2 lies between, any other level is the best. A registry setting can override it.
  virtual void SetQuality(int32_t level) = 0;
  virtual void SetLabelBufferCoeff(double coefficient) = 0;

  // Dictionaries.

  /// Loads an abbreviation dictionary from the records of `library`. Null and a foreign object are ignored.
  virtual void AddAbbreviationDictionary(std::u16string_view name, DicRecLib* library) = 0;

  /// The index of a loaded abbreviation dictionary, or -1.
  virtual int32_t FindDictionary(std::u16string_view name) = 0;

  /// Forgets the loaded abbreviation dictionaries.
  virtual void ClearDictionaries() = 0;

  /// Keeps a dictionary under a name, also past Reset. Null and a foreign object empty the entry.
  virtual void SetNamedDictionary(std::u16string_view name, Dictionary* dictionary) = 0;
  virtual Dictionary* GetNamedDictionary(std::u16string_view name) = 0;

  // The run and its results.

  /// Places the labels. A stop by the progress monitor, or a map without area, leaves the results empty; without
  /// features they stay as they were. Throws std::bad_alloc when the memory does not suffice.
  virtual void PlaceLabels() = 0;
  virtual int32_t GetPlacedLabelCount() = 0;
  virtual int32_t GetUnplacedLabelCount() = 0;

  /// Starts both lists again from their first labels.
  virtual void ResetResultCursors() = 0;

  /// The next label of the list, or null at its end. It is valid until the next call for that list, or Reset.
  virtual PlacedLabel* NextPlacedLabel() = 0;
  virtual PlacedLabel* NextUnplacedLabel() = 0;

  // Diagnostics.

  virtual void SetDebugDrawDisplay(std::unique_ptr<DebugDrawDisplay> display) = 0;

  /// The fewest cells that a run's raster has, whatever the memory.
  virtual void SetMinRasterSize(int32_t cells) = 0;

  /// Write a value of the host's into the engine's debug log.
  virtual void LogNamedBool(std::string_view name, bool value) = 0;
  virtual void LogNamedDouble(std::string_view name, double value) = 0;
  virtual void LogNamedInt(std::string_view name, int32_t value) = 0;

  /// The share, 0 to 1, of the placed labels that overlap another label.
  virtual double GetLabelOverlapRatio() = 0;

  /// The share, 0 to 1, of the placed labels whose own characters overlap.
  virtual double GetCharacterOverlapRatio() = 0;
};

}  // namespace PondraEngine

namespace pondra {

/// A new engine with every option at its default.
std::unique_ptr<PondraEngine::LabelEngine> NewEng();

}  // namespace pondra
