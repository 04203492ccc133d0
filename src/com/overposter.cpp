/*
 * Drives labelling for a host: `OverposterInit` builds an engine from the map, display and
 * options, the host then adds classes, features and barriers, `PlaceLabelsCom` runs the placement,
 * and the enumerators hand out the results. All of it works on one `OverposterState`, into whose
 * text records and font metrics the engine points. Calls that need the engine fail until
 * `OverposterInit` has succeeded, and again while a placement is running. A further
 * `OverposterInit` discards the earlier engine with its results.
 */
#include "com/overposter.h"

#include <algorithm>
#include <cmath>

#include "com/callbacks/graticule_calculator.h"
#include "com/callbacks/progress_monitor.h"
#include "com/debug/debug_display.h"
#include "com/host_calls.h"
#include "com/input/dictionaries.h"
#include "com/input/host_features.h"
#include "com/input/label_class.h"
#include "com/results/label_enumerator.h"
#include "geometry/angle.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

constexpr int32_t c_overposterValue = 2;

// The engine's values for the host's options.
constexpr int32_t c_borderFree = 0;
constexpr int32_t c_borderForbidden = 1002;
constexpr int32_t c_qualityFast = 1;
constexpr int32_t c_qualityBest = 3;
constexpr int32_t c_labellingUnambiguous = 0;
constexpr int32_t c_labellingMinimise = 1;

constexpr double c_defaultSymbolSize = 1.0;

/// Drops the engine with all that belonged to its map. The host's classes keep their indices.
void DropEngine(OverposterState& state) {
  // The engine must go before the records and metrics it points into, so keep this order.
  state.m_engine.reset();
  // These pointers belong to the engine just destroyed. They are nulled rather than removed, so
  // that both class lists keep the same length and an index still means the same class.
  std::ranges::fill(state.m_engineLabelClasses, nullptr);
  state.m_labelTextRecords.clear();
  state.m_fontMetricsCache.clear();
}

/// Millimetres on the page for one map unit; 0 when there is no reference scale or the units are unknown.
double PageScale(IHostTransformation* transformation) {
  const double referenceScale = Ask(transformation, &IHostTransformation::GetReferenceScale);
  const orvoUnits units = Ask(transformation, &IHostTransformation::GetMapUnits);
  // Map units that one millimetre of page covers. With metres and a reference scale of 10000 this
  // is 0.001 * 10000 = 10, so the result is 0.1 mm for each map unit. A scale of 0 makes the
  // product 0, which the test below turns into 0 instead of a division by zero.
  const double mapUnitsPerMillimetre = ConvertUnits(1.0, orvoUnits::Millimetres, units) * referenceScale;
  return std::isfinite(mapUnitsPerMillimetre) && mapUnitsPerMillimetre > 0.0 ? 1.0 / mapUnitsPerMillimetre : 0.0;
}

void ReadMap(OverposterState& state) {
  state.m_engine->SetMapScale(PageScale(state.m_displayTransformation.Get()));
  const ZtEnvelope bounds = Ask(state.m_mapExtent, &HostEnvelope::GetBounds);
  state.m_engine->SetMapBounds(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax);
}

void ReadRotation(OverposterState& state) {
  const double degrees = Ask(state.m_displayTransformation, &IHostTransformation::GetRotation);
  // `m_rotated` is set for each map, but the early return leaves a transformation from an earlier
  // map in place. Code that needs the rotation must therefore go by `m_rotated` and not by whether
  // the pointer is set.
  state.m_rotated = degrees != 0.0;
  if (!state.m_rotated) return;

  ZtPoint centre;
  const auto details = Query<HostTransformationDetails>(state.m_displayTransformation);
  if (const auto point = AskObject(details, &HostTransformationDetails::GetRotationCentre))
    point->GetCoordinates(&centre.x, &centre.y);

  // A transformation only gathers steps, so each map needs a new one.
  state.m_rotationTransform = CreateObject<HostPlaneTransformation>(c_clsidHostPlaneTransformation);
  if (!state.m_rotationTransform) return;
  // Rotation is about the origin, so the centre is moved there first and back afterwards. The
  // three steps must stay in this order, or the map would turn about another point.
  state.m_rotationTransform->Move(-centre.x, -centre.y);
  state.m_rotationTransform->Rotate(degrees * c_radiansPerDegree);
  state.m_rotationTransform->Move(centre.x, centre.y);
}

