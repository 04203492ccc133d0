#pragma once

#include <cstdint>

#include "pondra/host/display.h"
#include "pondra/host/geometry.h"
#include "pondra/host/label_class.h"
#include "pondra/host/run_options.h"
#include "pondra/host/symbols.h"
#include "pondra/unknown.h"
#include "pondra/values.h"

// What the module libpondra.so offers. An application creates an overposter, initialises it, adds label classes, then
// features and barriers, places the labels and walks the two lists of results. An object is used on the thread that
// made it. A null argument that is needed gives E_POINTER, and no exception ever leaves a method.

namespace pondra {

inline constexpr GUID c_clsidPondraOverposter = MakeGuid("8A57DD3D-6ED9-4967-8C70-03B9C8639268");
inline constexpr GUID c_clsidEnumPondraPlacedLabel = MakeGuid("9C11ED20-C4C5-4AC3-8EA1-0F13D9DAEE19");

/// How a result's geometry carries its text.
enum class LabelGeometryKind : int32_t {
  Baseline = 0,       ///< Two points: the baseline of the last line. The text's lines end in CR LF.
  CharacterPath = 1,  ///< One word: the start and the end of each character's baseline.
  WordPaths = 2,      ///< One such path for each word. Single blanks separate the text's words.
};

enum class LabelJustification : int32_t { Left = 0, Centre = 1, Right = 2 };

/// One result. It is a plain value that outlives the overposter. Font and colour are those of its label class.
struct IPondraPlacedLabel : IUnknown {
  static constexpr GUID c_iid = MakeGuid("B73DF04D-F88F-450B-94ED-A6CCDB696D4E");

  /// For the application's own use.
  virtual HRESULT GetUserValue(int32_t* value) = 0;
  virtual HRESULT SetUserValue(int32_t value) = 0;

  /// A plain text as it was placed: cleaned, in its case, abbreviated. A text with tags keeps them.
  virtual HRESULT GetText(BSTR* text) = 0;
  virtual HRESULT SetText(BSTR text) = 0;

  /// In map coordinates; may be null or empty. The setters of host objects keep a copy.
  virtual HRESULT GetGeometry(HostGeometry** geometry) = 0;
  virtual HRESULT SetGeometry(HostGeometry* geometry) = 0;
  virtual HRESULT GetGeometryKind(LabelGeometryKind* kind) = 0;
  virtual HRESULT SetGeometryKind(LabelGeometryKind kind) = 0;

  /// Repeats of a label share it, and the label of joined lines has that of one of them.
  virtual HRESULT GetFeatureId(int32_t* id) = 0;
  virtual HRESULT SetFeatureId(int32_t id) = 0;

  /// 0 for a placed label, 1 for an unplaced one.
  virtual HRESULT GetResultFlag(int32_t* flag) = 0;
  virtual HRESULT SetResultFlag(int32_t flag) = 0;
  virtual HRESULT GetLabelClassIndex(int32_t* index) = 0;
  virtual HRESULT SetLabelClassIndex(int32_t index) = 0;

  /// In points, after reduction.
  virtual HRESULT GetFontSize(double* size) = 0;
  virtual HRESULT SetFontSize(double size) = 0;

  /// After compression; normally 100.
  virtual HRESULT GetCharacterWidth(double* percent) = 0;
  virtual HRESULT SetCharacterWidth(double percent) = 0;

  /// A blank grows by the excess over 100, of the average character width.
  virtual HRESULT GetWordSpacing(double* percent) = 0;
  virtual HRESULT SetWordSpacing(double percent) = 0;

  /// The gap after each character, of the average character width; normally 0.
  virtual HRESULT GetCharacterSpacing(double* percent) = 0;
  virtual HRESULT SetCharacterSpacing(double percent) = 0;

  /// Further room between lines, in points.
  virtual HRESULT GetLeading(double* leading) = 0;
  virtual HRESULT SetLeading(double leading) = 0;
  virtual HRESULT GetJustification(LabelJustification* justification) = 0;
  virtual HRESULT SetJustification(LabelJustification justification) = 0;

