/*
 * Turns short test calls into engine objects and runs the engine on them. Classes, features and
 * labels are created in the engine at once, but each feature keeps a callback that adds it later.
 * Submit completes the label classes, links the labels to their features and then fires the
 * callbacks. Place and RunThrough both submit first; Place reads the results back, while
 * RunThrough stops after a chosen process for tests of a single stage.
 */
#include "support/test_map.h"

#include <stdexcept>
#include <utility>

#include "engine/run/quality_settings.h"
#include "engine/store/label_store.h"
#include "model/features/area/area_feature_impl.h"
#include "pondra/memory_status.h"
#include "pondra/utf.h"
#include "run/pipeline.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr uint64_t c_machineMemory = uint64_t{4} << 30;
constexpr int32_t c_bestQuality = 3;

// Answers for each character with the same measures, as ratios: width 0.6, ascent 0.8 and descent
// -0.2 of the font size.
class FixedPitch final : public PondraEngine::FontMetricsHelper {
 public:
  void Initialise(PondraEngine::FontMetrics& metrics) override {
    metrics.SetHeightRatio(test_font::c_ascent / test_font::c_size);
    // Word spacing is given relative to the ascent, not the size: 6 / 8 = 0.75. Leading is what
    // the line height adds to the size: 12 / 10 - 1 = 0.2.
    metrics.SetWordSpacingRatio(test_font::c_width / test_font::c_ascent);
    metrics.SetLeadingRatio(test_font::c_lineHeight / test_font::c_size - 1.0);
    metrics.SetLineSpacingFactor(1.0);
    for (char16_t code = 0; code <= u'\xFF'; ++code) metrics.AddCharacterMetrics(code, GetCharacterMetrics(code));
  }

  CharacterMetrics GetCharacterMetrics(char16_t) override {
    using namespace test_font;
    return {c_width / c_size, c_ascent / c_size, c_descent / c_size};
  }

  double GetKerning(char16_t, char16_t) override { return 0.0; }
  bool UsesKerning() const override { return false; }
};

Font& NewFixedPitchFont(Eng& eng) {
  // Static, since the metrics are given its address and it must outlive them. It has no state, so
  // all fonts can share it.
  static FixedPitch source;
  PondraEngine::FontMetrics* const metrics = eng.CreateFontMetrics();
  metrics->SetMetricsSource(&source);
  return dynamic_cast<Font&>(
      *eng.CreateFont({.size = test_font::c_size, .metrics = metrics, .lineHeight = test_font::c_lineHeight}));
}

}  // namespace

// Each class gets a new font, so scaling one class's font leaves the others alone.
TestClass::TestClass(Eng& eng, int32_t key, PondraEngine::LabelPlacementProperties* properties)
    : m_eng(eng),
      m_class(*eng.CreateLabelClass(key)),
      m_properties(dynamic_cast<LabelPlacementProperties&>(*properties)),
      m_font(NewFixedPitchFont(eng)) {
  m_class.SetFont(&m_font);
}

// Each call makes a new stacking object that replaces the former one, so separators added to an
// earlier result no longer count.
PondraEngine::StackingProperties& TestClass::Stack(const PondraEngine::StackingRules& rules) {
  PondraEngine::StackingProperties* const stacking = m_eng.CreateStackingPropertiesWith(rules);
  stacking->AddSeparator(u' ', {.visible = false});
  m_properties.SetStackingProperties(stacking);
  return *stacking;
}

void TestClass::SetBox(const PondraEngine::BoxDescription& box) {
  m_class.SetBoxProperties(m_eng.CreateBoxProperties(box));
}

PondraEngine::LabelClass* TestClass::Complete() {
  // Missing placement properties mark a class that is not yet completed. On later calls the block
  // is skipped, so a change to `strategyPriorities` after the first submission is not passed on.
  if (!m_class.GetPlacementProperties()) {
    m_properties.SetStrategyPriorities(strategyPriorities);
    m_class.SetProperties(&m_properties);
  }
  return &m_class;
}

TestFeature::TestFeature(Eng& eng, int32_t id, PondraEngine::Feature& feature, std::function<void()> addToEngine)
    : m_eng(eng), m_id(id), m_feature(feature), m_addToEngine(std::move(addToEngine)) {}

TestFeature& TestFeature::SetSymbol(PondraEngine::SymbolProperties* symbol) {
  // Keeps the symbol that the feature returns, not the argument, so that later weight changes
  // reach the one in use. It is null until this call, so a symbol must be set before a weight.
  m_symbol = m_feature.SetSymbol(symbol);
  return *this;
}

