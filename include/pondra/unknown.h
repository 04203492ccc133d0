#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The object model. An object is known only through its interfaces and counts the references to it. Every method
// returns an HRESULT and delivers through its last arguments; an interface delivered like that carries a reference
// that the caller must release.

namespace pondra {

/// How a call ended. Negative values are failures.
using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;  ///< No failure, but the answer is no.
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);

constexpr bool Succeeded(HRESULT result) { return result >= 0; }
constexpr bool Failed(HRESULT result) { return result < 0; }

/// Names an interface, a class or a category. The bytes stand in the order in which they are written.
struct GUID {
  std::array<uint8_t, 16> bytes{};

  friend auto operator<=>(const GUID&, const GUID&) = default;
};

/// An identifier from its 32 upper-case hexadecimal digits; hyphens are skipped.
consteval GUID MakeGuid(std::string_view text) {
  GUID guid;
  size_t digits = 0;
  for (const char c : text) {
    if (c == '-') continue;
    uint8_t& byte = guid.bytes.at(digits++ / 2);
    byte = static_cast<uint8_t>(byte * 16 + (c <= '9' ? c - '0' : c - 'A' + 10));
  }
  return guid;
}

/// What every object offers. Each interface has its identifier as `c_iid`.
struct IUnknown {
  static constexpr GUID c_iid = MakeGuid("AD57A156-714A-42EA-BB34-5F8614B6ED6C");

  /// Delivers the object's interface `iid`, or null with `E_NOINTERFACE`.
  virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;

  /// Both return the new count. The last release destroys the object.
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

/// Makes the objects of one class.
struct IClassFactory : IUnknown {
  static constexpr GUID c_iid = MakeGuid("191D4C5F-9994-49C2-A86E-A3D6BA33BFDB");

  /// With an `outer` object, the new one becomes a part of it, and `iid` must be that of `IUnknown`.
  virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) = 0;
  virtual HRESULT LockServer(bool lock) = 0;
};

}  // namespace pondra
