/*
 * Writes to a draft beside the target and renames it over the target on Commit; the destructor
 * removes a draft that was never committed.
 */
#include "output/output_file.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace pondra::host {

OutputFile::OutputFile(std::filesystem::path file) : m_file(std::move(file)) {
  std::error_code ignored;
  const bool exists = std::filesystem::exists(m_file, ignored);
  if (!exists || std::filesystem::is_regular_file(m_file, ignored)) {
    if (exists) m_file = std::filesystem::canonical(m_file);  // Replace the file, not a link to it.
    // In the target's own directory, so that the rename stays within one file system.
    m_draft = m_file.string() + '.' + std::to_string(getpid()) + ".part";
  }
  m_stream.open(m_draft.empty() ? m_file : m_draft, std::ios::binary);
  if (!m_stream) Fail();
}

OutputFile::~OutputFile() {
  if (!m_draft.empty()) std::remove(m_draft.c_str());
}

void OutputFile::Commit(std::string_view contents) {
  m_stream << contents;
  // Closing flushes, so a failed write shows before the old file is replaced.
  m_stream.close();
  if (!m_stream || (!m_draft.empty() && std::rename(m_draft.c_str(), m_file.c_str()) != 0)) Fail();
  m_draft.clear();
}

void OutputFile::Fail() const {
  throw std::system_error(errno, std::generic_category(), "cannot write " + m_file.string());
}

}  // namespace pondra::host
