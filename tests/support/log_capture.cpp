/*
 * Writes the log settings to the scratch registry first and restarts the shared log after that, so
 * that the restart meets the new values; the destructor switches the log off in the same order.
 */
#include "support/log_capture.h"

#include "support/log.h"
#include "support/settings.h"

namespace pondra {

LogCapture::LogCapture(std::initializer_list<std::u16string_view> switches) {
  m_registry.Set(LogSettingsKey(), u"Enable", 1u);
  m_registry.Set(LogSettingsKey(), u"LogDir", m_registry.directory().u16string());
  for (const std::u16string_view name : switches) m_registry.Set(LogSettingsKey(), name, 1u);
  EngineLog::Instance().Restart();
}

LogCapture::~LogCapture() {
  m_registry.Set(LogSettingsKey(), u"Enable", 0u);
  EngineLog::Instance().Restart();
}

}  // namespace pondra
