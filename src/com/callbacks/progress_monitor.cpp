#include "com/callbacks/progress_monitor.h"

#include "com/host_calls.h"

namespace pondra {
namespace {

constexpr int32_t c_lastPosition = 100;
constexpr int32_t c_positionStep = 10;

/// The processes up to this one are quick, so the bar steps back when the first long one starts.
constexpr int32_t c_lastOpeningProcess = 3;
constexpr int32_t c_stepsBack = 2;

}  // namespace

PondraProgressMonitor::PondraProgressMonitor(HostProgress* progress)
    : m_progress(progress), m_progressor(Query<HostProgressor>(AskObject(progress, &HostProgress::GetIndicator))) {
  if (!m_progressor) return;
  m_progressor->SetMinimum(0);
  m_progressor->SetMaximum(c_lastPosition);
  m_progressor->SetStep(c_positionStep);
  m_progressor->SetPosition(0);
}

bool PondraProgressMonitor::IsCancelled() {
  VARIANT_BOOL ignored = VARIANT_TRUE;
  if (!m_progress || m_progress->ShouldContinue(&ignored) == S_OK) return false;
  m_progress = nullptr;
  m_progressor = nullptr;
  return true;
}

void PondraProgressMonitor::Step(int32_t process, int32_t) {
  if (m_progressor)
    m_progressor->SetPosition(c_positionStep * (process <= c_lastOpeningProcess ? process : process - c_stepsBack));
}

}  // namespace pondra
