#pragma once

#include <cstdint>

#include "pondra/fonts.h"
#include "pondra/host/display.h"
#include "pondra/host/geometry.h"
#include "pondra/unknown.h"
#include "pondra/values.h"

// The application's symbols for features. Sizes are points on paper.

namespace pondra {

// The classes that the module makes, for features without a symbol and for debug drawing.
inline constexpr GUID c_clsidHostColor = MakeGuid("1A53AD52-B3D2-4B02-B478-1DE76D499AA3");
inline constexpr GUID c_clsidHostMarkerSymbol =
    MakeGuid("AE0AA62D-3359-486A-813F-BF9B045812F2");  ///< A `HostSimpleMarkerSymbol`.
inline constexpr GUID c_clsidHostLineSymbol =
    MakeGuid("7DE0A690-895B-459F-9B54-0DCF0A0829CB");  ///< A `HostSimpleLineSymbol`.
inline constexpr GUID c_clsidHostFillSymbol = MakeGuid("2FAC0559-4759-425D-A600-8886179A6B68");

/// A colour is red + green x 256 + blue x 65536.
struct HostColor : IUnknown {
  static constexpr GUID c_iid = MakeGuid("486124C8-1196-4418-A371-68F94B667211");

  virtual HRESULT GetValue(int32_t* color) = 0;
  virtual HRESULT SetValue(int32_t color) = 0;
};

/// What every symbol offers.
struct HostSymbolDrawing : IUnknown {
  static constexpr GUID c_iid = MakeGuid("5C22C245-D8FF-406B-A2F0-E65D7D13B530");

  /// A text symbol selects its font into the context, and at the second call the one that was there before.
  virtual HRESULT BeginDrawing(HDC context, IHostTransformation* transformation) = 0;
  virtual HRESULT EndDrawing() = 0;

  /// Fills the polygon `outline` with what the symbol covers when it is drawn at `geometry`, in map units.
  virtual HRESULT ReadOutline(HDC context, IHostTransformation* transformation, HostGeometry* geometry,
                              HostPolygon* outline) = 0;
};

struct HostMarkerSymbol : IUnknown {
  static constexpr GUID c_iid = MakeGuid("FC44892C-A3AD-4259-8337-3EE7A42399FE");

  virtual HRESULT GetSize(double* size) = 0;
  virtual HRESULT SetSize(double size) = 0;
  virtual HRESULT GetAngle(double* degrees) = 0;
  virtual HRESULT SetColor(HostColor* color) = 0;
};

enum class HostMarkerStyle : int32_t { Circle = 0, Square = 1, Cross = 2, DiagonalCross = 3, Diamond = 4 };

struct HostSimpleMarkerSymbol : HostMarkerSymbol {
  static constexpr GUID c_iid = MakeGuid("982841EF-5F4D-425A-9793-3B548DE6E08F");
  using Base = HostMarkerSymbol;

  virtual HRESULT GetStyle(HostMarkerStyle* style) = 0;
  virtual HRESULT SetStyle(HostMarkerStyle style) = 0;
  virtual HRESULT IsOutlined(VARIANT_BOOL* outlined) = 0;
  virtual HRESULT GetOutlineSize(double* size) = 0;
};

struct HostMultiLayerMarkerSymbol : IUnknown {
  static constexpr GUID c_iid = MakeGuid("9603198D-8A0F-4BBB-B5D8-2C7F13EE5F70");

  virtual HRESULT GetLayerCount(int32_t* count) = 0;
  virtual HRESULT GetLayer(int32_t index, HostMarkerSymbol** layer) = 0;
};

/// Three more kinds of marker, told apart only by which of these they offer. Labels keep off them as off boxes, but off
/// a nearly square one of the first kind as off a circle.
struct HostMarkerKind2 : IUnknown {
  static constexpr GUID c_iid = MakeGuid("25313D43-4F25-4151-8457-D0373A79125B");
};
struct HostMarkerKind3 : IUnknown {
  static constexpr GUID c_iid = MakeGuid("6B395CF9-3283-41D8-B0BD-E7EAC149383D");
};
struct HostMarkerKind4 : IUnknown {
  static constexpr GUID c_iid = MakeGuid("5A4ADB8B-FDDA-4AAF-835A-094B8553F96C");
};

struct HostLineSymbol : IUnknown {
  static constexpr GUID c_iid = MakeGuid("998DDB52-030F-4DF2-A5DD-AEC4F8FFC47F");

  virtual HRESULT GetColor(HostColor** color) = 0;
  virtual HRESULT SetColor(HostColor* color) = 0;
  virtual HRESULT GetWidth(double* width) = 0;
  virtual HRESULT SetWidth(double width) = 0;
};

enum class HostLineStyle : int32_t { Solid = 0 };

struct HostSimpleLineSymbol : HostLineSymbol {
  static constexpr GUID c_iid = MakeGuid("8F94AEE9-BD85-4AFC-932C-E39DA7A58E91");
  using Base = HostLineSymbol;

  virtual HRESULT SetStyle(HostLineStyle style) = 0;
};

/// The last layer gives the line's width, and the one before it the colour and, by the difference, the casing.
struct HostMultiLayerLineSymbol : IUnknown {
  static constexpr GUID c_iid = MakeGuid("A2108A88-37AB-4407-BA6F-136ACE43DDB9");

  virtual HRESULT GetLayerCount(int32_t* count) = 0;
  virtual HRESULT GetLayer(int32_t index, HostLineSymbol** layer) = 0;
};

struct HostFillSymbol : IUnknown {
  static constexpr GUID c_iid = MakeGuid("966756A8-FBA4-4D7C-9C25-E6D9FA27978A");

  virtual HRESULT GetOutline(HostLineSymbol** outline) = 0;
  virtual HRESULT SetOutline(HostLineSymbol* outline) = 0;
};

/// The last layer counts.
struct HostMultiLayerFillSymbol : IUnknown {
  static constexpr GUID c_iid = MakeGuid("1E4B39FE-A650-4E3C-BEDC-AD7E0978DF64");

  virtual HRESULT GetLayerCount(int32_t* count) = 0;
  virtual HRESULT GetLayer(int32_t index, HostFillSymbol** layer) = 0;
};

}  // namespace pondra
