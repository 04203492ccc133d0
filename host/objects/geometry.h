#pragma once

#include <vector>

#include "pondra/com_ptr.h"
#include "pondra/host/geometry.h"
#include "scene/scene.h"

namespace pondra::host {

/// A point, multipoint, line or polygon. A shape without coordinates gives an empty one, which the module can fill.
ComPtr<HostGeometry> MakeGeometry(Shape shape);

/// One path of a line.
ComPtr<HostGeometry> MakeLinePart(Points points = {});

/// A rectangle, which is a geometry too.
ComPtr<HostEnvelope> MakeEnvelope(const ZtEnvelope& bounds);

ComPtr<HostGeometryCollection> MakeGeometryList();
ComPtr<HostPlaneTransformation> MakePlaneTransformation();

/// A spatial reference whose parallels are circles around `pole`, as on a conic projection.
ComPtr<IUnknown> MakePolarReference(ZtPoint pole);

/// The points of a geometry, part by part. None for a null one.
std::vector<Points> PathsOf(HostGeometry* geometry);

}  // namespace pondra::host
