#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace pondra::host {

/// A file that appears whole or not at all. It is opened at once, so that a place that cannot be written is found
/// before the work is done. Failures throw a `std::runtime_error` that names the file.
class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path file);
  ~OutputFile();

  void Commit(std::string_view contents);

 private:
  [[noreturn]] void Fail() const;

  std::filesystem::path m_file;
  std::filesystem::path m_draft;  ///< Empty for a device or a pipe, which is written directly.
  std::ofstream m_stream;
};

}  // namespace pondra::host