  /// The leader's end on the feature. Null for a class without leaders, empty for a label that needs none.
  virtual HRESULT GetAnchorPoint(HostPoint** point) = 0;
  virtual HRESULT SetAnchorPoint(HostPoint* point) = 0;

  /// The axis-parallel rectangle around the characters and the background.
  virtual HRESULT GetBoundingPolygon(HostPolygon** polygon) = 0;
  virtual HRESULT SetBoundingPolygon(HostPolygon* polygon) = 0;

  /// The baseline runs downward, and each character is to be drawn upright.
  virtual HRESULT SetVerticalText(VARIANT_BOOL vertical) = 0;
  virtual HRESULT IsVerticalText(VARIANT_BOOL* vertical) = 0;
};

/// Walks one list of results: background labels first, then from the least to the most important priority. All
/// enumerators of an overposter share their places, and making one rewinds them: finish one list before the other.
struct IEnumPondraPlacedLabel : IUnknown {
  static constexpr GUID c_iid = MakeGuid("394FA8E8-773C-483D-B447-2A017E4B9F57");

  /// `S_FALSE` at the end of the list, with nothing delivered.
  virtual HRESULT Next(IPondraPlacedLabel** label) = 0;
  virtual HRESULT Reset() = 0;
};

/// How firmly labels keep off a barrier. Any other value means not at all.
enum class BarrierLevel : int32_t { Low = 1, Medium = 2, Forbidden = 3 };

/// Places the labels of one map.
struct IPondraOverposter : IUnknown {
  static constexpr GUID c_iid = MakeGuid("91343B3E-643B-4BA3-B9BE-85FFA98B5610");

  /// Starts a map, and forgets the features of an earlier one. The last three arguments may be null.
  virtual HRESULT OverposterInit(HostEnvelope* mapExtent, HostDisplay* display, IUnknown* spatialReference,
                                 HostRunOptions* options, HostProgress* progress) = 0;

  /// Delivers 2 for every key.
  virtual HRESULT GetOverposterValue(int32_t key, int32_t* value) = 0;

  virtual HRESULT GetLabelClassCount(int32_t* count) = 0;

  /// A class that cannot be used gives `E_FAIL` but keeps its index; its features get no labels.
  virtual HRESULT AddLabelClass(HostLabelClass* labelClass, int32_t* index) = 0;
  virtual HRESULT ClearLabelClasses() = 0;

  /// Adds a feature, which with an empty `text` is only an obstacle. Without a `symbol` it is one point wide. The
  /// angle, in radians counter-clockwise, turns a point's label. `symbolId` is the drawing order, from 0 to 2047.
  virtual HRESULT AddFeature(int32_t classIndex, HostGeometry* geometry, HostSymbolDrawing* symbol, int32_t featureId,
                             BSTR text, double angle, int32_t symbolId) = 0;

  /// Adds the polygons and envelopes of a list, without their holes, as places for labels to keep off.
  virtual HRESULT AddBarriers(BarrierLevel level, HostGeometryCollection* barriers) = 0;

  /// Always `E_FAIL`.
  virtual HRESULT UnsupportedMethod(int32_t, int32_t, int32_t, int32_t) = 0;

  /// Places the labels. A run that the user stops gives `S_OK` too, and empty lists.
  virtual HRESULT PlaceLabelsCom() = 0;

  /// Removed duplicates, labels of too small features and those merged by joining lines are in neither list. A spare
  /// copy of a repeated label counts as unplaced, so a feature can be in both.
  virtual HRESULT GetPlacedLabelCount(int32_t* count) = 0;
  virtual HRESULT GetUnplacedLabelCount(int32_t* count) = 0;
  virtual HRESULT EnumPlacedLabels(IEnumPondraPlacedLabel** labels) = 0;
  virtual HRESULT EnumUnplacedLabels(IEnumPondraPlacedLabel** labels) = 0;
};

/// The module's entry points, for an application that loads it at run time.
extern "C" {
HRESULT DllGetClassObject(const GUID& clsid, const GUID& iid, void** object);
HRESULT DllCanUnloadNow();  ///< Always `S_FALSE`.
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}

}  // namespace pondra
