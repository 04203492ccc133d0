#pragma once

#include <cstdint>

#include "pondra/host/placement_codes.h"
#include "pondra/host/text_symbol.h"
#include "pondra/unknown.h"
#include "pondra/values.h"

// The application's label classes: how the labels of one kind of feature look, and where they may go.
//
// A rank orders places: 1 is tried first, 0 never. The eight directions are numbered from 0 at the upper left,
// clockwise.

namespace pondra {

struct HostLabelClass : IUnknown {
  static constexpr GUID c_iid = MakeGuid("576984D3-41CF-4630-B921-20ED7D2B7227");

  virtual HRESULT GetTextSymbol(HostTextSymbol** symbol) = 0;

  /// An object that offers `HostPlacementProperties`, and should offer its extension.
  virtual HRESULT GetPlacementProperties(IUnknown** properties) = 0;
};

struct HostScaleSource : IUnknown {
  static constexpr GUID c_iid = MakeGuid("589AB676-083C-432E-A9FF-44F8E073682A");

  /// False: the class's sizes are taken at the map scale, whatever the reference scale.
  virtual HRESULT FollowsReferenceScale(VARIANT_BOOL* follows) = 0;
};

/// Optional, on a label class.
struct HostLabelClassExtension : IUnknown {
  static constexpr GUID c_iid = MakeGuid("09F005D4-FD66-4C2E-A426-7C24D45D457D");

  virtual HRESULT GetScaleSource(HostScaleSource** source) = 0;

  /// From 1, the most important, to 1024.
  virtual HRESULT GetPriority(int32_t* priority) = 0;
};

/// Ranks 0 to 8 of the directions around a point. They are ignored when two are equal or all are 0.
struct HostZonePriorities : IUnknown {
  static constexpr GUID c_iid = MakeGuid("E0FC9E1E-3E08-428F-8CB2-6C835AF712D2");

  virtual HRESULT GetRank(int32_t direction, int32_t* rank) = 0;
};

struct HostPointRotation : IUnknown {
  static constexpr GUID c_iid = MakeGuid("EBF5CBAE-50C7-402B-AABE-AE37C0C67C77");

  /// True: the label stands in the direction of its feature's angle.
  virtual HRESULT IsOn(VARIANT_BOOL* on) = 0;

  /// How the added angle is counted.
  virtual HRESULT GetSense(HostAngleSense* sense) = 0;
  virtual HRESULT AllowsUpsideDown(VARIANT_BOOL* allowed) = 0;
};

/// Also offered by the rotation.
struct HostPointRotationSource : IUnknown {
  static constexpr GUID c_iid = MakeGuid("1E8E8EF5-EC9D-473A-809B-8F14670144BC");

  virtual HRESULT GetTextDirection(HostRotatedText* direction) = 0;
  virtual HRESULT GetAddedAngle(int32_t* degrees) = 0;
};

/// The place of a label along its line. Repeating is set in the placement properties themselves.
struct HostLineRepetition : IUnknown {
  static constexpr GUID c_iid = MakeGuid("57A07694-4533-4A00-805C-36DDFA4AB957");

  virtual HRESULT GetPlace(HostLinePlace* place) = 0;
  virtual HRESULT GetAnchor(HostLabelAnchor* anchor) = 0;
  virtual HRESULT GetDistance(double* distance) = 0;

  /// How far the label may lie from that place, either way.
  virtual HRESULT GetTolerance(double* distance) = 0;
  virtual HRESULT GetUnit(HostDistanceUnit* unit) = 0;

  /// True: start and end are the line's own. False: they are as the text reads.
  virtual HRESULT UsesLineDirection(VARIANT_BOOL* own) = 0;
};

struct HostStackingRules : IUnknown {
  static constexpr GUID c_iid = MakeGuid("31FA32D1-E20D-4346-8FD1-26BC04BBBF58");

  virtual HRESULT GetJustification(HostStackJustification* justification) = 0;
  virtual HRESULT GetMaxLines(int32_t* lines) = 0;
  virtual HRESULT GetMinLineLength(int32_t* characters) = 0;
  virtual HRESULT GetMaxLineLength(int32_t* characters) = 0;

  /// A text breaks only at a separator: the first character of `text`. A blank never stays visible.
  virtual HRESULT GetSeparatorCount(int32_t* count) = 0;
  virtual HRESULT GetSeparator(int32_t index, BSTR* text, VARIANT_BOOL* staysVisible, VARIANT_BOOL* alwaysBreaks,
                               VARIANT_BOOL* breaksAfter) = 0;
};

struct HostPlacementProperties : IUnknown {
  static constexpr GUID c_iid = MakeGuid("E3821E06-A372-4382-8BC0-A5491CFD1018");

