#pragma once

#include "pondra/class_registry.h"

namespace pondra {

/// The process's one category manager. It has no state and is never destroyed.
ICatRegister& CategoryManager();

}  // namespace pondra
