#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

/// Runs the tests against a registry file of their own, so that they neither read nor change the user's.
int main(int argc, char** argv) {
  const auto registry = std::filesystem::temp_directory_path() / ("pondra-test-" + std::to_string(getpid()) + ".ini");
  setenv("PONDRA_REGISTRY", registry.c_str(), 1);

  testing::InitGoogleMock(&argc, argv);
  const int status = RUN_ALL_TESTS();
  std::filesystem::remove(registry);
  return status;
}
