#pragma once

#include <array>
#include <cstdint>

#include "model/api/placement_properties.h"
#include "model/style/strategy_order.h"

namespace pondra {

using PondraEngine::AbbreviationMode;
using PondraEngine::FeatureMeasure;
using PondraEngine::GraticuleAlignment;
using PondraEngine::LabelOffset;
using PondraEngine::OffsetMode;
using PondraEngine::OrientationMode;
using PondraEngine::PlacementType;

class StackingProperties;

inline constexpr int32_t c_maxLabelWeight = 1000;
inline constexpr int32_t c_maxLabelPriority = 1024;
inline constexpr int32_t c_noDictionary = -1;

/// Zones are numbered from 1: clockwise from the upper left around a point or an area, from end to end along a line.
inline constexpr int32_t c_numZones = 16;
inline constexpr int32_t c_noZone = 0;

/// The zones in the order in which they are tried. An entry of c_noZone is skipped.
using ZonePreferences = std::array<int32_t, c_numZones>;

/// What the overrun strategies remember while they step a label.
struct OverrunState {
  bool raised = false;
  double savedMaxOverrun = 0.0;
  bool firstFinal = true;  ///< No label of the class has been probed yet in this run.

  friend bool operator==(const OverrunState&, const OverrunState&) = default;
};

/// The settings that labels of every kind have, as the stages read them. Distances follow the map transform.
struct PlacementSettings {
  // Where the label goes.
  PlacementType placementType = PlacementType::Point;
  int32_t placementCode = 0;  ///< The rule within the type; each kind of properties gives it typed, as code().
  ZonePreferences zonePreferences{};
  LabelOffset offset;

  // Which way it reads.
  bool isCJK = false;                                             ///< The script is vertical.
  OrientationMode orientationMode = OrientationMode::Horizontal;  ///< For labels of points.
  GraticuleAlignment graticuleAlignment = GraticuleAlignment::None;
  bool keepUpright = true;  ///< Off: the text follows its feature's direction, even upside down.

  // How it competes.
  int32_t priority = 1;           ///< From 1, the most important, to c_maxLabelPriority.
  int32_t labelWeight = 256;      ///< As an obstacle for other labels: 0..c_maxLabelWeight.
  bool background = false;        ///< Placed before the others, which may lie over it.
  double buffer = 0.0;            ///< The room around it, in percent of the font size.
  bool bufferMode = false;        ///< The buffer is strict.
  bool neverDelete = false;       ///< Kept despite overlaps, unless AllowsOverlapDeletion.
  bool deleteFeature = false;     ///< The feature goes with its label. No host can set this.
  double duplicateRange = 0.0;    ///< Equal texts within this distance are duplicates; 0 is off.
  double minFeatureLength = 0.0;  ///< A smaller feature gets no label. Scaled as a length even when it is an area.
  FeatureMeasure minFeatureLengthFlag = FeatureMeasure::Length;

  // How it may be spread.
  bool stretchCharSpacing = false;
  bool stretchWordSpacing = false;
  double maxCharSpacing = 0.0;  ///< In percent of the average character width; 0 is no limit.
  double maxWordSpacing = 0.0;  ///< Likewise.

  // How it may be made to fit.
  StackingProperties* stackingProperties = nullptr;  ///< Owned by the engine; null when not stacked.
  double maxOverrun = 0.0;                           ///< How far past its feature it may run; 0 is off.
  double compressionLimit = 100.0;                   ///< The narrowest characters, in percent; 100 is off.
  double compressionStep = 0.0;                      ///< In percent.
  double minReduction = 0.0;                         ///< The smallest nominal font size, a length; 0 is off.
  double reductionStep = 0.0;                        ///< A length.
  AbbreviationMode abbreviation = AbbreviationMode::None;
  int32_t dictionaryIndex = c_noDictionary;
  StrategyList strategies;
  OverrunState overrunState;
};

}  // namespace pondra
