/*
 * Carries out identity, lifetime and error reporting for the module's objects. An interface call
 * on an object goes to its outer unknown, which is its own inner one unless it is aggregated. The
 * inner unknown answers for IUnknown, asks the class for its interface, and makes small separate
 * objects for class identity and error support.
 */
#include "com/server/unknown.h"

#include <string>

#include "com/server/start_up.h"
#include "pondra/class_registry.h"
#include "pondra/object_info.h"

namespace pondra {
namespace {

/// An interface that is made only when someone asks for it. It keeps its object alive.
template <typename Interface>
class TearOff : public Interface {
 public:
  explicit TearOff(IORVOInternalUnknown& owner) : m_owner(&owner) {}
  virtual ~TearOff() = default;

  // Queries go to the owner, so the object keeps one identity, while references to the tear-off
  // are counted here. Its last release deletes it and lets go of the owner.
  HRESULT QueryInterface(const GUID& iid, void** object) final { return m_owner->QueryInterface(iid, object); }
  uint32_t AddRef() final { return ++m_references; }

  uint32_t Release() final {
    const uint32_t left = --m_references;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComPtr<IORVOInternalUnknown> m_owner;

 private:
  std::atomic<uint32_t> m_references = 1;
};

struct ClassIdentity final : TearOff<IClassIdentity> {
  using TearOff::TearOff;

  HRESULT GetClassId(GUID* clsid) override { return Deliver(clsid, m_owner->GetClassId()); }

  HRESULT GetProgId(BSTR* progId) override {
    if (!progId) return E_POINTER;
    return Guarded([&] {
      std::u16string name;
      if (const HRESULT result = ProgIDFromCLSID(m_owner->GetClassId(), &name); Failed(result)) return result;
      *progId = AllocateText(name);
      return *progId ? S_OK : E_OUTOFMEMORY;
    });
  }
};

struct ErrorSupport final : TearOff<ISupportErrorInfo> {
  using TearOff::TearOff;

  HRESULT InterfaceSupportsErrorInfo(const GUID&) override { return S_OK; }
};

// The new tear-off's initial reference becomes the caller's, so no AddRef follows. Asking twice
// gives two separate objects.
template <typename Class>
HRESULT MakeTearOff(IORVOInternalUnknown& owner, void** object) {
  *object = static_cast<IUnknown*>(new (std::nothrow) Class(owner));
  return *object ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

// A local static is ready at its first use, even if that comes from another file's global
// constructor.
std::atomic<int32_t>& LiveObjectCount() {
  static std::atomic<int32_t> count = 0;
  return count;
}

HRESULT UnknownErrorBase::ReportError(HRESULT result, const GUID& iid, std::u16string_view description) const {
  SetErrorInfo({iid, std::u16string(ErrorSource()), std::u16string(description)});
  return result;
}

HRESULT UnknownErrorBase::ReportError(HRESULT result, const GUID& iid, int32_t textId) const {
  return ReportError(result, iid, ResourceModule::Current().LoadText(textId));
}

// The outer pointer is not counted, since a part that held its whole would keep both alive. The
// class name is only a view, so its characters must outlive the object.
Unknown::Unknown(IUnknown* outer, std::u16string_view className, const GUID& clsid)
    : m_outer(outer ? outer : &m_inner), m_className(className), m_clsid(clsid) {
  ++LiveObjectCount();
}

Unknown::~Unknown() { --LiveObjectCount(); }

HRESULT Unknown::InnerUnknown::QueryInterface(const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IClassIdentity::c_iid) return MakeTearOff<ClassIdentity>(*this, object);
  if (iid == ISupportErrorInfo::c_iid && m_owner.SupportsErrorInfo()) return MakeTearOff<ErrorSupport>(*this, object);

  IUnknown* const found = iid == IUnknown::c_iid ? this : m_owner.FindInterface(iid);
  *object = found;
  if (!found) return E_NOINTERFACE;
  // Called through the found pointer, so the reference lands where its Release will: on the outer
  // object for a class's interface, on this count for IUnknown.
  found->AddRef();
  return S_OK;
}

uint32_t Unknown::InnerUnknown::Release() {
  const uint32_t left = --m_references;
  // This destroys the inner unknown too, as it is a member of the owner; after it only the local
  // `left` may be used.
  if (left == 0) delete &m_owner;
  return left;
}

}  // namespace pondra
