#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/eng.h"
#include "engine/run/run_state.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "model/style/font.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"
#include "support/map_result.h"

// Builds a small map through the engine's interface, as a host does:
//
//     TestMap map;
//     map.pointClass()->SetPlacementCode(PointPlacementCode::Right);
//     map.AddPoint({50, 50}, u"Oslo");
//     map.AddBarrier({50, 60, 100, 100});
//     EXPECT_THAT(map.Place().Label(u"Oslo"), IsClearOf(Envelope{50, 60, 100, 100}));
//
// Nothing reaches the engine before the next run, so classes, symbols and labels can be changed in any order until
// then.

namespace pondra {

/// The fixed-pitch font of every test class. Each character, the space too, has these measures; there is no kerning and
/// no character spacing. So "Oslo" is 24 wide and 10 high, and its baseline lies 2 above the bottom of its boxes.
namespace test_font {
inline constexpr double c_size = 10.0;
inline constexpr double c_width = 6.0;   ///< Also the width unit and the word spacing.
inline constexpr double c_ascent = 8.0;  ///< Also the text height.
inline constexpr double c_descent = -2.0;
inline constexpr double c_lineHeight = 12.0;
}  // namespace test_font

/// A label class of a test map.
class TestClass {
 public:
  TestClass(Eng& eng, int32_t key, PondraEngine::LabelPlacementProperties* properties);
  virtual ~TestClass() = default;

  LabelPlacementProperties& properties() const { return m_properties; }

  /// The class's own font. `font().Scale(2)` doubles all its measures.
  Font& font() const { return m_font; }

  /// Lets the labels be stacked at their spaces. More separators can be added to the result.
  PondraEngine::StackingProperties& Stack(const PondraEngine::StackingRules& rules = {});

  void SetBox(const PondraEngine::BoxDescription& box);

  /// The engine's class. The first call fixes its fallbacks and strategies from the properties as they are.
  PondraEngine::LabelClass* Complete();

  PondraEngine::StrategyPriorities strategyPriorities{1, 2, 3, 4, 5};

 private:
  Eng& m_eng;
  PondraEngine::LabelClass& m_class;
  LabelPlacementProperties& m_properties;
  Font& m_font;
};

/// A class of one kind, whose placement properties are reached with `->`.
template <class Properties>
class TestClassOf : public TestClass {
 public:
  using TestClass::TestClass;
  Properties* operator->() const { return static_cast<Properties*>(&properties()); }
};

using PointClass = TestClassOf<PointLabelPlacementProperties>;
using LineClass = TestClassOf<LineLabelPlacementProperties>;
using AreaClass = TestClassOf<AreaLabelPlacementProperties>;

/// A feature of a test map. Its labels have its number, from 1 in the order of adding, as their id.
class TestFeature {
 public:
  TestFeature(Eng& eng, int32_t id, PondraEngine::Feature& feature, std::function<void()> addToEngine);

  /// Replaces the symbol by one from the engine's factories.
  TestFeature& SetSymbol(PondraEngine::SymbolProperties* symbol);

  /// The weight of a point's or a line's symbol, or of an area's outline; and that of an area's inside.
  TestFeature& SetWeight(int32_t weight);
  TestFeature& SetInteriorWeight(int32_t weight);

  /// A further label; none for an empty text.
  TestFeature& AddLabel(std::u16string_view text, TestClass& labelClass);

  /// A label as the host made it, for setting its angle, flags or metrics. The engine may work on copies of it.
  RawLabel& label(int index = 0) const { return *m_labels.at(index).label; }

  /// Hands the feature with its labels to the engine, unless that has been done.
  void Submit();

 private:
  struct ClassedLabel {
    RawLabel* label;
    TestClass* labelClass;
  };

