#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <string_view>

#include "pondra/com_ptr.h"

// The module's objects implement IUnknown once, here.

namespace pondra {

/// The number of the module's objects that are alive, and of the locks on its class factories.
std::atomic<int32_t>& LiveObjectCount();

/// An object's own unknown. Its interfaces pass their three methods on to it, or to the object that it is a part of.
struct IORVOInternalUnknown : IUnknown {
  virtual std::u16string_view GetClassName() const = 0;
  virtual const GUID& GetClassId() const = 0;
};

/// Lets an object describe its failures.
class UnknownErrorBase {
 public:
  /// Whether the object offers `ISupportErrorInfo`.
  virtual bool SupportsErrorInfo() const { return false; }

  /// Leaves a description for the calling thread, as a text or as the number of one, and returns `result`.
  HRESULT ReportError(HRESULT result, const GUID& iid, std::u16string_view description) const;
  HRESULT ReportError(HRESULT result, const GUID& iid, int32_t textId) const;

 protected:
  ~UnknownErrorBase() = default;

  virtual std::u16string_view ErrorSource() const = 0;
};

/// Counts an object's references, starting with the one that its maker holds.
class Unknown : public UnknownErrorBase {
 public:
  Unknown(const Unknown&) = delete;

  IORVOInternalUnknown& Inner() { return m_inner; }

 protected:
  /// `outer` is the object that this one is a part of, or null.
  Unknown(IUnknown* outer, std::u16string_view className, const GUID& clsid);
  virtual ~Unknown();

  IUnknown& Outer() { return *m_outer; }

  /// The class's own interface, when `iid` names it.
  virtual IUnknown* FindInterface(const GUID& iid) = 0;

 private:
  class InnerUnknown final : public IORVOInternalUnknown {
   public:
    explicit InnerUnknown(Unknown& owner) : m_owner(owner) {}

    HRESULT QueryInterface(const GUID& iid, void** object) override;
    uint32_t AddRef() override { return ++m_references; }
    uint32_t Release() override;
    std::u16string_view GetClassName() const override { return m_owner.m_className; }
    const GUID& GetClassId() const override { return m_owner.m_clsid; }

   private:
    Unknown& m_owner;
    std::atomic<uint32_t> m_references = 1;
  };

  std::u16string_view ErrorSource() const override { return m_className; }

  InnerUnknown m_inner{*this};
  IUnknown* m_outer;
  std::u16string_view m_className;
  GUID m_clsid;
};

/// The base of a class with one interface.
template <typename Interface>
class ComClass : public Unknown, public Interface {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) final { return Outer().QueryInterface(iid, object); }
  uint32_t AddRef() final { return Outer().AddRef(); }
  uint32_t Release() final { return Outer().Release(); }

 protected:
  using Unknown::Unknown;

 private:
  IUnknown* FindInterface(const GUID& iid) final {
    return iid == Interface::c_iid ? static_cast<Interface*>(this) : nullptr;
  }
};

/// Runs a method's body, and turns whatever it throws into a result: no exception may reach the host.
template <typename Body>
HRESULT Guarded(Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

/// Writes a method's result.
template <typename Value>
HRESULT Deliver(Value* out, const Value& value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace pondra
