#pragma once

#include "engine/run/map_extent.h"
#include "raster/raster_window.h"

namespace pondra {

/// Makes the envelope of an area the working extent, and its local grid the raster window. At the end of the scope both
/// are the whole map's, also when a stop unwinds through it.
class [[nodiscard]] LocalWindowScope {
 public:
  LocalWindowScope(Eng& eng, int iftr) : m_eng(eng) {
    SetExtentToFeatureEnvelope(eng, iftr);
    SelectLocalRasterWindow(eng);
  }
  ~LocalWindowScope() {
    ComputeMapExtent(m_eng);
    RestoreFullRasterWindow(m_eng);
  }
  LocalWindowScope(const LocalWindowScope&) = delete;
  LocalWindowScope& operator=(const LocalWindowScope&) = delete;

 private:
  Eng& m_eng;
};

}  // namespace pondra
