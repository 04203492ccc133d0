#pragma once

#include "model/api/callbacks.h"
#include "pondra/com_ptr.h"
#include "pondra/host/display.h"

namespace pondra {

/// Passes a run's progress to the host, and the user's wish to stop to the engine.
class PondraProgressMonitor final : public PondraEngine::ProgressMonitor {
 public:
  /// With null, no run is ever stopped.
  explicit PondraProgressMonitor(HostProgress* progress);

  /// After its first true it lets go of the host's objects, and does nothing more.
  bool IsCancelled() override;
  void Step(int32_t process, int32_t detail) override;

 private:
  ComPtr<HostProgress> m_progress;
  ComPtr<HostProgressor> m_progressor;
};

}  // namespace pondra
