/*
 * Fills the module's class table with the application's own objects: constructing a HostClasses
 * registers one factory for each entry of a fixed list, and destroying it revokes the same class
 * ids. An entry pairs a class id with a plain function that builds an object in its empty or
 * default state. The factory calls that function for every request, so no two requests share an
 * object.
 */
#include "objects/host_classes.h"

#include "objects/geometry.h"
#include "objects/host_object.h"
#include "objects/run_options.h"
#include "objects/symbols.h"
#include "objects/text_symbol.h"
#include "pondra/classes.h"

namespace pondra::host {
namespace {

using Maker = ComPtr<IUnknown> (*)();

class Factory : public HostObject<IClassFactory> {
 public:
  explicit Factory(Maker make) : m_make(make) {}

  // The new object is held by a temporary that lets go at the end of the statement. The caller's
  // reference is the one that QueryInterface adds; if the interface is not offered, the object is
  // destroyed and the result stays null.
  HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) override {
    *object = nullptr;
    return outer ? CLASS_E_NOAGGREGATION : m_make()->QueryInterface(iid, object);
  }

  HRESULT LockServer(bool) override { return S_OK; }

 private:
  Maker m_make;
};

template <HostGeometryType type>
ComPtr<IUnknown> MakeEmptyGeometry() {
  return MakeGeometry({type, {}, {}});
}

template <HostFeatureType kind>
ComPtr<IUnknown> MakeDefaultSymbol() {
  return MakeSymbol(kind, {});
}

// The lambdas capture nothing, so they convert to a Maker, and they bring functions with other
// arguments or return types to that one signature.
constexpr std::pair<GUID, Maker> c_classes[] = {
    {c_clsidHostPoint, MakeEmptyGeometry<HostGeometryType::Point>},
    {c_clsidHostLine, MakeEmptyGeometry<HostGeometryType::Polyline>},
    {c_clsidHostPolygon, MakeEmptyGeometry<HostGeometryType::Polygon>},
    {c_clsidHostMarkerSymbol, MakeDefaultSymbol<HostFeatureType::Point>},
    {c_clsidHostLineSymbol, MakeDefaultSymbol<HostFeatureType::Line>},
    {c_clsidHostFillSymbol, MakeDefaultSymbol<HostFeatureType::Area>},
    {c_clsidHostLinePart, []() -> ComPtr<IUnknown> { return MakeLinePart(); }},
    {c_clsidHostPlaneTransformation, []() -> ComPtr<IUnknown> { return MakePlaneTransformation(); }},
    {c_clsidHostColor, []() -> ComPtr<IUnknown> { return MakeColor(c_black); }},
    {c_clsidHostTextSymbol, []() -> ComPtr<IUnknown> { return MakeTextSymbol({}); }},
    {c_clsidHostRunOptions, []() -> ComPtr<IUnknown> { return MakeRunOptions({}); }},
};

}  // namespace

HostClasses::HostClasses() {
  for (const auto& [clsid, make] : c_classes) RegisterClassFactory(clsid, Make<Factory>(make).Get());
}

HostClasses::~HostClasses() {
  for (const auto& [clsid, make] : c_classes) RevokeClassFactory(clsid);
}

}  // namespace pondra::host
