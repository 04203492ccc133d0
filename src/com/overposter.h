#pragma once

#include "com/overposter_state.h"
#include "com/server/unknown.h"
#include "pondra/overposter.h"

namespace pondra {

/// The one object through which a host uses the engine.
class PondraOverposter final : public ComClass<IPondraOverposter> {
 public:
  static constexpr std::u16string_view c_className = u"PondraOverposter";

  explicit PondraOverposter(IUnknown* outer) : ComClass(outer, c_className, c_clsidPondraOverposter) {}

  OverposterState& State() { return m_state; }

  HRESULT OverposterInit(HostEnvelope* mapExtent, HostDisplay* display, IUnknown* spatialReference,
                         HostRunOptions* options, HostProgress* progress) override;
  HRESULT GetOverposterValue(int32_t key, int32_t* value) override;
  HRESULT GetLabelClassCount(int32_t* count) override;
  HRESULT AddLabelClass(HostLabelClass* labelClass, int32_t* index) override;
  HRESULT ClearLabelClasses() override;
  HRESULT AddFeature(int32_t classIndex, HostGeometry* geometry, HostSymbolDrawing* symbol, int32_t featureId,
                     BSTR text, double angle, int32_t symbolId) override;
  HRESULT AddBarriers(BarrierLevel level, HostGeometryCollection* barriers) override;
  HRESULT UnsupportedMethod(int32_t, int32_t, int32_t, int32_t) override { return E_FAIL; }
  HRESULT PlaceLabelsCom() override;
  HRESULT GetPlacedLabelCount(int32_t* count) override;
  HRESULT GetUnplacedLabelCount(int32_t* count) override;
  HRESULT EnumPlacedLabels(IEnumPondraPlacedLabel** labels) override;
  HRESULT EnumUnplacedLabels(IEnumPondraPlacedLabel** labels) override;

 private:
  /// Runs the body of a method that needs the engine; `E_FAIL` without one.
  template <typename Body>
  HRESULT WithEngine(Body body);

  OverposterState m_state;
  bool m_placing = false;  ///< A host may call back from its progress object; the engine is then not to be disturbed.
};

}  // namespace pondra
