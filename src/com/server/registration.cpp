/*
 * Writes the module's classes and categories into the registry and takes them out again. Both
 * public functions pass their map to UntilFailure, which handles one entry after another. A class
 * gets its server path, its place in the object library category, its names and then any further
 * categories, while a category goes to the component category manager alone. Removal finds a class
 * through the ProgID that registration wrote, so the two halves have to agree on how names are
 * built.
 */
#include "com/server/registration.h"

#include <string>

#include "com/server/start_up.h"
#include "pondra/class_registry.h"
#include "pondra/classes.h"
#include "pondra/registry.h"
#include "pondra/utf.h"

namespace pondra {
namespace {

constexpr std::u16string_view c_progIdPrefix = u"orvoPondra";
constexpr std::u16string_view c_versionSuffix = u".1";
constexpr GUID c_typeLibrary = MakeGuid("7A41E9C6-0D58-4B2A-95F7-3C6E81D2B40A");
constexpr GUID c_objectLibraryCategory = MakeGuid("E58B2F74-C693-41D0-A7E2-084D9B6F15C3");
constexpr uint32_t c_englishLocale = 1033;
constexpr size_t c_longestDescription = 127;

RegistryKey ClassesKey(std::u16string_view path) { return {RegistryRoot::ClassesRoot, path}; }

/// Creates the key if need be. The empty name is that of its default value.
bool WriteText(const RegistryKey& key, std::u16string_view text, std::u16string_view name = u"") {
  return key.Create() == RegistryStatus::Success && key.SetValue(name, std::u16string(text)) == RegistryStatus::Success;
}

bool DeleteRegistryKeyTree(std::u16string_view path) {
  return ClassesKey(path).DeleteTree() == RegistryStatus::Success;
}

// Each call makes a manager of its own, and gives E_FAIL if that is not possible. Parameters and
// arguments are separate packs, so that an argument may convert to the type that the method takes.
template <typename... Parameters, typename... Arguments>
HRESULT AskCategoryManager(HRESULT (ICatRegister::*method)(Parameters...), const Arguments&... arguments) {
  const auto manager = CreateObject<ICatRegister>(CLSID_StdComponentCategoriesMgr);
  return manager ? (*manager.*method)(arguments...) : E_FAIL;
}

// A description of 200 characters is cut to its first 127; a shorter one passes whole.
HRESULT RegisterComponentCategory(const GUID& category, std::u16string_view description) {
  return AskCategoryManager(&ICatRegister::RegisterCategory, category, c_englishLocale,
                            description.substr(0, c_longestDescription));
}

bool MarkClassCategory(const GUID& clsid, const GUID& category) {
  return Succeeded(AskCategoryManager(&ICatRegister::RegisterClassImplCategories, clsid, category));
}

/// A class that is not registered needs no removing.
bool UnregisterComClass(std::u16string_view name, const GUID& clsid) {
  std::u16string progId;
  if (Failed(ProgIDFromCLSID(clsid, &progId))) return true;

  // The prefix comes from the registered ProgID, up to its first dot. From
  // "orvoPondra.EnumPondraPlacedLabel.1" it is "orvoPondra", which with the name gives
  // "orvoPondra.EnumPondraPlacedLabel"; the suffix then gives the versioned key.
  const std::u16string anyVersion = progId.substr(0, progId.find(u'.')).append(u".").append(name);
  // The array makes all three deletions run even if one fails; joined by && they would stop at the
  // first failure and leave the other keys behind.
  const bool removed[] = {DeleteRegistryKeyTree(ClassKeyPath(clsid)), DeleteRegistryKeyTree(anyVersion),
                          DeleteRegistryKeyTree(std::u16string(anyVersion).append(c_versionSuffix))};
  return removed[0] && removed[1] && removed[2];
}

bool RegisterComClass(const ObjectMapEntry& entry) {
  // Indexed by the value of ThreadingModel, so the order has to follow that enumeration: Both is 2
  // and picks the third name.
  constexpr std::u16string_view c_threadingNames[] = {u"Apartment", u"Free", u"Both"};
  const std::u16string anyVersion = std::u16string(c_progIdPrefix).append(u".").append(entry.name);
  const std::u16string progId = std::u16string(anyVersion).append(c_versionSuffix);
  const std::u16string clsid = GuidToText(entry.clsid);
  const RegistryKey classKey = ClassesKey(ClassKeyPath(entry.clsid));
  const RegistryKey server = classKey.SubKey(u"InprocServer32");

  const auto writeServer = [&] {
    return WriteText(classKey, anyVersion) && WriteText(server, ToUtf16(ModuleFile().string())) &&
           WriteText(server, c_threadingNames[static_cast<size_t>(entry.threading)], u"ThreadingModel");
  };
  // Only the marking of the class counts. The result of registering the category itself is
  // ignored.
  const auto joinObjectLibrary = [&] {
    RegisterComponentCategory(c_objectLibraryCategory, u"Kestrane Objects");
    return MarkClassCategory(entry.clsid, c_objectLibraryCategory);
  };
  const auto writeName = [&](const RegistryKey& key) {
    return WriteText(key, anyVersion) && WriteText(key.SubKey(u"CLSID"), clsid);
  };
  const auto writeNames = [&] {
    return writeName(ClassesKey(anyVersion)) && WriteText(ClassesKey(anyVersion).SubKey(u"CurVer"), progId) &&
           writeName(ClassesKey(progId)) && WriteText(classKey.SubKey(u"VersionIndependentProgID"), anyVersion) &&
           WriteText(classKey.SubKey(u"ProgID"), progId) &&
           WriteText(classKey.SubKey(u"TypeLib"), GuidToText(c_typeLibrary));
  };

  // Clears the keys of an earlier registration, so that none of its values survive under the new
  // ones. The result is ignored, and the writing goes ahead either way.
  UnregisterComClass(entry.name, entry.clsid);
  return writeServer() && joinObjectLibrary() && writeNames() && MarkClassCategory(entry.clsid, CATID_Programmable);
}

// RegisterEntry calls this after RegisterComClass, so the ProgID that is looked up for the
// description has been written by then.
bool RegisterExtendedErrors(const GUID& clsid, const GUID& lookup) {
  std::u16string description = u"Error Lookup Service";
  ProgIDFromCLSID(clsid, &description);
  return WriteText(ClassesKey(ClassKeyPath(clsid)).SubKey(u"ExtendedErrors").SubKey(GuidToText(lookup)), description);
}

HRESULT RegisterEntry(const ObjectMapEntry& entry) {
  // The first slot is dereferenced unchecked, so a category's entry must have its identifier
  // there. For a class, empty slots are skipped wherever they stand.
  if (entry.isCategory) return RegisterComponentCategory(*entry.categories[0], entry.name);

  if (!RegisterComClass(entry)) return SELFREG_E_CLASS;
  for (const GUID* category : entry.categories) {
    if (category && !MarkClassCategory(entry.clsid, *category)) return E_FAIL;
  }
  // The condition takes in the whole `||`: a class without an error lookup succeeds at once, and
  // one with it succeeds if the key could be written.
  return !entry.errorLookup || RegisterExtendedErrors(entry.clsid, *entry.errorLookup) ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterEntry(const ObjectMapEntry& entry) {
  if (entry.isCategory) return AskCategoryManager(&ICatRegister::UnRegisterCategories, *entry.categories[0]);

  for (const GUID* category : entry.categories) {
    if (category && Failed(AskCategoryManager(&ICatRegister::UnRegisterClassImplCategories, entry.clsid, *category)))
      return E_FAIL;
  }
  return UnregisterComClass(entry.name, entry.clsid) ? S_OK : SELFREG_E_CLASS;
}

// An empty map gives S_OK. Entries handled before a failure stay as they are, as nothing is rolled
// back.
HRESULT UntilFailure(std::span<const ObjectMapEntry> entries, HRESULT (*action)(const ObjectMapEntry&)) {
  for (const ObjectMapEntry& entry : entries) {
    if (const HRESULT result = action(entry); Failed(result)) return result;
  }
  return S_OK;
}

}  // namespace

HRESULT RegisterObjectMap(std::span<const ObjectMapEntry> entries) { return UntilFailure(entries, RegisterEntry); }

HRESULT UnregisterObjectMap(std::span<const ObjectMapEntry> entries) { return UntilFailure(entries, UnregisterEntry); }

}  // namespace pondra
