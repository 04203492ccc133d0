#include "platform/registry/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace pondra {
namespace {

namespace fs = std::filesystem;

/// Closes a file when its scope ends.
class Descriptor {
 public:
  explicit Descriptor(int number) : m_number(number) {}
  ~Descriptor() {
    if (IsOpen()) close(m_number);
  }

  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool IsOpen() const { return m_number >= 0; }
  int number() const { return m_number; }

 private:
  int m_number;
};

fs::path PathInVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

/// Empty for a user without a home.
fs::path RegistryPath() {
  if (fs::path chosen = PathInVariable("PONDRA_REGISTRY"); !chosen.empty()) return chosen;
  fs::path configuration = PathInVariable("XDG_CONFIG_HOME");
  if (!configuration.is_absolute()) configuration = PathInVariable("HOME") / ".config";
  return configuration.is_absolute() ? configuration / "pondra" / "registry.ini" : fs::path();
}

/// The contents of a file, empty if it does not exist; nothing if it cannot be read.
std::optional<std::string> ReadText(const fs::path& path) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) return errno == ENOENT ? std::optional(std::string()) : std::nullopt;

  std::string text;
  char buffer[4096];
  while (const ssize_t length = read(file.number(), buffer, sizeof buffer)) {
    if (length > 0) {
      text.append(buffer, length);
    } else if (errno != EINTR) {
      return std::nullopt;
    }
  }
  return text;
}

bool WriteText(const Descriptor& file, std::string_view text) {
  while (!text.empty()) {
    const ssize_t length = write(file.number(), text.data(), text.size());
    if (length > 0) {
      text.remove_prefix(length);
    } else if (errno != EINTR) {
      return false;
    }
  }
  return fsync(file.number()) == 0;
}

/// Renaming over a file asks nothing of the file itself, so its protection has to be honoured here.
bool MayReplace(const fs::path& path, const struct stat& status) {
  const bool markedWritable = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return S_ISREG(status.st_mode) && markedWritable && access(path.c_str(), W_OK) == 0;
}

/// Readers see the old text or the new, never a part.
bool ReplaceFile(const fs::path& path, std::string_view text) {
  struct stat old = {};
  const bool exists = stat(path.c_str(), &old) == 0;
  if (exists && !MayReplace(path, old)) return false;

  std::string draftPath = path.string() + ".XXXXXX";
  const Descriptor draft(mkostemp(draftPath.data(), O_CLOEXEC));
  if (!draft.IsOpen()) return false;
  if (exists) fchmod(draft.number(), old.st_mode & ACCESSPERMS);

  const bool replaced = WriteText(draft, text) && rename(draftPath.c_str(), path.c_str()) == 0;
  if (!replaced) unlink(draftPath.c_str());
  return replaced;
}

/// Where the file really lies, so that a link to it survives its replacement.
fs::path ResolvedRegistryPath() {
  std::error_code error;
  return fs::weakly_canonical(fs::absolute(RegistryPath(), error), error);
}

}  // namespace

std::shared_ptr<const RegistryDocument> ReadRegistry() {
  struct Parsed {
    std::string text;
    std::shared_ptr<const RegistryDocument> document = std::make_shared<RegistryDocument>();
  };
  static std::mutex mutex;
  static Parsed last;

  std::string text = ReadText(RegistryPath()).value_or("");
  const std::lock_guard lock(mutex);
  if (text != last.text) {
    last.document = std::make_shared<RegistryDocument>(text);
    last.text = std::move(text);
  }
  return last.document;
}

RegistryStatus EditRegistry(const std::function<RegistryStatus(RegistryDocument&)>& edit) {
  // Most writes are to keys that nobody has made: a trial finds that out without touching the disk.
  RegistryDocument trial = *ReadRegistry();
  if (const RegistryStatus status = edit(trial); status != RegistryStatus::Success) return status;

  const fs::path path = ResolvedRegistryPath();
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);

  // The lock is on the directory, since each write puts another file in the old one's place.
  const Descriptor directory(open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.IsOpen()) return RegistryStatus::AccessDenied;
  while (flock(directory.number(), LOCK_EX) != 0 && errno == EINTR) continue;

  const std::optional<std::string> oldText = ReadText(path);
  if (!oldText) return RegistryStatus::AccessDenied;
  RegistryDocument document(*oldText);
  if (const RegistryStatus status = edit(document); status != RegistryStatus::Success) return status;

  const std::string newText = document.ToText();
  return newText == *oldText || ReplaceFile(path, newText) ? RegistryStatus::Success : RegistryStatus::AccessDenied;
}

}  // namespace pondra
