#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "pondra/unknown.h"

namespace pondra {

/// Holds one reference to an object, or nothing.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}

  /// Adds a reference of its own.
  ComPtr(Interface* object) : m_object(object) {
    if (m_object) m_object->AddRef();
  }

  /// Takes over the caller's reference.
  static ComPtr Adopt(Interface* object) {
    ComPtr held;
    held.m_object = object;
    return held;
  }

  ComPtr(const ComPtr& other) : ComPtr(other.m_object) {}
  ComPtr(ComPtr&& other) noexcept : m_object(other.Detach()) {}
  template <std::derived_from<Interface> Derived>
  ComPtr(ComPtr<Derived> other) : m_object(other.Detach()) {}

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }

  ~ComPtr() {
    if (m_object) m_object->Release();
  }

  Interface* Get() const { return m_object; }
  Interface* operator->() const { return m_object; }
  Interface& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }

  /// Lets go of the object, and gives the place where a call can deliver another.
  Interface** Put() {
    *this = nullptr;
    return &m_object;
  }

  /// Hands the reference to the caller.
  Interface* Detach() { return std::exchange(m_object, nullptr); }

 private:
  Interface* m_object = nullptr;
};

/// Another interface of an object; empty when it has none, or when there is no object.
template <typename Wanted, typename Known>
ComPtr<Wanted> Query(Known* object) {
  void* found = nullptr;
  if (!object || Failed(object->QueryInterface(Wanted::c_iid, &found))) return {};
  return ComPtr<Wanted>::Adopt(static_cast<Wanted*>(found));
}

template <typename Wanted, typename Known>
ComPtr<Wanted> Query(const ComPtr<Known>& object) {
  return Query<Wanted>(object.Get());
}

}  // namespace pondra
