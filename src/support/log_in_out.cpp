/*
 * Numbers each scope as it is constructed and writes a line then and another on destruction, both
 * with that number.
 */
#include "support/log_in_out.h"

#include <utility>

#include "support/log.h"

namespace pondra {
namespace {

int32_t g_scopeCount = 0;

}  // namespace

// The count is raised before it is taken, so the default `idToLookFor` of 0 matches no scope.
LogInOut::LogInOut(std::string name, int32_t idToLookFor) : m_name(std::move(name)), m_id(++g_scopeCount) {
  if (m_id == idToLookFor && SelectLogCategory(LogCategory::Debug)) {
    EngineLog& log = LogStream() << "\"LogInOut\"\tLogInOut\t";
    LogLabelledInt(log, "idToLookFor", idToLookFor);
    LogLabelledInt(log, "m_id", m_id);
  }
  Trace("in");
}

LogInOut::~LogInOut() { Trace("out"); }

void LogInOut::Trace(const char* direction) const {
  LogLine(LogCategory::Debug, "LogInOut\t", m_id, '\t', m_name, "\t ", direction);
}

}  // namespace pondra
