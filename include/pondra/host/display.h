#pragma once

#include <cstdint>

#include "pondra/fonts.h"
#include "pondra/host/geometry.h"
#include "pondra/units.h"
#include "pondra/unknown.h"
#include "pondra/values.h"

// The application's display, and what it shows of a run's progress.

namespace pondra {

struct HostSymbolDrawing;

/// How the map lies on the page. Scales are denominators: 25000 for 1:25000.
struct IHostTransformation : IUnknown {
  static constexpr GUID c_iid = MakeGuid("0F5E5826-2017-41C1-8E5A-155A66FE3384");

  virtual HRESULT GetMapUnits(orvoUnits* units) = 0;
  virtual HRESULT GetMapScale(double* scale) = 0;

  /// The scale at which symbols and texts have their nominal size; 0 for none. It also decides how fine the engine's
  /// raster is, so give the map's scale when there is no other.
  virtual HRESULT GetReferenceScale(double* scale) = 0;
  virtual HRESULT SetReferenceScale(double scale) = 0;

  virtual HRESULT GetRotation(double* degrees) = 0;
  virtual HRESULT SetRotation(double degrees) = 0;

  /// Both work at the reference scale when there is one, else at the map scale.
  virtual HRESULT PointsToMapUnits(double points, double* mapUnits) = 0;
  virtual HRESULT MapUnitsToPoints(double mapUnits, double* points) = 0;
};

/// Also offered by the transformation.
struct HostTransformationDetails : IUnknown {
  static constexpr GUID c_iid = MakeGuid("3C98CE7E-328D-4F3B-9B84-DF916A830A4D");

  /// Asked only of a rotated display.
  virtual HRESULT GetRotationCentre(HostPoint** centre) = 0;
};

/// The drawing calls serve debug drawing only, and use the symbol set last.
struct HostDisplay : IUnknown {
  static constexpr GUID c_iid = MakeGuid("31623BBC-D082-428A-B9ED-858A7A1CE707");

  virtual HRESULT GetTransformation(IHostTransformation** transformation) = 0;

  /// Null for a display that cannot draw.
  virtual HRESULT GetDeviceContext(HDC* context) = 0;

  virtual HRESULT SetSymbol(HostSymbolDrawing* symbol) = 0;
  virtual HRESULT DrawPoint(HostGeometry* point) = 0;
  virtual HRESULT DrawPolyline(HostGeometry* line) = 0;
  virtual HRESULT DrawText(HostGeometry* point, BSTR text) = 0;
};

/// Lets the user stop a run.
struct HostProgress : IUnknown {
  static constexpr GUID c_iid = MakeGuid("6A82EFE7-44EE-4AB6-8854-571343AF9167");

  /// An object that may offer `HostProgressor`.
  virtual HRESULT GetIndicator(IUnknown** indicator) = 0;

  /// Asked about once a second. Any result but `S_OK` stops the run; the flag is not read.
  virtual HRESULT ShouldContinue(VARIANT_BOOL* goOn) = 0;
};

/// A progress bar. Its position may fall back once, and ends a step beyond its maximum.
struct HostProgressor : IUnknown {
  static constexpr GUID c_iid = MakeGuid("D608F63A-ECEB-49AB-BFB4-AC708E004C92");

  virtual HRESULT SetMinimum(int32_t position) = 0;
  virtual HRESULT SetMaximum(int32_t position) = 0;
  virtual HRESULT SetStep(int32_t step) = 0;
  virtual HRESULT SetPosition(int32_t position) = 0;
};

}  // namespace pondra
