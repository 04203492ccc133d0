/*
 * Compares the variable's whole text, so "true" or "01" leaves plain mode off.
 */
#include "support/plain_mode.h"

#include <cstdlib>
#include <string_view>

namespace pondra {

bool PlainModeRequested() {
  const char* const value = std::getenv("PONDRA_PLAIN");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace pondra
