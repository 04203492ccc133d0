#pragma once

#include <cstdint>

#include "pondra/core_types.h"
#include "pondra/unknown.h"
#include "pondra/values.h"

// The application's geometries. Coordinates are map units, y upwards; points and parts are numbered from 0.

namespace pondra {

struct HostEnvelope;

// The classes that the module makes, and that the application must therefore enter in the class table.
inline constexpr GUID c_clsidHostPoint = MakeGuid("E7EDED07-8601-4C23-AA26-C26422A27D82");
inline constexpr GUID c_clsidHostLinePart = MakeGuid("CAB74287-31E5-4F9B-B6E7-1A60A2126054");
inline constexpr GUID c_clsidHostLine =
    MakeGuid("BAAB8311-28FC-4649-A046-4B7C1FFF790E");  ///< Takes points, or line parts.
inline constexpr GUID c_clsidHostPolygon = MakeGuid("4F867996-2476-496B-96B3-220E7E6E5CF7");
inline constexpr GUID c_clsidHostPlaneTransformation = MakeGuid("4540EFD4-C64F-46D6-B065-01F8B06AF4F9");

/// A geometry of any other type is passed over.
enum class HostGeometryType : int32_t { None = 0, Point = 1, Multipoint = 2, Polyline = 3, Polygon = 4 };

/// What every geometry offers.
struct HostGeometry : IUnknown {
  static constexpr GUID c_iid = MakeGuid("5B9F6835-E3D4-4D81-8A76-88C662EF9396");

  virtual HRESULT GetType(HostGeometryType* type) = 0;
  virtual HRESULT IsEmpty(VARIANT_BOOL* empty) = 0;
  virtual HRESULT GetEnvelope(HostEnvelope** envelope) = 0;

  /// Notes the spatial reference that the coordinates are in already. It may be null.
  virtual HRESULT SetSpatialReference(IUnknown* reference) = 0;

  /// Brings the coordinates into that spatial reference.
  virtual HRESULT ConvertToSpatialReference(IUnknown* reference) = 0;
};

/// Needed of barriers, of curved geometries, and of those that are put into a result.
struct HostCopyable : IUnknown {
  static constexpr GUID c_iid = MakeGuid("C7B91850-D650-4067-AD07-5BDA499ADBF6");

  virtual HRESULT MakeCopy(IUnknown** copy) = 0;
};

/// Optional: a geometry that is to be labelled in a simpler form.
struct HostGeneralisedForm : IUnknown {
  static constexpr GUID c_iid = MakeGuid("FECE96C6-EAD1-4B9A-A4E6-92AB20075740");

  virtual HRESULT GetGeneralisedGeometry(HostGeometry** geometry) = 0;
};

/// Optional: a geometry that may have curved segments.
struct HostCurveInformation : IUnknown {
  static constexpr GUID c_iid = MakeGuid("F985E055-9F47-451F-BD89-135D1C91F7E9");

  virtual HRESULT HasCurves(VARIANT_BOOL* hasCurves) = 0;
};

/// Optional: replaces curved segments by straight ones.
struct HostDensification : IUnknown {
  static constexpr GUID c_iid = MakeGuid("9A07C940-B19A-43A4-A9BD-0A8FBE33EAF8");

  virtual HRESULT Straighten(double largestDeviation, double largestTurnRadians) = 0;
};

/// Optional: spares the geometry a test for crossing itself.
struct HostSimplicity : IUnknown {
  static constexpr GUID c_iid = MakeGuid("33022009-EC92-4970-BC15-00C91DD1A8BA");

  virtual HRESULT MarkAsSimple(VARIANT_BOOL simple) = 0;
};

struct HostPoint : IUnknown {
  static constexpr GUID c_iid = MakeGuid("57A00343-B50D-4B8D-8A89-9D35B1FB684B");

  virtual HRESULT GetCoordinates(double* x, double* y) = 0;
  virtual HRESULT SetCoordinates(double x, double y) = 0;
};

/// The points of a multipoint, of a line part or of a ring; those of all parts for a line or a polygon.
struct HostPointCollection : IUnknown {
  static constexpr GUID c_iid = MakeGuid("2B2F6DD7-B8B1-41AF-859B-7FCC6047EDEB");

