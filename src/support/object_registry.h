#pragma once

#include <cstdint>
#include <map>

namespace pondra {

/// An aid in hunting leaks: objects that were registered and are still there when the process ends are listed in the
/// log's "DebugMemory" category. The engine's classes do not register by themselves.
class ObjectRegistry {
 public:
  /// The registry of the process.
  static ObjectRegistry& Instance();

  ObjectRegistry();
  ~ObjectRegistry() { ReportObjectLeaks(); }

  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  /// Records an object and returns its id. Ids count from 0 and are not used again.
  uint64_t RegisterObject(const void* object);

  /// Forgets an object. An unknown id is ignored.
  void UnregisterObject(uint64_t id);

 private:
  void ReportObjectLeaks() const;

  uint64_t m_nextId = 0;
  std::map<uint64_t, const void*> m_objects;
};

}  // namespace pondra
