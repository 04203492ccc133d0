#pragma once

#include <cstdint>

#include "model/api/placement_properties.h"
#include "model/object.h"
#include "model/style/placement_settings.h"

namespace pondra {

class AreaLabelPlacementProperties;
class Eng;
class LineLabelPlacementProperties;
class PointLabelPlacementProperties;

/// How the labels of a class are placed. The host fills it through the interface; the stages read the settings
/// directly.
class LabelPlacementProperties : public Object,
                                 public virtual PondraEngine::LabelPlacementProperties,
                                 public PlacementSettings {
 public:
  PlacementType GetPlacementType() const final { return placementType; }
  int32_t GetPlacementCode() const final { return placementCode; }
  int32_t SetLabelWeight(int32_t weight) final;
  bool SetBackground(bool on) final { return background = on; }
  OrientationMode SetOrientationMode(OrientationMode mode) final { return orientationMode = mode; }
  GraticuleAlignment SetGraticuleAlignment(GraticuleAlignment mode) final { return graticuleAlignment = mode; }
  bool SetKeepUpright(bool on) final { return keepUpright = on; }
  LabelOffset SetOffset(LabelOffset distances) final { return offset = distances; }
  double SetLabelBuffer(double percent) final { return buffer = percent; }
  bool SetBufferMode(bool strict) final { return bufferMode = strict; }
  bool SetNeverDelete(bool on) final { return neverDelete = on; }
  int32_t SetPriority(int32_t wanted) final;
  double SetDuplicateRange(double distance) final { return duplicateRange = distance; }
  double SetMaxCharSpacing(double percent) final { return maxCharSpacing = percent; }
  double SetMaxWordSpacing(double percent) final { return maxWordSpacing = percent; }
  PondraEngine::StackingProperties* SetStackingProperties(PondraEngine::StackingProperties* stacking) final;
  PondraEngine::SeparatorType GetSeparatorType(char16_t character) const final;
  bool HasStackingProperties() const final { return stackingProperties != nullptr; }
  PondraEngine::StackingProperties* GetStackingProperties() const final;
  double SetMinReductionFactor(double size) final { return minReduction = size; }
  double SetReductionStep(double step) final { return reductionStep = step; }
  int32_t SetDictionaryIndex(int32_t index) final { return dictionaryIndex = index; }
  AbbreviationMode SetAbbreviation(AbbreviationMode mode) final { return abbreviation = mode; }
  double SetCompressionLimit(double percent) final { return compressionLimit = percent; }
  double SetCompressionStep(double percent) final { return compressionStep = percent; }
  void SetZonePreference(int32_t index, int32_t zone) final;
  double SetMaxOverrun(double distance) final { return maxOverrun = distance; }
  bool GetStretchCharSpacing() const final { return stretchCharSpacing; }
  bool SetStretchCharSpacing(bool on) final { return stretchCharSpacing = on; }
  bool GetStretchWordSpacing() const final { return stretchWordSpacing; }
  bool SetStretchWordSpacing(bool on) final { return stretchWordSpacing = on; }
  void SetMinFeatureLength(double minimum, FeatureMeasure measure) final;
  void SetNamedPlacementProperty(const char16_t* name, const char16_t* value) final;
  bool SetIsCJK(bool on) final { return isCJK = on; }
  void SetStrategyPriorities(const PondraEngine::StrategyPriorities& priorities) final;

  void Transform(const MapTransform& transform) override;

  /// Whether the label may stand away from its feature, and so may have a leader.
  virtual bool IsOffsetPlacement() const = 0;
  /// Exchanges left and right in the places that the host asked for, for a mirrored map.
  virtual void MirrorPlacement() = 0;
  /// Whether even a label that is never to be deleted goes when it overlaps: so it is for curved text.
  virtual bool AllowsOverlapDeletion() const = 0;
  /// Whether the text runs horizontally, or along the graticule, whatever the shape of its feature.
  virtual bool IsHorizontalPlacement() const = 0;

  /// These properties as those of one kind; null when they are of another. Each pair is defined in the header of its
  /// kind. The kind need not be that of the label's feature: the fallback of a line has area properties.
  inline const PointLabelPlacementProperties* AsPoint() const;
  inline PointLabelPlacementProperties* AsPoint();
  inline const LineLabelPlacementProperties* AsLine() const;
  inline LineLabelPlacementProperties* AsLine();
  inline const AreaLabelPlacementProperties* AsArea() const;
  inline AreaLabelPlacementProperties* AsArea();

  Eng& engine() const { return m_engine; }
  /// Grows with every properties object that the engine makes. It orders classes where an address must not.
  int32_t creationNumber() const { return m_creationNumber; }

 protected:
  /// `type` is Point, Line or Area. Whether the map is mirrored must be set in the engine before.
  LabelPlacementProperties(Eng& eng, PlacementType type);

  /// Replaces each preferred zone by its mirror image.
  void MirrorZones();

 private:
  Eng& m_engine;
  PlacementType m_featureType;  ///< The type that the object was made with, which tells its class.
  int32_t m_creationNumber;
};

}  // namespace pondra