  Eng& m_eng;
  int32_t m_id;
  PondraEngine::Feature& m_feature;
  PondraEngine::SymbolProperties* m_symbol = nullptr;
  std::vector<ClassedLabel> m_labels;
  std::function<void()> m_addToEngine;
};

/// One raster cell is one map unit, the whole of the bounds is labelled, and the machine's memory is a fixed figure.
/// With bounds that start at (0, 0) a run therefore works in the very coordinates that the test gives.
class TestMap {
 public:
  using Points = std::vector<Point2D>;

  static constexpr Envelope c_defaultBounds{0.0, 0.0, 500.0, 500.0};
  static constexpr double c_pointSize = 4.0;  ///< The diameter of a point's round symbol.
  static constexpr double c_lineWidth = 2.0;
  static constexpr int32_t c_barrierWeight = 1000;

  explicit TestMap(const Envelope& bounds = c_defaultBounds);
  ~TestMap();

  /// For the options, callbacks and factories. Mirror a map before any of its classes is made.
  Eng& eng() { return m_eng; }

  /// The best quality, 3, at first. Keeps one cell to the map unit.
  void SetQuality(int32_t level);

  /// Loads an abbreviation dictionary and returns its index, for `SetDictionaryIndex`.
  struct Abbreviation {
    std::u16string_view keyword;
    std::u16string_view abbreviation;
    PondraEngine::DictionaryRecordType type;
  };
  int32_t AddDictionary(std::u16string_view name, const std::vector<Abbreviation>& records);

  /// New classes with the engine's default properties. A street class has curved labels on the line.
  PointClass& NewPointClass();
  LineClass& NewLineClass();
  LineClass& NewStreetClass();
  AreaClass& NewAreaClass();

  /// The classes of the labels that are added without one.
  PointClass& pointClass();
  LineClass& lineClass();
  LineClass& streetClass();
  AreaClass& areaClass();

  /// A feature with one label, or with none for an empty text. Symbols have the engine's default weights; an area has
  /// no outline and a free inside.
  TestFeature& AddPoint(Point2D point, std::u16string_view text = {});
  TestFeature& AddPoint(Point2D point, std::u16string_view text, TestClass& labelClass);
  TestFeature& AddLine(const Points& line, std::u16string_view text = {});
  TestFeature& AddLine(const Points& line, std::u16string_view text, TestClass& labelClass);
  TestFeature& AddStreet(const Points& line, std::u16string_view text) { return AddLine(line, text, streetClass()); }
  TestFeature& AddArea(const Points& ring, std::u16string_view text = {}, const std::vector<Points>& holes = {});
  TestFeature& AddArea(const Points& ring, std::u16string_view text, TestClass& labelClass,
                       const std::vector<Points>& holes = {});

  /// An area that no label may cover.
  TestFeature& AddBarrier(const Envelope& box);

  /// Hands the engine the features that it has not got yet. Both kinds of run start with this.
  void Submit();

  /// A whole run. It can be repeated.
  MapResult Place();

  /// Runs through process `last`, or only loads for None, and leaves the engine as the next process finds it: in raster
  /// units, and with that process as the current one. For testing the routines of a stage; no run can follow.
  Eng& RunThrough(ProcessNumber last);

  /// After `RunThrough`, the number of the first label that was given this text. Throws when there is none.
  int LabelNumber(std::u16string_view text) const;

 private:
  template <class Class>
  Class& NewClass(PondraEngine::LabelPlacementProperties* properties);
  TestFeature& NewFeature(PondraEngine::Feature& feature, std::function<void()> addToEngine);

  Eng m_eng;
  std::vector<std::unique_ptr<TestClass>> m_classes;
  std::deque<TestFeature> m_features;
  PointClass* m_pointClass = nullptr;
  LineClass* m_lineClass = nullptr;
  LineClass* m_streetClass = nullptr;
  AreaClass* m_areaClass = nullptr;
};

/// The corners of a box, as the ring of an area.
TestMap::Points RingOf(const Envelope& box);

}  // namespace pondra
