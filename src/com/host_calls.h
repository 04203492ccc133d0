#pragma once

#include <cmath>
#include <span>
#include <string>
#include <type_traits>

#include "pondra/classes.h"
#include "pondra/com_ptr.h"
#include "pondra/fonts.h"
#include "pondra/host/symbols.h"
#include "pondra/values.h"

// Asking the host for values. The result of its calls is not looked at: a value that it does not write, or that belongs
// to an object that is missing, keeps its starting value. `host` is a pointer or a `ComPtr`, and may be null.

namespace pondra {

template <typename Host, typename Interface, typename Value>
Value Ask(const Host& host, HRESULT (Interface::*getter)(Value*), std::type_identity_t<Value> start = {}) {
  if (host) (*host.*getter)(&start);
  return start;
}

/// An item of a list.
template <typename Host, typename Interface, typename Index, typename Value>
Value AskItem(const Host& host, HRESULT (Interface::*getter)(Index, Value*), std::type_identity_t<Index> index,
              std::type_identity_t<Value> start = {}) {
  if (host) (*host.*getter)(index, &start);
  return start;
}

template <typename Host, typename Interface, typename Result>
ComPtr<Result> AskObject(const Host& host, HRESULT (Interface::*getter)(Result**)) {
  return ComPtr<Result>::Adopt(Ask(host, getter));
}

template <typename Host, typename Interface, typename Result>
ComPtr<Result> AskObject(const Host& host, HRESULT (Interface::*getter)(int32_t, Result**), int32_t index) {
  return ComPtr<Result>::Adopt(AskItem(host, getter, index));
}

template <typename Host, typename Interface>
std::u16string AskText(const Host& host, HRESULT (Interface::*getter)(BSTR*)) {
  BString text;
  if (host) (*host.*getter)(text.Put());
  return std::u16string(text.View());
}

/// Whether a flag is anything but false.
template <typename Host, typename Interface>
bool IsSet(const Host& host, HRESULT (Interface::*getter)(VARIANT_BOOL*), VARIANT_BOOL start = VARIANT_FALSE) {
  return Ask(host, getter, start) != VARIANT_FALSE;
}

/// Whether it is exactly `VARIANT_TRUE`.
template <typename Host, typename Interface>
bool IsTrue(const Host& host, HRESULT (Interface::*getter)(VARIANT_BOOL*), VARIANT_BOOL start = VARIANT_FALSE) {
  return Ask(host, getter, start) == VARIANT_TRUE;
}

/// A copy of a host object; empty when it cannot be copied or the copy lacks the interface.
template <typename Wanted, typename Known>
ComPtr<Wanted> CopyOf(Known* object) {
  return Query<Wanted>(AskObject(Query<HostCopyable>(object), &HostCopyable::MakeCopy));
}

/// Whether a point that the host gave can be worked with.
inline bool IsFinite(ZtPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

/// A size on paper as a length on the map; `start` when the host does not convert it.
inline double PointsToMap(IHostTransformation* transformation, double points, double start = 0.0) {
  return AskItem(transformation, &IHostTransformation::PointsToMapUnits, points, start);
}

inline double MapToPoints(IHostTransformation* transformation, double length) {
  return AskItem(transformation, &IHostTransformation::MapUnitsToPoints, length);
}

/// The red, green and blue of a colour, in the low 24 bits.
inline int32_t RgbOf(const ComPtr<HostColor>& color) { return Ask(color, &HostColor::GetValue) & 0xFFFFFF; }

// New host objects. Each is empty when the host cannot make it.
ComPtr<HostColor> CreateHostColor(int32_t rgb);
ComPtr<HostPoint> CreateHostPoint(ZtPoint point);

/// A line, a line part or a polygon, as `clsid` says.
ComPtr<HostGeometry> CreateHostGeometry(const GUID& clsid, std::span<const ZtPoint> points);

/// A device context of the screen, for the length of a scope.
class ScreenContext {
 public:
  ScreenContext() = default;
  ScreenContext(const ScreenContext&) = delete;
  ~ScreenContext() { ReleaseDC(m_context); }

  HDC Get() const { return m_context; }

 private:
  HDC m_context = GetDC();
};

/// A screen context into which a symbol has selected its font.
class SymbolContext : public ScreenContext {
 public:
  /// Without a symbol the context keeps the default font.
  SymbolContext(ComPtr<HostSymbolDrawing> symbol, IHostTransformation* transformation);
  ~SymbolContext();

 private:
  ComPtr<HostSymbolDrawing> m_symbol;
};

}  // namespace pondra
