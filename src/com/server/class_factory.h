/*
 * Creates objects on request, on their own or as part of an outer object, and counts its own
 * references apart from theirs.
 */
#pragma once

#include <atomic>

#include "com/server/unknown.h"

namespace pondra {

/// Makes objects of a class whose constructor takes the outer unknown.
template <typename Class>
class ClassFactory final : public IClassFactory {
 public:
  static ComPtr<IClassFactory> Make() { return ComPtr<IClassFactory>::Adopt(new ClassFactory); }

  HRESULT QueryInterface(const GUID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IUnknown::c_iid || iid == IClassFactory::c_iid ? ComPtr(this).Detach() : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }

  uint32_t AddRef() override { return ++m_references; }

  uint32_t Release() override {
    const uint32_t left = --m_references;
    if (left == 0) delete this;
    return left;
  }

  HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Only the inner unknown keeps a count apart from the outer object's, so an aggregated object
    // has to be asked for IUnknown first.
    if (outer && iid != IUnknown::c_iid) return CLASS_E_NOAGGREGATION;
    // Adopt takes over the reference that a new object starts with. QueryInterface adds the
    // caller's, and if it fails, the temporary pointer's release deletes the object.
    return Guarded([&] { return ComPtr<IUnknown>::Adopt(&(new Class(outer))->Inner())->QueryInterface(iid, object); });
  }

  HRESULT LockServer(bool lock) override {
    LiveObjectCount() += lock ? 1 : -1;
    return S_OK;
  }

 private:
  ClassFactory() = default;

  std::atomic<uint32_t> m_references = 1;
};

}  // namespace pondra
