#include "support/object_registry.h"

#include "support/log.h"

namespace pondra {
namespace {

/// Set this to the id of a leaked object to see in the log where it is made.
constexpr uint64_t c_watchedObjectId = UINT64_MAX;

void WatchObjectId(uint64_t id) {
  if (id == c_watchedObjectId) LogLine(LogCategory::DebugMemory, "MemoryId found\t", id);
}

}  // namespace

ObjectRegistry& ObjectRegistry::Instance() {
  static ObjectRegistry registry;
  return registry;
}

// Made first, the log is destroyed last, and is still there for the report.
ObjectRegistry::ObjectRegistry() { EngineLog::Instance(); }

uint64_t ObjectRegistry::RegisterObject(const void* object) {
  const uint64_t id = m_nextId++;
  WatchObjectId(id);
  m_objects.emplace(id, object);
  return id;
}

void ObjectRegistry::UnregisterObject(uint64_t id) {
  if (m_objects.erase(id) > 0) WatchObjectId(id);
}

void ObjectRegistry::ReportObjectLeaks() const {
  if (m_objects.empty()) return;
  LogLine(LogCategory::DebugMemory, "Memory leak! Objects not destroyed!");
  for (const auto& [id, object] : m_objects) LogLine(LogCategory::DebugMemory, "id\t", id, "\tptr\t", object);
}

}  // namespace pondra
