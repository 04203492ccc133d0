#pragma once

#include "engine/eng.h"
#include "engine/records/layout_state.h"

namespace pondra {

/// Sets `g_recordGeometryFailure` for a scope. Whenever that switches it on, `g_geometryFailed` is cleared; so a guard
/// that switches it on leaves the failure of its scope to be read afterwards.
class [[nodiscard]] LayoutCheckGuard {
 public:
  explicit LayoutCheckGuard(Eng& eng, bool wanted = true)
      : m_layout(eng.layout()), m_previous(m_layout.g_recordGeometryFailure), m_wanted(wanted) {
    if (m_wanted != m_previous) Switch(m_wanted);
  }
  ~LayoutCheckGuard() {
    if (m_wanted != m_previous) Switch(m_previous);
  }
  LayoutCheckGuard(const LayoutCheckGuard&) = delete;
  LayoutCheckGuard& operator=(const LayoutCheckGuard&) = delete;

 private:
  void Switch(bool on) {
    m_layout.g_recordGeometryFailure = on;
    if (on) m_layout.g_geometryFailed = false;
  }

  LayoutControl& m_layout;
  bool m_previous;
  bool m_wanted;
};

}  // namespace pondra
