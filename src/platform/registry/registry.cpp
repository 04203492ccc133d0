/*
 * Gives access to registry keys through handles that hold a normalised path, beginning with the
 * root's name. Reads go through `ReadRegistry` and see the file as it is at that moment, while
 * changes go through `EditRegistry`. A value can be set only in a key that exists, so a new key
 * needs `Create` first.
 */
#include "pondra/registry.h"

#include "platform/registry/registry_file.h"

namespace pondra {
namespace {

std::u16string RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return u"HKEY_CLASSES_ROOT";
    case RegistryRoot::LocalMachine:
      return u"HKEY_LOCAL_MACHINE";
    case RegistryRoot::CurrentUser:
      break;
  }
  return u"HKEY_CURRENT_USER";
}

// Parent `A` and path `\B\` give `A\B`. An empty path gives the parent itself, since normalising
// drops the separator left at the end.
std::u16string JoinKeyPath(std::u16string parent, std::u16string_view path) {
  parent += c_keySeparator;
  return NormaliseKeyPath(parent.append(path));
}

// A value of another type counts as missing, so `GetRegInt` returns its fallback for a text too.
template <class Type>
std::optional<Type> IfOfType(const std::optional<RegistryValue>& value) {
  if (!value || !std::holds_alternative<Type>(*value)) return std::nullopt;
  return std::get<Type>(*value);
}

RegistryStatus EditExistingKey(std::u16string_view key, const std::function<void(RegistryDocument&)>& edit) {
  return EditRegistry([&](RegistryDocument& document) {
    // Checked inside the edit, so that the answer holds for the very document being changed, even
    // if another writer has just deleted the key.
    if (!document.HasKey(key)) return RegistryStatus::NotFound;
    edit(document);
    return RegistryStatus::Success;
  });
}

}  // namespace

RegistryKey::RegistryKey(RegistryRoot root, std::u16string_view path) : m_path(JoinKeyPath(RootName(root), path)) {}

RegistryKey RegistryKey::SubKey(std::u16string_view path) const {
  RegistryKey key = *this;
  key.m_path = JoinKeyPath(m_path, path);
  return key;
}

bool RegistryKey::Exists() const { return ReadRegistry()->HasKey(m_path); }

std::vector<std::u16string> RegistryKey::SubKeyNames() const { return ReadRegistry()->SubKeyNames(m_path); }

std::optional<RegistryValue> RegistryKey::Value(std::u16string_view name) const {
  return ReadRegistry()->Value(m_path, name);
}

std::optional<uint32_t> RegistryKey::Number(std::u16string_view name) const { return IfOfType<uint32_t>(Value(name)); }

std::optional<std::u16string> RegistryKey::Text(std::u16string_view name) const {
  return IfOfType<std::u16string>(Value(name));
}

RegistryStatus RegistryKey::Create() const {
  // The file is read line by line, so a line break in the path would split the key's line in two.
  if (m_path.find_first_of(u"\r\n") != m_path.npos) return RegistryStatus::InvalidName;
  return EditRegistry([&](RegistryDocument& document) {
    // A key that exists, if only through a key below it, is left alone, and creating it again
    // succeeds.
    if (!document.HasKey(m_path)) document.AddSection(m_path);
    return RegistryStatus::Success;
  });
}

RegistryStatus RegistryKey::SetValue(std::u16string_view name, const RegistryValue& value) const {
  const NamedRegistryValue entry{std::u16string(name), value};
  return EditExistingKey(m_path, [&](RegistryDocument& document) { document.SetValue(m_path, entry); });
}

RegistryStatus RegistryKey::DeleteTree() const {
  return EditExistingKey(m_path, [&](RegistryDocument& document) { document.DeleteTree(m_path); });
}

int32_t GetRegInt(std::u16string_view keyPath, std::u16string_view valueName, int32_t fallback, RegistryRoot root) {
  const std::optional<uint32_t> number = RegistryKey(root, keyPath).Number(valueName);
  // A stored 4294967295 comes back as -1.
  return number ? static_cast<int32_t>(*number) : fallback;
}

}  // namespace pondra