  virtual HRESULT GetPointCount(int32_t* count) = 0;
  virtual HRESULT GetPoint(int32_t index, HostPoint** point) = 0;
  virtual HRESULT ReadPoint(int32_t index, HostPoint* into) = 0;
  virtual HRESULT ReadPoints(int32_t first, int32_t count, ZtPoint* into) = 0;

  /// A polygon that is filled by these two has one outer ring, whether or not the points close it.
  virtual HRESULT AppendPoints(int32_t count, const ZtPoint* points) = 0;
  virtual HRESULT ReplacePoints(int32_t count, const ZtPoint* points) = 0;
};

/// The parts of a line, or a list of barriers.
struct HostGeometryCollection : IUnknown {
  static constexpr GUID c_iid = MakeGuid("32838BA0-2C15-4C09-9A8F-5F3D07C13DCF");

  virtual HRESULT GetPartCount(int32_t* count) = 0;
  virtual HRESULT GetPart(int32_t index, HostGeometry** part) = 0;
  virtual HRESULT AppendPart(HostGeometry* part) = 0;
};

/// The caller gives an array of as many entries as were counted, and releases each ring.
struct HostPolygon : IUnknown {
  static constexpr GUID c_iid = MakeGuid("00CDCA42-C617-4499-80BE-0B7B5D22F8F3");

  virtual HRESULT GetOuterRingCount(int32_t* count) = 0;
  virtual HRESULT GetOuterRings(HostPointCollection** rings) = 0;
  virtual HRESULT GetHoleCount(HostPointCollection* outerRing, int32_t* count) = 0;
  virtual HRESULT GetHoles(HostPointCollection* outerRing, HostPointCollection** holes) = 0;
};

/// An axis-parallel rectangle: the map's extent, or a barrier. A polygon must not offer it.
struct HostEnvelope : IUnknown {
  static constexpr GUID c_iid = MakeGuid("DAC38EE6-FE80-40A8-9ED0-EE6D4137548D");

  virtual HRESULT GetBounds(ZtEnvelope* bounds) = 0;
};

/// One straight or curved segment of a line. Only debug drawing asks for it.
struct HostCurve : IUnknown {
  static constexpr GUID c_iid = MakeGuid("4B0DBBBC-A94D-4CF6-8653-5CA652A15D26");

  virtual HRESULT ReadStart(HostPoint* into) = 0;
  virtual HRESULT ReadEnd(HostPoint* into) = 0;
  virtual HRESULT ReadPointAtFraction(double fraction, HostPoint* into) = 0;
};

struct HostSegmentCollection : IUnknown {
  static constexpr GUID c_iid = MakeGuid("5C6DC09B-A9ED-4A25-B02E-96EF43F96DA8");

  virtual HRESULT GetSegment(int32_t index, HostCurve** segment) = 0;
};

/// Moves and turns the plane. Each call adds a step after the earlier ones.
struct HostPlaneTransformation : IUnknown {
  static constexpr GUID c_iid = MakeGuid("29E0D400-5701-4A3F-A51F-58F5FD3EAEB6");

  virtual HRESULT Move(double dx, double dy) = 0;
  virtual HRESULT Rotate(double radians) = 0;
};

enum class HostTransformDirection : int32_t { Forward = 0, Backward = 1 };

/// Needed of points when the display is rotated.
struct HostTransformable : IUnknown {
  static constexpr GUID c_iid = MakeGuid("DFFAC945-5792-4EC4-9D5F-327F0A6275B8");

  virtual HRESULT Transform(HostTransformDirection direction, HostPlaneTransformation* transformation) = 0;
};

/// Offered by the map's spatial reference when labels are to follow the graticule. Converts points in place.
struct HostCoordinateConversion : IUnknown {
  static constexpr GUID c_iid = MakeGuid("75427BF4-8268-4629-87FC-D471AC5882F0");

  virtual HRESULT MapToReference(int32_t count, ZtPoint* points) = 0;
  virtual HRESULT ReferenceToMap(int32_t count, ZtPoint* points) = 0;
};

}  // namespace pondra
