/*
 * Keeps component categories and class memberships as keys under the classes root of the registry,
 * and turns class ids into text and ProgIDs. The manager has no data of its own: its registering
 * calls build a key from the GUIDs they get and create or delete it, so the registry holds all the
 * state.
 */
#include "pondra/class_registry.h"

#include <charconv>

#include "platform/objects/category_manager.h"
#include "pondra/registry.h"

namespace pondra {
namespace {

RegistryKey CategoryKey(const GUID& category) {
  return {RegistryRoot::ClassesRoot, u"Component Categories\\" + GuidToText(category)};
}

RegistryKey MembershipKey(const GUID& clsid, const GUID& category) {
  return {RegistryRoot::ClassesRoot, ClassKeyPath(clsid) + u"\\Implemented Categories\\" + GuidToText(category)};
}

HRESULT ResultOf(RegistryStatus status) { return status == RegistryStatus::Success ? S_OK : E_FAIL; }

// A key that is not there counts as removed, so unregistering twice succeeds.
HRESULT Remove(const RegistryKey& key) { return key.Exists() ? ResultOf(key.DeleteTree()) : S_OK; }

class Manager final : public ICatRegister {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IUnknown::c_iid || iid == ICatRegister::c_iid ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // The one instance is static, so references are not counted and QueryInterface need not add one.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }

  /// The description is kept under the locale's number, in hexadecimal.
  HRESULT RegisterCategory(const GUID& category, uint32_t locale, std::u16string_view description) override {
    // Eight digits hold any 32-bit number; 1033 becomes "409". No terminator is written, hence the
    // end pointer.
    char digits[8];
    const std::u16string name(digits, std::to_chars(digits, std::end(digits), locale, 16).ptr);
    const RegistryKey key = CategoryKey(category);
    return Failed(ResultOf(key.Create())) ? E_FAIL : ResultOf(key.SetValue(name, std::u16string(description)));
  }

  HRESULT UnRegisterCategories(const GUID& category) override { return Remove(CategoryKey(category)); }

  HRESULT RegisterClassImplCategories(const GUID& clsid, const GUID& category) override {
    // The key's existence is the whole record of membership; no value is set.
    return ResultOf(MembershipKey(clsid, category).Create());
  }

  HRESULT UnRegisterClassImplCategories(const GUID& clsid, const GUID& category) override {
    return Remove(MembershipKey(clsid, category));
  }
};

}  // namespace

std::u16string GuidToText(const GUID& guid) {
  constexpr std::u16string_view c_digits = u"0123456789ABCDEF";
  std::u16string text = u"{";
  for (size_t i = 0; i < guid.bytes.size(); ++i) {
    // Dashes go before these bytes, which groups the digits 8-4-4-4-12. A byte 0x2F gives '2' (47
    // / 16) and 'F' (47 % 16).
    if (i == 4 || i == 6 || i == 8 || i == 10) text += u'-';
    text += {c_digits[guid.bytes[i] / 16], c_digits[guid.bytes[i] % 16]};
  }
  return text + u'}';
}

std::u16string ClassKeyPath(const GUID& clsid) { return u"CLSID\\" + GuidToText(clsid); }

HRESULT ProgIDFromCLSID(const GUID& clsid, std::u16string* progId) {
  if (!progId) return E_POINTER;
  auto name = RegistryKey(RegistryRoot::ClassesRoot, ClassKeyPath(clsid)).SubKey(u"ProgID").Text(u"");
  if (!name) return REGDB_E_CLASSNOTREG;
  *progId = *std::move(name);
  return S_OK;
}

ICatRegister& CategoryManager() {
  static Manager manager;
  return manager;
}

}  // namespace pondra