TestFeature& TestFeature::SetWeight(int32_t weight) {
  m_symbol->SetWeight(weight);
  return *this;
}

TestFeature& TestFeature::SetInteriorWeight(int32_t weight) {
  // For areas only: the cast throws std::bad_cast for a symbol of another kind.
  dynamic_cast<PondraEngine::AreaSymbol&>(*m_symbol).SetInteriorWeight(weight);
  return *this;
}

TestFeature& TestFeature::AddLabel(std::u16string_view text, TestClass& labelClass) {
  if (!text.empty()) m_labels.push_back({&dynamic_cast<RawLabel&>(*m_eng.CreateRawLabel(text, m_id)), &labelClass});
  return *this;
}

// The labels are linked before the feature is added to the engine. Labels added to the feature
// after this has run are not handed on.
void TestFeature::Submit() {
  if (!m_addToEngine) return;
  for (const auto& [label, labelClass] : m_labels) {
    label->SetLabelClass(labelClass->Complete());
    label->SetFeature(&m_feature);
    m_feature.AddLabel(label);
  }
  // Empties the callback before calling it, so the feature is added at most once, even if the call
  // throws.
  std::exchange(m_addToEngine, nullptr)();
}

TestMap::TestMap(const Envelope& bounds) {
  OverrideMemoryStatus(MemoryStatusRecord{c_machineMemory, c_machineMemory});
  m_eng.SetMapBounds(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax);
  m_eng.SetLimitExtentToData(false);
  // Asks for one cell per square map unit: 500 by 500 units give 250000 cells.
  m_eng.SetMinRasterSize(RoundHalfAway(EnvelopeArea(bounds)));
  SetQuality(c_bestQuality);
  m_eng.BeginFeatures();
}

TestMap::~TestMap() { OverrideMemoryStatus(std::nullopt); }

void TestMap::SetQuality(int32_t level) {
  // The quality comes first, because the scale is derived from the resolution it sets. A
  // resolution of 0.5 would give a scale of 2.
  m_eng.SetQuality(level);
  m_eng.SetMapScale(1.0 / m_eng.quality().m_rasterResolution);
}

int32_t TestMap::AddDictionary(std::u16string_view name, const std::vector<Abbreviation>& records) {
  PondraEngine::DicRecLib* const library = m_eng.CreateDicRecLib();
  for (const Abbreviation& record : records) library->AddRecord(record.keyword, record.abbreviation, record.type);
  m_eng.AddAbbreviationDictionary(name, library);
  return m_eng.FindDictionary(name);
}

template <class Class>
Class& TestMap::NewClass(PondraEngine::LabelPlacementProperties* properties) {
  // Keys count up from 0 in the order of creation. The classes are held by pointer, so references
  // to them stay valid as the vector grows.
  const auto key = static_cast<int32_t>(m_classes.size());
  return static_cast<Class&>(*m_classes.emplace_back(std::make_unique<Class>(m_eng, key, properties)));
}

PointClass& TestMap::NewPointClass() { return NewClass<PointClass>(m_eng.CreatePointLabelPlacementProperties()); }
LineClass& TestMap::NewLineClass() { return NewClass<LineClass>(m_eng.CreateLineLabelPlacementProperties()); }
AreaClass& TestMap::NewAreaClass() { return NewClass<AreaClass>(m_eng.CreateAreaLabelPlacementProperties()); }

LineClass& TestMap::NewStreetClass() {
  LineClass& streets = NewLineClass();
  streets->SetLineLabelType(LineLabelType::Street);
  streets->SetPlacementCode(LinePlacementCode::Curved);
  return streets;
}

// These four make their class on first use and return the same one afterwards. The order of first
// use therefore decides the keys.
PointClass& TestMap::pointClass() { return *(m_pointClass = m_pointClass ? m_pointClass : &NewPointClass()); }
LineClass& TestMap::lineClass() { return *(m_lineClass = m_lineClass ? m_lineClass : &NewLineClass()); }
LineClass& TestMap::streetClass() { return *(m_streetClass = m_streetClass ? m_streetClass : &NewStreetClass()); }
AreaClass& TestMap::areaClass() { return *(m_areaClass = m_areaClass ? m_areaClass : &NewAreaClass()); }

