/*
 * Redirects the registry to a file in a fresh temporary directory by way of an environment
 * variable, and puts the variable back afterwards.
 */
#include "support/scratch_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pondra {
namespace {

constexpr const char* c_registryVariable = "PONDRA_REGISTRY";

}  // namespace

ScratchRegistry::ScratchRegistry() {
  // mkdtemp writes the unique name over the six X's, so the path must be a mutable string.
  std::string directory = std::filesystem::temp_directory_path() / "pondra-test-XXXXXX";
  if (!mkdtemp(directory.data())) throw std::runtime_error("cannot create " + directory);
  m_directory = directory;
  // Copied, because the setenv below may invalidate the pointer from getenv.
  if (const char* previous = std::getenv(c_registryVariable)) m_previousFile = previous;
  setenv(c_registryVariable, file().c_str(), 1);
}

ScratchRegistry::~ScratchRegistry() {
  if (m_previousFile) {
    setenv(c_registryVariable, m_previousFile->c_str(), 1);
  } else {
    unsetenv(c_registryVariable);
  }
  std::filesystem::remove_all(m_directory);
}

// ASSERT_EQ needs a function that returns void; on failure it leaves this function, and the
// calling test goes on.
void ScratchRegistry::Set(std::u16string_view keyPath, std::u16string_view name, const RegistryValue& value) const {
  const RegistryKey key(RegistryRoot::CurrentUser, keyPath);
  ASSERT_EQ(key.Create(), RegistryStatus::Success);
  ASSERT_EQ(key.SetValue(name, value), RegistryStatus::Success);
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace pondra
