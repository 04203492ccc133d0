#pragma once

namespace pondra {

/// The numbers `first` to `last`; none when `last` is below `first`.
struct NumberRange {
  int first = 0;
  int last = 0;

  friend bool operator==(const NumberRange&, const NumberRange&) = default;
};

}  // namespace pondra