void ReadRunOptions(OverposterState& state) {
  PondraEngine::LabelEngine& engine = *state.m_engine;
  const ComPtr<HostRunOptions>& options = state.m_placementOptions;
  const bool fewestLabels = Ask(options, &HostRunOptions::GetJunctionRule) == HostJunctionRule::FewestLabels;

  engine.SetOverlapBorder(IsSet(options, &HostRunOptions::MayCrossMapBorder) ? c_borderFree : c_borderForbidden);
  // Only `Best` selects the best quality; any other answer from the options runs fast.
  engine.SetQuality(Ask(options, &HostRunOptions::GetQuality) == HostQuality::Best ? c_qualityBest : c_qualityFast);
  engine.SetConnection(IsTrue(options, &HostRunOptions::JoinsLines));
  engine.SetLabellingMode(fewestLabels ? c_labellingMinimise : c_labellingUnambiguous);
  engine.SetInvertedLabelTolerance(
      Ask(Query<HostRunOptionsExtension>(options), &HostRunOptionsExtension::GetInvertedLabelTolerance));
  engine.SetMirrored(state.language.rightToLeft);
  if (const auto dictionaries = AskObject(options, &HostRunOptions::GetDictionaries))
    LoadHostAbbreviationDictionaries(engine, *dictionaries);
  engine.SetUserFlag(IsTrue(options, &HostRunOptions::LabelsLargestPieceOnly));
}

void SetUpDefaultSymbols(OverposterState& state) {
  if (state.m_defaultMarkerSymbol) {
    state.m_defaultMarkerSymbol->SetSize(c_defaultSymbolSize);
    state.m_defaultMarkerSymbol->SetStyle(HostMarkerStyle::Circle);
  }
  if (state.m_defaultLineSymbol) {
    // The line gets its width and style before it is handed to the fill, so the outline has them
    // whether the fill keeps the object or a copy.
    state.m_defaultLineSymbol->SetWidth(c_defaultSymbolSize);
    state.m_defaultLineSymbol->SetStyle(HostLineStyle::Solid);
    if (state.m_defaultFillSymbol) state.m_defaultFillSymbol->SetOutline(state.m_defaultLineSymbol.Get());
  }
}

// Expects the extent, display, transformation and options to be in the state already. The engine
// is created first because the readers below dereference it.
void StartEngine(OverposterState& state, HostProgress* progress) {
  state.m_engine = NewEng();
  ReadMap(state);
  ReadRotation(state);
  ReadRunOptions(state);
  SetUpDefaultSymbols(state);

  PondraEngine::LabelEngine& engine = *state.m_engine;
  engine.SetDebugDrawDisplay(
      std::make_unique<PondraDebugDrawDisplay>(state.m_display.Get(), state.KeepsDisplayRotation()));
  // The calculator is given the whole state, not a copy of some values, so the state must stay
  // where it is while the engine lives.
  engine.SetGraticuleCalculator(std::make_unique<PondraGraticuleCalculator>(state));
  engine.SetProgressMonitor(std::make_unique<PondraProgressMonitor>(progress));
  engine.SetUserValue(static_cast<int32_t>(state.language.language));
  state.m_complexScript = state.language.HasComplexScript();
}

}  // namespace

bool OverposterState::KeepsDisplayRotation() const {
  return IsSet(Query<HostRunOptionsExtension>(m_placementOptions), &HostRunOptionsExtension::KeepsDisplayRotation);
}

// Checks both conditions before the body runs, so a body may dereference `m_engine` freely. A call
// made from a progress callback during placement gets `E_FAIL` and changes nothing.
template <typename Body>
HRESULT PondraOverposter::WithEngine(Body body) {
  return m_state.m_engine && !m_placing ? Guarded(body) : E_FAIL;
}

HRESULT PondraOverposter::OverposterInit(HostEnvelope* mapExtent, HostDisplay* display, IUnknown* spatialReference,
                                         HostRunOptions* options, HostProgress* progress) {
  if (!mapExtent || !display) return E_POINTER;
  // Going on would destroy the engine while its own `PlaceLabels` is still on the stack.
  if (m_placing) return E_FAIL;

  const HRESULT result = Guarded([&] {
    DropEngine(m_state);
    m_state.m_mapExtent = mapExtent;
    m_state.m_display = display;
    m_state.m_spatialReference = spatialReference;
    m_state.m_displayTransformation = AskObject(display, &HostDisplay::GetTransformation);
    // Without new options the earlier ones stay in force, at first the default object that the
    // state creates for itself.
    if (options) m_state.m_placementOptions = options;
    if (!m_state.m_displayTransformation || !m_state.m_placementOptions) return E_FAIL;

    StartEngine(m_state, progress);
    return S_OK;
  });
  // A failure halfway leaves no partly configured engine, so later calls see a null engine and
  // fail.
  if (Failed(result)) DropEngine(m_state);
  return result;
}