  /// Must be that of the class's geometries.
  virtual HRESULT GetFeatureType(HostFeatureType* type) = 0;

  /// The gap between a feature and its label, and for points and areas the largest gap in percent of it.
  virtual HRESULT GetOffset(double* distance) = 0;
  virtual HRESULT GetOffsetUnit(HostDistanceUnit* unit) = 0;
  virtual HRESULT GetMaxOffsetPercent(double* percent) = 0;

  /// The free margin around a label, in percent of the font size.
  virtual HRESULT GetBuffer(int32_t* percent) = 0;

  /// How firmly labels keep off the class's features, and off an area's outline: 0 to 1000, which forbids it.
  virtual HRESULT GetFeatureWeight(int32_t* weight) = 0;
  virtual HRESULT GetOutlineWeight(int32_t* weight) = 0;

  /// The label stays even where it overlaps.
  virtual HRESULT IsNeverRemoved(VARIANT_BOOL* never) = 0;

  /// The label is placed first, and the others as if it were not there.
  virtual HRESULT IsBackground(VARIANT_BOOL* background) = 0;

  /// Labels of equal text within this distance are removed.
  virtual HRESULT RemovesDuplicates(VARIANT_BOOL* removes) = 0;
  virtual HRESULT GetDuplicateDistance(double* distance) = 0;

  /// A smaller feature gets no label; 0 for no limit.
  virtual HRESULT GetMinFeatureSize(double* size) = 0;
  virtual HRESULT FollowsGraticule(VARIANT_BOOL* follows) = 0;

  // Points.
  virtual HRESULT GetPointMethod(HostPointMethod* method) = 0;

  /// The label may shift a little from a fixed position, and may cover other points.
  virtual HRESULT MayShift(VARIANT_BOOL* mayShift) = 0;
  virtual HRESULT UsesZonePriorities(VARIANT_BOOL* uses) = 0;
  virtual HRESULT GetZonePriorities(HostZonePriorities** priorities) = 0;
  virtual HRESULT GetPointRotation(HostPointRotation** rotation) = 0;

  // Lines.
  virtual HRESULT GetLineMethod(HostLineMethod* method) = 0;
  virtual HRESULT GetLineSide(HostLineSide* side) = 0;
  virtual HRESULT GetLinePosition(HostLineRepetition** position) = 0;

  /// The text keeps the line's direction even where it stands upside down. Not for streets.
  virtual HRESULT KeepsLineDirection(VARIANT_BOOL* keeps) = 0;

  /// Along a line or a boundary, with this least gap.
  virtual HRESULT Repeats(VARIANT_BOOL* repeats) = 0;
  virtual HRESULT GetRepeatInterval(double* distance) = 0;

  /// Up to this percentage; 0 is no limit. Words are spread along streets only.
  virtual HRESULT SpreadsCharacters(VARIANT_BOOL* spreads) = 0;
  virtual HRESULT GetMaxCharacterSpacing(double* percent) = 0;
  virtual HRESULT SpreadsWords(VARIANT_BOOL* spreads) = 0;
  virtual HRESULT GetMaxWordSpacing(double* percent) = 0;

  /// The room left at the ends of a street, in percent of a character's width.
  virtual HRESULT GetPreferredClearance(double* percent) = 0;
  virtual HRESULT GetMinClearance(double* percent) = 0;

  // Areas.
  virtual HRESULT GetAreaMethod(HostAreaMethod* method) = 0;
  virtual HRESULT MayGoOutside(VARIANT_BOOL* mayGoOutside) = 0;
  virtual HRESULT TriesHorizontalFirst(VARIANT_BOOL* horizontalFirst) = 0;

  /// The label keeps off the areas that lie within its own and have a lower symbol id.
  virtual HRESULT AvoidsInnerAreas(VARIANT_BOOL* avoids) = 0;

  // Making a label fit.
  virtual HRESULT Stacks(VARIANT_BOOL* stacks) = 0;
  virtual HRESULT GetStackingRules(HostStackingRules** rules) = 0;

  /// How far the label may stick out past its line or area. For an area the distance is in points.
  virtual HRESULT Overruns(VARIANT_BOOL* overruns) = 0;
  virtual HRESULT GetMaxOverrun(double* distance) = 0;

  /// An area's label may first stick out by any amount where that overlaps nothing.
  virtual HRESULT TriesFreeOverrun(VARIANT_BOOL* tries) = 0;

  /// Switches on both reduction, in points, and compression, in percent.
  virtual HRESULT Shrinks(VARIANT_BOOL* shrinks) = 0;
  virtual HRESULT GetMinFontSize(double* size) = 0;
  virtual HRESULT GetFontSizeStep(double* step) = 0;
  virtual HRESULT GetMinCharacterWidth(double* percent) = 0;
  virtual HRESULT GetCharacterWidthStep(double* percent) = 0;

