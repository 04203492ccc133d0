/*
 * Decides which features are duplicates and gives features a sort order for finding them. Both
 * compare coordinates as raw bytes, so 0.0 and -0.0 differ and the order is not a numeric one.
 * Vertex counts are compared first, because the byte comparison reads as many bytes from the
 * second path as the first one has.
 */
#include "model/features/feature_order.h"

#include <cstring>

#include "model/features/feature.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

/// Compares two paths of the same count as `memcmp` does.
int CompareCoordinateBytes(const Path& a, const Path& b) {
  // An empty path may have no buffer, and `memcmp` must not be given a null pointer.
  if (a.Empty()) return 0;
  const size_t numBytes = a.x().size_bytes();
  const int order = std::memcmp(a.x().data(), b.x().data(), numBytes);
  return order != 0 ? order : std::memcmp(a.y().data(), b.y().data(), numBytes);
}

bool ShareGeometry(const Feature& a, const Feature& b) { return &a.geometry() == &b.geometry(); }

bool SymbolsEqual(const SymbolProperties* a, const SymbolProperties* b) { return a == b || (a && b && a->IsEqual(*b)); }

/// A missing symbol comes first.
bool SymbolLess(const SymbolProperties* a, const SymbolProperties* b) { return b && (!a || a->IsLess(*b)); }

}  // namespace

// Two empty paths compare as 0 and still are not equal here; `GeometryEqual` accepts them only as
// one shared object.
bool PathsEqual(const Path& a, const Path& b) {
  return a.count() == b.count() && !a.Empty() && CompareCoordinateBytes(a, b) == 0;
}

bool PathLess(const Path& a, const Path& b) {
  return a.count() != b.count() ? a.count() < b.count() : CompareCoordinateBytes(a, b) < 0;
}

bool GeometryEqual(const Feature& a, const Feature& b) {
  return ShareGeometry(a, b) || PathsEqual(a.geometry(), b.geometry());
}

bool FeaturesEqual(const Feature& a, const Feature& b) {
  return a.type() == b.type() && GeometryEqual(a, b) && SymbolsEqual(a.symbol(), b.symbol());
}

bool FeatureLess(const Feature& a, const Feature& b) {
  if (a.type() != b.type()) return a.type() < b.type();
  return ShareGeometry(a, b) ? SymbolLess(a.symbol(), b.symbol()) : PathLess(a.geometry(), b.geometry());
}

}  // namespace pondra
