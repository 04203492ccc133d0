// The four functions that the module exports. exports.map hides everything else.

#include "com/overposter.h"
#include "com/results/label_enumerator.h"
#include "com/server/class_factory.h"
#include "com/server/registration.h"

namespace pondra {
namespace {

template <typename Class>
ObjectMapEntry EntryOf(const GUID& clsid) {
  return {.clsid = clsid, .name = Class::c_className, .factory = ClassFactory<Class>::Make()};
}

std::span<const ObjectMapEntry> ObjectMap() {
  // Built at the first call and kept until the module goes, so the entries hold the same factories
  // throughout. Creating them can throw, which is why the exports call this inside Guarded.
  static const ObjectMapEntry entries[] = {EntryOf<PondraOverposter>(c_clsidPondraOverposter),
                                           EntryOf<EnumPondraPlacedLabel>(c_clsidEnumPondraPlacedLabel)};
  return entries;
}

}  // namespace

[[gnu::visibility("default")]] HRESULT DllGetClassObject(const GUID& clsid, const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return Guarded([&] {
    for (const ObjectMapEntry& entry : ObjectMap()) {
      // The factory itself decides whether it has `iid`: an unsupported one gives E_NOINTERFACE,
      // not CLASS_E_CLASSNOTAVAILABLE.
      if (!entry.isCategory && entry.clsid == clsid) return entry.factory->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
  });
}

[[gnu::visibility("default")]] HRESULT DllCanUnloadNow() {
  Guarded([] {
    for (const ObjectMapEntry& entry : ObjectMap()) {
      const auto listener = entry.notifyOnUnload ? Query<IUnloadNotification>(entry.factory) : nullptr;
      if (listener) listener->PrepareToUnload();
    }
    return S_OK;
  });
  // The result of the round above is dropped: whatever the listeners return or throw, the host is
  // told to keep the module loaded.
  return S_FALSE;
}

[[gnu::visibility("default")]] HRESULT DllRegisterServer() {
  return Guarded([] { return RegisterObjectMap(ObjectMap()); });
}

[[gnu::visibility("default")]] HRESULT DllUnregisterServer() {
  return Guarded([] { return UnregisterObjectMap(ObjectMap()); });
}

}  // namespace pondra
