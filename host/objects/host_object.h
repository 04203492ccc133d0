#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "pondra/com_ptr.h"
#include "pondra/values.h"

namespace pondra::host {

/// Counts the objects that are alive, so that a test can see that every reference was released.
class LiveObject {
 public:
  static int Count() { return s_count; }

 protected:
  LiveObject() { ++s_count; }
  LiveObject(const LiveObject&) = delete;
  virtual ~LiveObject() { --s_count; }

 private:
  static inline int s_count = 0;
};

/// The base of the application's objects: counts references and offers the listed interfaces. Make one with `Make`.
template <typename First, typename... Others>
class HostObject : public First, public Others..., LiveObject {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override {
    *object = nullptr;
    if (iid == IUnknown::c_iid) *object = AsUnknown();
    Offer<First>(this, iid, object);
    (Offer<Others>(this, iid, object), ...);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  uint32_t AddRef() override { return ++m_references; }

  uint32_t Release() override {
    const uint32_t left = --m_references;
    if (left == 0) delete this;
    return left;
  }

  IUnknown* AsUnknown() { return static_cast<First*>(this); }

 private:
  template <typename Interface>
  static void Offer(Interface* self, const GUID& iid, void** object) {
    if (iid == Interface::c_iid) *object = self;
    if constexpr (requires { typename Interface::Base; }) {
      if (iid == Interface::Base::c_iid) *object = static_cast<typename Interface::Base*>(self);
    }
  }

  uint32_t m_references = 1;
};

template <typename Class, typename... Arguments>
ComPtr<Class> Make(Arguments&&... arguments) {
  return ComPtr<Class>::Adopt(new Class(std::forward<Arguments>(arguments)...));
}

/// Delivers a method's result: a value, a flag, a new text or a reference to an object.
template <typename Value>
HRESULT Give(Value* out, const std::type_identity_t<Value>& value) {
  *out = value;
  return S_OK;
}

inline HRESULT Give(VARIANT_BOOL* out, bool flag) { return Give<VARIANT_BOOL>(out, ToVariantBool(flag)); }

inline HRESULT Give(BSTR* out, const std::u16string& text) { return Give<BSTR>(out, AllocateText(text)); }

template <typename Interface, typename Class>
HRESULT Give(Interface** out, ComPtr<Class> object) {
  *out = Query<Interface>(object).Detach();
  return S_OK;
}

/// Stores a method's argument.
template <typename Value>
HRESULT Take(Value& member, const std::type_identity_t<Value>& value) {
  member = value;
  return S_OK;
}

template <typename List>
int32_t CountOf(const List& list) {
  return static_cast<int32_t>(std::ssize(list));
}

template <typename List>
bool HasIndex(const List& list, int32_t index) {
  return index >= 0 && index < CountOf(list);
}

}  // namespace pondra::host
