#pragma once

#include <cstdint>
#include <string>

namespace pondra {

/// Traces the entry to a scope and the exit from it in the "Debug" category. The scopes of a process are numbered from
/// 1, so a number seen in one log finds the same call in the next run.
class LogInOut {
 public:
  /// The scope whose number is `idToLookFor` announces itself with a line of its own.
  explicit LogInOut(std::string name, int32_t idToLookFor = 0);
  ~LogInOut();

  LogInOut(const LogInOut&) = delete;
  LogInOut& operator=(const LogInOut&) = delete;

  int32_t id() const { return m_id; }

 private:
  void Trace(const char* direction) const;

  std::string m_name;
  int32_t m_id;
};

}  // namespace pondra