TestFeature& TestMap::NewFeature(PondraEngine::Feature& feature, std::function<void()> addToEngine) {
  // The first feature gets number 1. Adding to the end of a deque leaves references to its
  // elements valid, so a test can keep the returned feature while adding more.
  return m_features.emplace_back(m_eng, static_cast<int32_t>(m_features.size()) + 1, feature, std::move(addToEngine));
}

TestFeature& TestMap::AddPoint(Point2D point, std::u16string_view text) { return AddPoint(point, text, pointClass()); }

TestFeature& TestMap::AddPoint(Point2D point, std::u16string_view text, TestClass& labelClass) {
  PondraEngine::PointFeature* const feature = m_eng.CreatePointFeature(point.x, point.y);
  return NewFeature(*feature, [this, feature] { m_eng.AddPointFeature(feature); })
      .SetSymbol(m_eng.CreatePointSymbol(PondraEngine::PointShape::Circle, c_pointSize, c_pointSize, 0.0))
      .AddLabel(text, labelClass);
}

TestFeature& TestMap::AddLine(const Points& line, std::u16string_view text) { return AddLine(line, text, lineClass()); }

TestFeature& TestMap::AddLine(const Points& line, std::u16string_view text, TestClass& labelClass) {
  PondraEngine::LineFeature* const feature = m_eng.CreateLineFeature(line);
  return NewFeature(*feature, [this, feature] { m_eng.AddLineFeature(feature); })
      .SetSymbol(m_eng.CreateLineSymbol(c_lineWidth, PondraEngine::LineSymbolCode::Plain, 0.0, 0))
      .AddLabel(text, labelClass);
}

TestFeature& TestMap::AddArea(const Points& ring, std::u16string_view text, const std::vector<Points>& holes) {
  // Asks for the default area class even when the text is empty, so an unlabelled area also
  // creates that class if there is none.
  return AddArea(ring, text, areaClass(), holes);
}

TestFeature& TestMap::AddArea(const Points& ring, std::u16string_view text, TestClass& labelClass,
                              const std::vector<Points>& holes) {
  PondraEngine::AreaFeature* const feature = m_eng.CreateAreaFeature(nullptr);
  // The ring and its holes go straight into the feature's first part, before the callback adds the
  // feature to the engine.
  AreaPart& part = feature->AddRing(0);
  part.outerRing = Polyline(ring);
  for (const Points& hole : holes) part.holes.emplace_back(hole);
  return NewFeature(*feature, [this, feature] { m_eng.AddAreaFeature(feature, false); })
      .SetSymbol(m_eng.CreateAreaSymbol(0.0))
      .AddLabel(text, labelClass);
}

TestFeature& TestMap::AddBarrier(const Envelope& box) {
  // Both weights are raised: an area starts with a free inside, so the outline's weight alone
  // would leave the interior open to labels.
  return AddArea(RingOf(box)).SetWeight(c_barrierWeight).SetInteriorWeight(c_barrierWeight);
}

void TestMap::Submit() {
  for (TestFeature& feature : m_features) feature.Submit();
}

MapResult TestMap::Place() {
  Submit();
  m_eng.PlaceLabels();
  return ReadResults(m_eng);
}

Eng& TestMap::RunThrough(ProcessNumber last) {
  Submit();
  RunThroughProcess(m_eng, last);
  // Moves on to the next process, as the stage routines expect. EndPlacement is left as it is.
  if (last != ProcessNumber::EndPlacement) SetProcessNumber(m_eng, ProcessNumber{static_cast<int32_t>(last) + 1});
  return m_eng;
}

int TestMap::LabelNumber(std::u16string_view text) const {
  // Label numbers start at 1, and a number without a label object is skipped. The original text is
  // compared, since the placed text may be abbreviated.
  for (int ilab = 1; ilab <= LabelCount(m_eng); ++ilab) {
    const RawLabel* const label = FindLabelObject(m_eng, ilab);
    if (label && label->OriginalText() == text) return ilab;
  }
  throw std::out_of_range("the run has no label \"" + ToUtf8(text) + '"');
}

TestMap::Points RingOf(const Envelope& box) {
  // Five points for four corners, as the first is repeated to close the ring: {50, 60, 100, 100}
  // gives (50, 60), (50, 100), (100, 100), (100, 60), (50, 60).
  return {LowerLeft(box), UpperLeft(box), UpperRight(box), LowerRight(box), LowerLeft(box)};
}

}  // namespace pondra
