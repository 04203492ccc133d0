#pragma once

#include <stdexcept>

namespace pondra {

/// The body of a routine that is declared but not built yet.
[[noreturn]] inline void Pending(const char* routine) { throw std::logic_error(routine); }

}  // namespace pondra
