#pragma once

#include <cstdint>

#include "pondra/fonts.h"
#include "pondra/host/display.h"
#include "pondra/host/symbols.h"
#include "pondra/unknown.h"
#include "pondra/values.h"

// The application's text symbols and their backgrounds. Sizes are points on paper. The font itself reaches the module
// through `HostSymbolDrawing::BeginDrawing`.

namespace pondra {

/// The module makes one for debug drawing.
inline constexpr GUID c_clsidHostTextSymbol = MakeGuid("6BE97FBC-F108-47F0-AFBD-9E551C1FF850");

enum class HostTextAlignment : int32_t { Start = 0, Middle = 1, End = 2 };

struct HostTextSymbol : IUnknown {
  static constexpr GUID c_iid = MakeGuid("29C8E08F-3A70-46D8-BFA7-7C3550C52A71");

  virtual HRESULT GetSize(double* size) = 0;
  virtual HRESULT SetSize(double size) = 0;
  virtual HRESULT GetColor(HostColor** color) = 0;
  virtual HRESULT SetColor(HostColor* color) = 0;
  virtual HRESULT SetHorizontalAlignment(HostTextAlignment alignment) = 0;
  virtual HRESULT SetVerticalAlignment(HostTextAlignment alignment) = 0;

  /// The text that `HostTextMeasurement` measures. Its lines end in CR LF.
  virtual HRESULT SetText(BSTR text) = 0;
};

enum class HostTextCase : int32_t { AsGiven = 0, Lower = 1, Upper = 2, SmallCapitals = 3 };

struct HostFormattedTextSymbol : IUnknown {
  static constexpr GUID c_iid = MakeGuid("C021EC44-9EC9-47BC-955F-0E718A41073B");

  /// Not 0: the application measures every text of the class itself, as it does a text with tags.
  virtual HRESULT GetOwnLayout(int32_t* ownLayout) = 0;
  virtual HRESULT GetCase(HostTextCase* textCase) = 0;

  /// The gap between characters, in percent of the average character width; normally 0.
  virtual HRESULT GetCharacterSpacing(double* percent) = 0;

  /// Both are normally 100.
  virtual HRESULT GetCharacterWidth(double* percent) = 0;
  virtual HRESULT GetWordSpacing(double* percent) = 0;

  virtual HRESULT UsesKerning(VARIANT_BOOL* kerning) = 0;

  /// Further room between lines.
  virtual HRESULT GetLeading(double* leading) = 0;

  /// An object with some of the background interfaces below, or null.
  virtual HRESULT GetBackground(IUnknown** background) = 0;
};

struct HostTextSymbolOrientation : IUnknown {
  static constexpr GUID c_iid = MakeGuid("B07446D2-CEC4-44E5-A17B-29EEE8A00688");

  /// True for a script that runs downward. A symbol that does not answer is taken for one.
  virtual HRESULT IsVerticalScript(VARIANT_BOOL* vertical) = 0;
};

enum class HostMaskStyle : int32_t { None = 0, Halo = 1 };

/// A rim around the characters that is kept clear.
struct HostTextMask : IUnknown {
  static constexpr GUID c_iid = MakeGuid("645702B3-87D9-4340-858D-4630D3453891");

  virtual HRESULT GetMaskStyle(HostMaskStyle* style) = 0;
  virtual HRESULT GetMaskSize(double* size) = 0;
};

/// Needed for texts with tags and for complex scripts. Both calls deliver an array of reals, three to an item.
struct HostTextMeasurement : IUnknown {
  static constexpr GUID c_iid = MakeGuid("348E7A9E-137E-49F0-A653-D3C184C33CE8");

  /// The text as it is shown (no tags, entities resolved), and for each of its characters the advance, the ascent and
  /// the descent (positive downward), in points.
  virtual HRESULT MeasureCharacters(HDC context, IHostTransformation* transformation, BSTR* shown,
                                    VARIANT* measures) = 0;

  /// For each line a value that is not read, its height and the gap below it, in map units.
  virtual HRESULT MeasureLines(HDC context, IHostTransformation* transformation, VARIANT* measures) = 0;
};

/// A marker behind the text.
struct HostMarkerBackground : IUnknown {
  static constexpr GUID c_iid = MakeGuid("A930D5B4-F333-4342-8A50-B682DF401A9D");

  virtual HRESULT GetMarker(HostMarkerSymbol** marker) = 0;
};

/// A background with a leader to the feature. The results of its class carry the leader's end.
struct HostBackgroundLeader : IUnknown {
  static constexpr GUID c_iid = MakeGuid("D994AC40-5E04-4984-9F77-59ED7B06F862");

  /// A label nearer to its feature than this gets no leader.
  virtual HRESULT GetLeaderThreshold(double* distance) = 0;
};

/// The room between the text and its box.
struct HostBackgroundMargins : IUnknown {
  static constexpr GUID c_iid = MakeGuid("4431B9A5-9279-4BAA-A5CA-FBB665B222A9");

  virtual HRESULT GetLeftMargin(double* margin) = 0;
  virtual HRESULT GetRightMargin(double* margin) = 0;
  virtual HRESULT GetTopMargin(double* margin) = 0;
  virtual HRESULT GetBottomMargin(double* margin) = 0;
};

/// A leader without a box.
struct HostBackgroundKind16 : IUnknown {
  static constexpr GUID c_iid = MakeGuid("6BCD3F28-2C64-404E-8D16-D3B9BCF6B3AA");

  virtual HRESULT GetLeaderSymbol(HostLineSymbol** symbol) = 0;

  /// True: it starts at the nearest end or middle of the text. False: at its lower left.
  virtual HRESULT StartsAtNearestPoint(VARIANT_BOOL* nearest) = 0;
};

enum class HostLeaderStyle : int32_t {
  FromCorner = 0,
  FromSide = 1,
  FromSideWithArm = 2,
  AroundBox = 3,
  FromCornerAlternative = 4,
  None = 5,
  CurvedOneWay = 6,
  CurvedOtherWay = 7,
};

/// A box with a leader.
struct HostBackgroundKind17 : IUnknown {
  static constexpr GUID c_iid = MakeGuid("3CEFF8C5-EA08-42F7-8413-5381E2231914");

  virtual HRESULT GetBoxSymbol(HostFillSymbol** symbol) = 0;

  /// Further room left and right of the text.
  virtual HRESULT GetSideGap(double* gap) = 0;
  virtual HRESULT GetLeaderStyle(HostLeaderStyle* style) = 0;
  virtual HRESULT GetLeaderSymbol(HostLineSymbol** symbol) = 0;
};

/// A box that runs out in a point towards the feature.
struct HostBackgroundKind18 : IUnknown {
  static constexpr GUID c_iid = MakeGuid("27F98259-F105-48A5-B1D9-8AE2F8745A83");

  virtual HRESULT GetBoxSymbol(HostFillSymbol** symbol) = 0;
};

}  // namespace pondra