  virtual HRESULT Abbreviates(VARIANT_BOOL* abbreviates) = 0;
  virtual HRESULT GetDictionaryName(BSTR* name) = 0;

  /// Words may also be shortened letter by letter, vowels first.
  virtual HRESULT DropsLetters(VARIANT_BOOL* drops) = 0;
};

/// Also offered by the placement properties.
struct HostPlacementPropertiesExtension : IUnknown {
  static constexpr GUID c_iid = MakeGuid("96EEF890-1A16-4775-864D-08CA69F464C2");

  /// Strategies are tried from the lowest number up; normally 1 to 5.
  virtual HRESULT GetStrategyOrder(HostStrategy strategy, int32_t* order) = 0;

  /// True: the offset is measured from the bare geometry. False: from the symbol's edge.
  virtual HRESULT OffsetsFromGeometry(VARIANT_BOOL* fromGeometry) = 0;

  /// A line's label that fails is tried again horizontally, at a gap between these two, in the offset's unit.
  virtual HRESULT HasSecondOffset(VARIANT_BOOL* has) = 0;
  virtual HRESULT GetSecondOffsetMin(double* distance) = 0;
  virtual HRESULT GetSecondOffsetMax(double* distance) = 0;

  /// The buffer must stay free; otherwise that is only preferred.
  virtual HRESULT IsBufferStrict(VARIANT_BOOL* strict) = 0;

  /// True: the least feature size is an area. False: a length or a perimeter.
  virtual HRESULT IsMinFeatureSizeAnArea(VARIANT_BOOL* area) = 0;
  virtual HRESULT GetGraticuleAlignment(HostGraticuleAlignment* alignment) = 0;

  virtual HRESULT GetDuplicateDistanceUnit(HostDistanceUnit* unit) = 0;
  virtual HRESULT GetRepeatIntervalUnit(HostDistanceUnit* unit) = 0;
  virtual HRESULT GetMinFeatureSizeUnit(HostDistanceUnit* unit) = 0;
  virtual HRESULT GetMaxOverrunUnit(HostDistanceUnit* unit) = 0;

  // Lines.
  virtual HRESULT GetLineKind(HostLineKind* kind) = 0;

  /// Text that reads upright on the page goes only where the contour is within this angle of horizontal.
  virtual HRESULT GetContourAlignment(HostContourAlignment* alignment) = 0;
  virtual HRESULT GetContourMaxAngle(int32_t* degrees) = 0;

  /// Not 0: labels are lined up across neighbouring contours.
  virtual HRESULT GetContourLadders(int32_t* ladders) = 0;

  /// A street's label that fails may stand horizontally across it.
  virtual HRESULT MayCrossStreet(VARIANT_BOOL* mayCross) = 0;

  /// The lines of a stacked street label that overruns may be drawn closer.
  virtual HRESULT MayReduceLeading(VARIANT_BOOL* mayReduce) = 0;

  /// A street label of two lines may take its other arrangement where that overlaps less.
  virtual HRESULT MayRearrangeLines(VARIANT_BOOL* mayRearrange) = 0;

  // Areas.
  virtual HRESULT GetAreaKind(HostAreaKind* kind) = 0;
  virtual HRESULT GetAreaAnchor(HostAreaAnchor* anchor) = 0;

  /// The fixed places inside an area are the eight directions and, as 8, its centre.
  virtual HRESULT UsesFixedPlaces(VARIANT_BOOL* uses) = 0;
  virtual HRESULT GetFixedPlaceRank(int32_t place, int32_t* rank) = 0;

  /// With no direction ranked, no label goes outside its area.
  virtual HRESULT GetOutsideRank(int32_t direction, int32_t* rank) = 0;
};

/// Further settings by name: "labelWeight", "neverDelete", "prefZones", "isCJK" and the "contourWgt..." weights.
struct HostNamedPropertySet : IUnknown {
  static constexpr GUID c_iid = MakeGuid("A8151A17-410F-4277-B0A8-FCDDC3A947EC");

  virtual HRESULT GetCount(int32_t* count) = 0;

  /// An array of texts, and one of variants.
  virtual HRESULT GetAll(VARIANT* names, VARIANT* values) = 0;
};

/// Optional, on the placement properties.
struct HostNamedPropertiesSource : IUnknown {
  static constexpr GUID c_iid = MakeGuid("FA231C03-A120-4F1D-A061-E3FBD1799DDC");

  virtual HRESULT GetNamedProperties(HostNamedPropertySet** properties) = 0;
};

}  // namespace pondra
