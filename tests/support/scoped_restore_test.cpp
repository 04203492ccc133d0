/*
 * Checks that the guard restores a double during stack unwinding.
 */
#include "support/scoped_restore.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pondra {
namespace {

TEST(ScopedRestore, PutsTheValueBackWhenAnExceptionPasses) {
  double parameter = 1.5;
  const auto changeAndStop = [&parameter] {
    // Takes the value 1.5 before the change; its destructor runs as the exception leaves the
    // lambda.
    const ScopedDoubleRestore guard(parameter);
    parameter = 7.0;
    throw std::runtime_error("stop");
  };
  EXPECT_THROW(changeAndStop(), std::runtime_error);
  EXPECT_EQ(parameter, 1.5);
}

}  // namespace
}  // namespace pondra
