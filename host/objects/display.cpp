/*
 * Implements what the module sees of the screen: a display, its map transformation and a progress
 * indicator. Nothing is painted; Display::Draw stores marks that the application reads after the
 * run. The progress object passes the module's questions and positions on to the application's
 * handlers, which is how a stop request reaches a running placement.
 */
#include "objects/display.h"

#include <algorithm>
#include <numeric>

#include "objects/geometry.h"

namespace pondra::host {
namespace {

// Works on its own copy of the view, so the setters change what the module reads back but not the
// scene.
class Transformation : public HostObject<IHostTransformation, HostTransformationDetails> {
 public:
  explicit Transformation(const View& view) : m_view(view) {}

  HRESULT GetMapUnits(orvoUnits* out) override { return Give(out, orvoUnits::Metres); }
  HRESULT GetMapScale(double* out) override { return Give(out, m_view.scale); }
  HRESULT GetReferenceScale(double* out) override { return Give(out, m_view.referenceScale); }
  HRESULT SetReferenceScale(double scale) override { return Take(m_view.referenceScale, scale); }
  HRESULT GetRotation(double* out) override { return Give(out, m_view.rotation); }
  HRESULT SetRotation(double degrees) override { return Take(m_view.rotation, degrees); }
  HRESULT PointsToMapUnits(double points, double* out) override { return Give(out, points * OnePoint()); }
  HRESULT MapUnitsToPoints(double mapUnits, double* out) override { return Give(out, mapUnits / OnePoint()); }

  // For an extent from 0, 0 to 5000, 5000 this is a new point at 2500, 2500.
  HRESULT GetRotationCentre(HostPoint** out) override {
    const auto [xmin, ymin, xmax, ymax] = m_view.extent;
    const ZtPoint centre{std::midpoint(xmin, xmax), std::midpoint(ymin, ymax)};
    return Give(out, MakeGeometry({HostGeometryType::Point, {{centre}}, {}}));
  }

 private:
  // The size of one point in map units. A reference scale fixes it whatever the map scale is; zero
  // means that there is none, and the map scale is used.
  double OnePoint() const {
    return MetresPerPoint(m_view.referenceScale != 0.0 ? m_view.referenceScale : m_view.scale);
  }

  View m_view;
};

class Progress : public HostObject<HostProgress, HostProgressor> {
 public:
  explicit Progress(ProgressHandlers handlers) : m_handlers(std::move(handlers)) {}

  HRESULT GetIndicator(IUnknown** out) override { return Give(out, ComPtr(this)); }

  // The answer goes out twice, as the flag and as the result. S_FALSE is still a success code, so
  // a caller that tests just for failure has to read the flag. Without a handler the run goes on.
  HRESULT ShouldContinue(VARIANT_BOOL* goOn) override {
    const bool stop = m_handlers.wantsStop && m_handlers.wantsStop();
    Give(goOn, !stop);
    return stop ? S_FALSE : S_OK;
  }

  HRESULT SetMinimum(int32_t position) override { return Take(m_minimum, position); }
  HRESULT SetMaximum(int32_t position) override { return Take(m_maximum, position); }
  HRESULT SetStep(int32_t) override { return S_OK; }

  HRESULT SetPosition(int32_t position) override {
    // The test keeps an empty range, which is also the initial state, from dividing by zero. In a
    // range from 0 to 40, position 10 shows 25, and position 50 gives 125, which is clamped to
    // 100.
    if (m_handlers.show && m_maximum > m_minimum)
      m_handlers.show(std::clamp(100 * (position - m_minimum) / (m_maximum - m_minimum), 0, 100));
    return S_OK;
  }

 private:
  ProgressHandlers m_handlers;
  int32_t m_minimum = 0;
  int32_t m_maximum = 0;
};

}  // namespace

// The device context is held for the display's whole life and released by the destructor.
Display::Display(const View& view) : m_transformation(Make<Transformation>(view)), m_context(GetDC()) {}

Display::~Display() { ReleaseDC(m_context); }

// Needs a symbol set beforehand. Each non-empty path becomes a mark of its own, with the pen the
// symbol has at this moment, so a line of three parts gives three marks and later symbols leave
// them alone.
HRESULT Display::Draw(DebugMark::Kind kind, HostGeometry* geometry, BSTR text) {
  if (!m_symbol) return E_FAIL;
  for (Points& points : PathsOf(geometry)) {
    if (!points.empty()) m_marks.push_back({kind, m_symbol->GetPen(), std::move(points), std::u16string(TextOf(text))});
  }
  return S_OK;
}

ComPtr<HostProgress> MakeProgress(ProgressHandlers handlers) { return Make<Progress>(std::move(handlers)); }

}  // namespace pondra::host
