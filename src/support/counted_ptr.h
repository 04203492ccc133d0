#pragma once

#include <memory>
#include <utility>

namespace pondra {

/// A handle that shares its object with its copies; the last one to let go destroys it. It may be empty.
template <class T>
using CountedPtr = std::shared_ptr<T>;

/// The only owner of its object. It moves into a `CountedPtr` when the object comes to be shared.
template <class T>
using OwnedPtr = std::unique_ptr<T>;

/// A new shared object. It lies in one allocation with its count, which matters for a run's many trial positions.
template <class T, class... Args>
CountedPtr<T> MakeCounted(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace pondra
