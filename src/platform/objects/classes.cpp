#include "pondra/classes.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/objects/category_manager.h"
#include "pondra/registry.h"
#include "pondra/utf.h"

namespace pondra {
namespace {

class ClassTable {
 public:
  /// Enters a factory, or none. Returns the one it replaces, so that it is released outside the lock.
  ComPtr<IClassFactory> Exchange(const GUID& clsid, IClassFactory* factory) {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_factories[clsid], factory);
  }

  ComPtr<IClassFactory> Find(const GUID& clsid) {
    const std::lock_guard lock(m_mutex);
    const auto entry = m_factories.find(clsid);
    return entry == m_factories.end() ? nullptr : entry->second;
  }

 private:
  std::mutex m_mutex;
  std::map<GUID, ComPtr<IClassFactory>> m_factories;
};

ClassTable& TheClassTable() {
  static ClassTable table;
  return table;
}

/// The factory of a class whose module the registry names by its full path. The module stays loaded.
ComPtr<IClassFactory> LoadRegisteredFactory(const GUID& clsid) {
  const auto file = RegistryKey(RegistryRoot::ClassesRoot, ClassKeyPath(clsid)).SubKey(u"InprocServer32").Text(u"");
  if (!file || !file->starts_with(u'/')) return {};

  using GetClassObject = HRESULT (*)(const GUID&, const GUID&, void**);
  void* const module = dlopen(ToUtf8(*file).c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto getClassObject = reinterpret_cast<GetClassObject>(module ? dlsym(module, "DllGetClassObject") : nullptr);
  void* factory = nullptr;
  if (!getClassObject || Failed(getClassObject(clsid, IClassFactory::c_iid, &factory))) return {};
  return ComPtr<IClassFactory>::Adopt(static_cast<IClassFactory*>(factory));
}

}  // namespace

HRESULT RegisterClassFactory(const GUID& clsid, IClassFactory* factory) {
  if (!factory) return E_POINTER;
  TheClassTable().Exchange(clsid, factory);
  return S_OK;
}

HRESULT RevokeClassFactory(const GUID& clsid) { return TheClassTable().Exchange(clsid, nullptr) ? S_OK : S_FALSE; }

HRESULT ZtCreateInstance(const GUID& clsid, IUnknown* outer, uint32_t, const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid == CLSID_StdComponentCategoriesMgr) {
    return outer ? CLASS_E_NOAGGREGATION : CategoryManager().QueryInterface(iid, object);
  }

  ComPtr<IClassFactory> factory = TheClassTable().Find(clsid);
  if (!factory) factory = LoadRegisteredFactory(clsid);
  return factory ? factory->CreateInstance(outer, iid, object) : CLASS_E_CLASSNOTAVAILABLE;
}

// An object in this process runs as soon as it is made.
HRESULT OleRun(IUnknown* object) { return object ? S_OK : E_POINTER; }

}  // namespace pondra
