#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "geometry/path/polyline.h"
#include "model/api/features.h"
#include "model/object.h"

namespace pondra {

class AreaSymbol;
class RawLabel;

/// One outer ring of an area, with its holes. The rings may be open or closed and run either way.
struct AreaPart {
  Polyline outerRing;
  std::vector<Polyline> holes;
};

/// The handle through which the host describes an area. The feature table makes `AreaFeature`s of it.
class AreaFeatureImpl final : public Object, public virtual PondraEngine::AreaFeature {
 public:
  /// A `symbol` that is not an area symbol counts as none.
  explicit AreaFeatureImpl(PondraEngine::SymbolProperties* symbol);

  PondraEngine::SymbolProperties* SetSymbol(PondraEngine::SymbolProperties* symbol) override;
  void AddLabel(PondraEngine::RawLabel* label) override;
  void SetId(int32_t id) override { m_id = id; }
  AreaPart& AddRing(int32_t numPoints) override;

  AreaSymbol* symbol() const { return m_symbol; }  ///< May be null.
  RawLabel* label() const { return m_label; }      ///< May be null.
  int32_t id() const { return m_id; }
  const std::deque<AreaPart>& parts() const { return m_parts; }

 private:
  AreaSymbol* m_symbol;
  int32_t m_id = 0;
  RawLabel* m_label = nullptr;
  std::deque<AreaPart> m_parts;  ///< A deque, so that a part handed out stays where it is.
};

}  // namespace pondra
