#pragma once

#include <array>
#include <cstddef>

#include "model/labels/deletion_reasons.h"

namespace pondra {

/// The moments for which a status word keeps a deletion code.
enum class StatusByte { Current = 0, AfterConnection = 1, AfterPlacement = 2 };

/// Whether a feature or label still takes part in the run, and if not why; now and at the end of each stage.
struct StatusWord {
  EDelLabReason code() const { return (*this)[StatusByte::Current]; }
  bool IsActive() const { return code() == EDelLabReason::Active; }

  EDelLabReason& operator[](StatusByte moment) { return codes[static_cast<size_t>(moment)]; }
  EDelLabReason operator[](StatusByte moment) const { return codes[static_cast<size_t>(moment)]; }

  std::array<EDelLabReason, 3> codes{};
};

}  // namespace pondra
