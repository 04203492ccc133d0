/*
 * Keeps the values of one label result and gives the host getters and setters for them. Plain
 * values pass through Deliver in both directions, while geometries are shared on the way out and
 * replaced by a copy on the way in. The text is allocated anew for each reader. ComClass supplies
 * QueryInterface and the reference count, and Guarded wraps the setters that allocate, so that an
 * exception becomes an HRESULT.
 */
#pragma once

#include <utility>

#include "com/host_calls.h"
#include "com/results/label_conversion.h"
#include "com/server/unknown.h"

namespace pondra {

/// One result as the host holds it.
class PondraPlacedLabel final : public ComClass<IPondraPlacedLabel> {
 public:
  // The object is born with one reference, so its maker has to adopt the pointer; adding a
  // reference instead would keep it from ever being deleted.
  explicit PondraPlacedLabel(PlacedLabelValues values = {}, IUnknown* outer = nullptr)
      : ComClass(outer, u"PondraPlacedLabel", c_clsid), m_values(std::move(values)) {}

  // The caller gets a string of its own to free, and null stays in `*out` when the allocation
  // fails.
  HRESULT GetText(BSTR* out) override {
    if (!out) return E_POINTER;
    *out = AllocateText(m_values.m_text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT SetText(BSTR text) override {
    return Guarded([&] { return Deliver(&m_values.m_text, std::u16string(TextOf(text))); });
  }

  // Deliver deduces one type from both of its arguments, so a field needs exactly the type in the
  // interface's signature, or the call does not compile.
  HRESULT GetUserValue(int32_t* out) override { return Deliver(out, m_values.m_userValue); }
  HRESULT SetUserValue(int32_t value) override { return Deliver(&m_values.m_userValue, value); }
  HRESULT GetGeometryKind(LabelGeometryKind* out) override { return Deliver(out, m_values.m_geometryKind); }
  HRESULT SetGeometryKind(LabelGeometryKind kind) override { return Deliver(&m_values.m_geometryKind, kind); }
  HRESULT GetFeatureId(int32_t* out) override { return Deliver(out, m_values.m_featureId); }
  HRESULT SetFeatureId(int32_t id) override { return Deliver(&m_values.m_featureId, id); }
  HRESULT GetResultFlag(int32_t* out) override { return Deliver(out, m_values.m_resultFlag); }
  HRESULT SetResultFlag(int32_t flag) override { return Deliver(&m_values.m_resultFlag, flag); }
  HRESULT GetLabelClassIndex(int32_t* out) override { return Deliver(out, m_values.m_labelClassIndex); }
  HRESULT SetLabelClassIndex(int32_t index) override { return Deliver(&m_values.m_labelClassIndex, index); }
  HRESULT GetFontSize(double* out) override { return Deliver(out, m_values.m_fontSize); }
  HRESULT SetFontSize(double size) override { return Deliver(&m_values.m_fontSize, size); }
  HRESULT GetCharacterWidth(double* out) override { return Deliver(out, m_values.m_charWidthPercent); }
  HRESULT SetCharacterWidth(double percent) override { return Deliver(&m_values.m_charWidthPercent, percent); }
  HRESULT GetWordSpacing(double* out) override { return Deliver(out, m_values.m_wordSpacingPercent); }
  HRESULT SetWordSpacing(double percent) override { return Deliver(&m_values.m_wordSpacingPercent, percent); }
  HRESULT GetCharacterSpacing(double* out) override { return Deliver(out, m_values.m_charSpacingPercent); }
  HRESULT SetCharacterSpacing(double percent) override { return Deliver(&m_values.m_charSpacingPercent, percent); }
  HRESULT GetLeading(double* out) override { return Deliver(out, m_values.m_leading); }
  HRESULT SetLeading(double leading) override { return Deliver(&m_values.m_leading, leading); }
  HRESULT GetJustification(LabelJustification* out) override { return Deliver(out, m_values.m_justification); }
  HRESULT SetJustification(LabelJustification justification) override {
    return Deliver(&m_values.m_justification, justification);
  }
  HRESULT IsVerticalText(VARIANT_BOOL* out) override { return Deliver(out, m_values.m_verticalText); }
  HRESULT SetVerticalText(VARIANT_BOOL vertical) override { return Deliver(&m_values.m_verticalText, vertical); }

  HRESULT GetGeometry(HostGeometry** out) override { return Share(out, m_values.m_geometry); }
  HRESULT SetGeometry(HostGeometry* geometry) override { return KeepCopy(m_values.m_geometry, geometry); }
  HRESULT GetAnchorPoint(HostPoint** out) override { return Share(out, m_values.m_anchorPoint); }
  HRESULT SetAnchorPoint(HostPoint* point) override { return KeepCopy(m_values.m_anchorPoint, point); }
  HRESULT GetBoundingPolygon(HostPolygon** out) override { return Share(out, m_values.m_boundingPolygon); }
  HRESULT SetBoundingPolygon(HostPolygon* polygon) override { return KeepCopy(m_values.m_boundingPolygon, polygon); }

 private:
  /// No factory makes this class, so only its identity shows this.
  static constexpr GUID c_clsid = MakeGuid("4BD16A38-E7F2-4095-8C5B-A93E20D7F641");

  // `member` is passed by value and so holds a reference of its own; Detach hands that one to the
  // caller, who has to release it. With a null `out`, the parameter's destructor gives it back. A
  // result without the object yields null and S_OK.
  template <typename Interface>
  static HRESULT Share(Interface** out, ComPtr<Interface> member) {
    return out ? Deliver(out, member.Detach()) : E_POINTER;
  }

  // The member changes only once CopyOf has returned an object; a null copy gives E_FAIL, with the
  // old object still in place. A null argument is refused, so these setters cannot clear a member.
  template <typename Interface>
  static HRESULT KeepCopy(ComPtr<Interface>& member, Interface* object) {
    if (!object) return E_POINTER;
    return Guarded([&] {
      const auto copy = CopyOf<Interface>(object);
      return copy ? Deliver(&member, copy) : E_FAIL;
    });
  }

  PlacedLabelValues m_values;
};

}  // namespace pondra
