#pragma once

#include <memory>
#include <utility>

namespace pondra {

/// A member that behaves as one held by value, but whose type a record's header only declares: memos and the
/// containers they hold then reach only the sources that use them. It is made, copied, moved and destroyed where the
/// record's own constructors, assignments and destructor are defined, which must see the type whole; so a record with
/// such a member declares those and defaults them in a source that does. It is never empty.
template <class T>
class HeldApart {
 public:
  HeldApart() : m_value(std::make_unique<T>()) {}
  HeldApart(const HeldApart& other) : m_value(std::make_unique<T>(*other)) {}
  HeldApart(HeldApart&& other) : m_value(std::make_unique<T>(std::move(*other))) {}
  HeldApart& operator=(const HeldApart& other) {
    *m_value = *other;
    return *this;
  }
  HeldApart& operator=(HeldApart&& other) {
    *m_value = std::move(*other);
    return *this;
  }
  ~HeldApart() = default;

  T& operator*() { return *m_value; }
  const T& operator*() const { return *m_value; }
  T* operator->() { return m_value.get(); }
  const T* operator->() const { return m_value.get(); }

 private:
  std::unique_ptr<T> m_value;
};

}  // namespace pondra
