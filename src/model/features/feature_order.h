#pragma once

namespace pondra {

class Feature;
class Path;

/// Whether both paths have the same vertices, bit for bit. Empty paths are equal to none.
bool PathsEqual(const Path& a, const Path& b);

/// An order that brings equal paths together: by vertex count, then by the bytes of the x and of the y values.
bool PathLess(const Path& a, const Path& b);

/// Whether the features share their geometry or have equal ones.
bool GeometryEqual(const Feature& a, const Feature& b);

/// Whether the features are duplicates: of one type, with equal geometries and equal symbols. Labels do not count.
bool FeaturesEqual(const Feature& a, const Feature& b);

/// Orders by type, then by geometry. The symbols only decide between features that share one geometry object.
bool FeatureLess(const Feature& a, const Feature& b);

}  // namespace pondra