HRESULT PondraOverposter::GetOverposterValue(int32_t, int32_t* value) { return Deliver(value, c_overposterValue); }

// Counts the host's classes, including those that the engine could not convert. It needs no
// engine.
HRESULT PondraOverposter::GetLabelClassCount(int32_t* count) {
  return Deliver(count, static_cast<int32_t>(m_state.m_hostLabelClasses.size()));
}

HRESULT PondraOverposter::AddLabelClass(HostLabelClass* labelClass, int32_t* index) {
  if (!labelClass || !index) return E_POINTER;
  return WithEngine([&] {
    // The new index is the count before the class is added: with two classes present it is 2, and
    // both lists grow to three entries.
    GetLabelClassCount(index);
    m_state.m_engineLabelClasses.resize(*index + 1);
    m_state.m_hostLabelClasses.emplace_back(labelClass);
    m_state.m_engineLabelClasses.back() = ConvertLabelClass(m_state, labelClass);
    // A class that cannot be converted still keeps its entry, with a null engine class, so the
    // classes after it get the right indices. The caller receives `E_FAIL` although `index` has
    // been set.
    return m_state.m_engineLabelClasses.back() ? S_OK : E_FAIL;
  });
}

// Works without an engine. The next class added gets index 0 again.
HRESULT PondraOverposter::ClearLabelClasses() {
  m_state.m_hostLabelClasses.clear();
  m_state.m_engineLabelClasses.clear();
  return S_OK;
}

// Unlike the methods that use `WithEngine`, this one answers `E_POINTER` when there is no engine,
// and it reports any exception as `E_OUTOFMEMORY`.
HRESULT PondraOverposter::AddFeature(int32_t classIndex, HostGeometry* geometry, HostSymbolDrawing* symbol,
                                     int32_t featureId, BSTR text, double angle, int32_t symbolId) {
  if (!m_state.m_engine || !geometry) return E_POINTER;
  if (m_placing) return E_FAIL;
  try {
    return AddHostFeature(m_state, {classIndex, geometry, symbol, featureId, TextOf(text), angle, symbolId}) ? S_OK
                                                                                                             : E_FAIL;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT PondraOverposter::AddBarriers(BarrierLevel level, HostGeometryCollection* barriers) {
  if (!barriers) return E_POINTER;
  return WithEngine([&] {
    AddHostBarriers(m_state, level, barriers);
    return S_OK;
  });
}

HRESULT PondraOverposter::PlaceLabelsCom() {
  return WithEngine([&] {
    // Remembers the false value before the flag is raised and puts it back on every way out, also
    // when `PlaceLabels` throws. Otherwise one failed run would lock the overposter for good.
    const ScopedRestore restore(m_placing);
    m_placing = true;
    m_state.m_engine->PlaceLabels();
    return S_OK;
  });
}

HRESULT PondraOverposter::GetPlacedLabelCount(int32_t* count) {
  // A null `count` is reported before the state of the engine is looked at, so it gives
  // `E_POINTER` even without an engine.
  return count ? WithEngine([&] { return Deliver(count, m_state.m_engine->GetPlacedLabelCount()); }) : E_POINTER;
}

HRESULT PondraOverposter::GetUnplacedLabelCount(int32_t* count) {
  return count ? WithEngine([&] { return Deliver(count, m_state.m_engine->GetUnplacedLabelCount()); }) : E_POINTER;
}

HRESULT PondraOverposter::EnumPlacedLabels(IEnumPondraPlacedLabel** labels) {
  if (!labels) return E_POINTER;
  *labels = nullptr;
  // `Detach` passes the enumerator's reference to the caller, who must release it.
  return WithEngine([&] { return Deliver(labels, EnumPondraPlacedLabel::Make(*this, ResultList::Placed).Detach()); });
}

HRESULT PondraOverposter::EnumUnplacedLabels(IEnumPondraPlacedLabel** labels) {
  if (!labels) return E_POINTER;
  *labels = nullptr;
  return WithEngine([&] { return Deliver(labels, EnumPondraPlacedLabel::Make(*this, ResultList::Unplaced).Detach()); });
}

}  // namespace pondra
