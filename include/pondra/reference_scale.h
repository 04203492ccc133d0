#pragma once

#include "pondra/com_ptr.h"
#include "pondra/host/display.h"

namespace pondra {

/// While it lives, a transformation has no reference scale, so that sizes are taken at the map scale.
class ClearReferenceScale {
 public:
  /// With null it does nothing.
  explicit ClearReferenceScale(IHostTransformation* transformation) : m_transformation(transformation) {
    if (m_transformation) m_transformation->GetReferenceScale(&m_scale);
    if (m_scale != 0.0) m_transformation->SetReferenceScale(0.0);
  }
  ClearReferenceScale(const ClearReferenceScale&) = delete;

  ~ClearReferenceScale() {
    if (m_scale != 0.0) m_transformation->SetReferenceScale(m_scale);
  }

  /// The scale that will be put back; 0 for none.
  double Scale() const { return m_scale; }

 private:
  ComPtr<IHostTransformation> m_transformation;
  double m_scale = 0.0;
};

}  // namespace pondra
