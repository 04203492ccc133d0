#pragma once

#include <utility>

namespace pondra {

/// Gives a variable back its present value when the scope ends, also when a stop unwinds through it.
template <class T>
class [[nodiscard]] ScopedRestore {
 public:
  explicit ScopedRestore(T& variable) : m_variable(variable), m_saved(variable) {}
  ~ScopedRestore() { m_variable = std::move(m_saved); }

  ScopedRestore(const ScopedRestore&) = delete;
  ScopedRestore& operator=(const ScopedRestore&) = delete;

 private:
  T& m_variable;
  T m_saved;
};

using ScopedDoubleRestore = ScopedRestore<double>;

}  // namespace pondra
