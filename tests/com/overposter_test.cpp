/*
 * Drives the overposter through its COM interface, from initialisation and label classes to
 * features, placing and the results, and checks the status codes on the way. The order of calls is
 * part of what is tested: Init comes first, then AddLabelClass, AddFeature, PlaceLabelsCom and the
 * counts or enumerators. The later tests take up the helpers around it: aggregation, symbol
 * conversion, progress, graticule lines, the debug display and the language flags.
 */
#include <cmath>
#include <cstdlib>

#include "com/callbacks/graticule_calculator.h"
#include "com/callbacks/progress_monitor.h"
#include "com/com_fixture.h"
#include "com/debug/debug_display.h"
#include "com/host_calls.h"
#include "com/input/feature_symbols.h"
#include "com/results/label_enumerator.h"
#include "com/results/placed_label_object.h"
#include "com/server/class_factory.h"
#include "geometry/path/polyline.h"
#include "model/style/symbol_properties.h"
#include "objects/geometry.h"
#include "objects/label_class.h"
#include "pondra/object_info.h"
#include "support/printers.h"

namespace pondra {
namespace {

using enum HostGeometryType;
using Overposter = ComTest;

ComPtr<HostGeometry> PointAt(double x, double y) { return host::MakeGeometry({Point, {{{x, y}}}, {}}); }

// Gives the feature the id 7, which the test of the enumerator reads back, and no symbol.
HRESULT Add(IPondraOverposter& overposter, int32_t classIndex, const ComPtr<HostGeometry>& geometry,
            std::u16string_view text) {
  return overposter.AddFeature(classIndex, geometry.Get(), nullptr, 7, BString(text).Get(), 0.0, 0);
}

// Adds the unplaced labels to the placed ones, so the result tells how many labels were made and
// does not depend on whether they found room.
int32_t CountLabels(IPondraOverposter& overposter) {
  EXPECT_EQ(overposter.PlaceLabelsCom(), S_OK);
  return Ask(&overposter, &IPondraOverposter::GetPlacedLabelCount) +
         Ask(&overposter, &IPondraOverposter::GetUnplacedLabelCount);
}

// AddFeature answers E_POINTER here where the other working calls answer E_FAIL. The -1 in number
// must survive, as a failed call may not write its result. Asking for the number of classes is
// allowed at this stage and gives 0.
TEST_F(Overposter, RefusesWorkBeforeItIsInitialised) {
  int32_t number = -1;
  ComPtr<IEnumPondraPlacedLabel> labels;
  EXPECT_EQ(overposter->AddLabelClass(host::MakeLabelClass({}).Get(), &number), E_FAIL);
  EXPECT_EQ(Add(*overposter, 0, PointAt(1, 1), u"A"), E_POINTER);
  EXPECT_EQ(overposter->AddBarriers(BarrierLevel::Low, host::MakeGeometryList().Get()), E_FAIL);
  EXPECT_EQ(overposter->PlaceLabelsCom(), E_FAIL);
  EXPECT_EQ(overposter->GetPlacedLabelCount(&number), E_FAIL);
  EXPECT_EQ(overposter->EnumUnplacedLabels(labels.Put()), E_FAIL);
  EXPECT_EQ(overposter->OverposterInit(nullptr, nullptr, nullptr, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(Ask(overposter, &IPondraOverposter::GetLabelClassCount, -1), 0);
}

// A failed class still takes up index 0, so the next one gets 1 and a host that counts its classes
// stays in step. Features for the failed class are accepted with S_OK and dropped, whereas index
// 2, which was not given out, is an error.
TEST_F(Overposter, AClassThatFailsKeepsItsIndexAndGivesNoLabels) {
  host::Scene scene = SceneOf("point", R"("label": {})");
  ASSERT_EQ(Init(scene), S_OK);
  host::Layer unknownKind = scene.layers[0];
  unknownKind.kind = HostFeatureType{3};

  int32_t index = -1;
  EXPECT_EQ(overposter->AddLabelClass(host::MakeLabelClass(unknownKind).Get(), &index), E_FAIL);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(overposter->AddLabelClass(host::MakeLabelClass(scene.layers[0]).Get(), &index), S_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Add(*overposter, 0, PointAt(500, 500), u"Lost"), S_OK);
  EXPECT_EQ(Add(*overposter, 1, PointAt(900, 900), u"Kept"), S_OK);
  EXPECT_EQ(Add(*overposter, 2, PointAt(900, 900), u"No class"), E_FAIL);
  EXPECT_EQ(CountLabels(*overposter), 1);

  // A new map makes the old classes unusable.
  ASSERT_EQ(Init(scene), S_OK);
  // The index is still accepted after the second Init, so the status code does not tell the host
  // that the feature was lost; the count of 0 does.
  EXPECT_EQ(Add(*overposter, 1, PointAt(900, 900), u"Stale"), S_OK);
  EXPECT_EQ(CountLabels(*overposter), 0);
}

TEST_F(Overposter, LabelsEachSoundPointOfTheRightKind) {
  InitWithClass("point", "");
  // Besides a sound path it has one of a single point and one with a NaN, but for a class of
  // points its kind already decides.
  const auto line = host::MakeGeometry({Polyline, {{{0, 0}, {900, 50}}, {{5, 5}}, {{0, 0}, {NAN, 1}}}, {}});
  EXPECT_EQ(Add(*overposter, 0, line, u"Wrong kind"), E_FAIL);
  // The same line with an empty text is no error: a feature without text passes before its kind
  // matters.
  EXPECT_EQ(Add(*overposter, 0, line, u""), S_OK);
  EXPECT_EQ(Add(*overposter, 0, host::MakeGeometry({Point, {}, {}}), u"Empty"), S_OK);
  // The infinite point is left out and the others give one label each. As the total is 2, the
  // calls above that returned S_OK without a usable point or text have added nothing.
  EXPECT_EQ(Add(*overposter, 0, host::MakeGeometry({Multipoint, {{{500, 500}, {INFINITY, 0}, {1500, 1500}}}, {}}),
                u"Two\r\nlines"),
            S_OK);
  EXPECT_EQ(CountLabels(*overposter), 2);
}

TEST_F(Overposter, ResultsOutliveTheClassesAndTheOverposter) {
  InitWithClass("point", R"("size": 9)");
  Add(*overposter, 0, host::MakeGeometry({Multipoint, {{{500, 500}, {1500, 1500}}}, {}}), u"Two\r\nlines");
  ASSERT_EQ(overposter->PlaceLabelsCom(), S_OK);
  // Must be taken before the classes are cleared and the overposter is let go; from then on the
  // enumerator has to live on its own data.
  const auto labels = AskObject(overposter, &IPondraOverposter::EnumPlacedLabels);
  overposter->ClearLabelClasses();
  overposter = nullptr;

  ComPtr<IPondraPlacedLabel> label;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(labels->Next(label.Put()), S_OK);
    EXPECT_EQ(AskText(label, &IPondraPlacedLabel::GetText), u"Two\r\nlines");
    // Comes back in the points of the class's "size", not in map units.
    EXPECT_EQ(Ask(label, &IPondraPlacedLabel::GetFontSize), 9);
    EXPECT_EQ(Ask(label, &IPondraPlacedLabel::GetFeatureId), 7);
  }
  // S_FALSE marks the end of the list and is no failure. Reset goes back to the start, so the same
  // labels can be read again.
  EXPECT_EQ(labels->Next(label.Put()), S_FALSE);
  labels->Reset();
  EXPECT_EQ(labels->Next(label.Put()), S_OK);
}

TEST_F(Overposter, AResultKeepsItsOwnCopyOfAGeometry) {
  const auto label = ComPtr<IPondraPlacedLabel>::Adopt(new PondraPlacedLabel);
  const auto point = Query<HostPoint>(PointAt(1, 2));
  ASSERT_EQ(label->SetAnchorPoint(point.Get()), S_OK);
  // Moves the host's point after it was handed over. The label must still answer (1, 2), so it
  // cannot merely hold a reference to that point.
  point->SetCoordinates(3, 4);
  EXPECT_EQ(host::PathsOf(Query<HostGeometry>(AskObject(label, &IPondraPlacedLabel::GetAnchorPoint)).Get())[0][0],
            (ZtPoint{1, 2}));
  EXPECT_EQ(label->SetGeometry(nullptr), E_POINTER);
}

// Follows the COM rules of aggregation. The null result pointer is reported first, although this
// call also has an outer object and asks for something other than IUnknown. With an outer object,
// a request for another interface than IUnknown is refused, because the outer object needs the
// inner one's own IUnknown to control its lifetime.
TEST_F(Overposter, CanBeAPartOfAnotherObjectAndTellsItsClass) {
  const auto factory = ClassFactory<EnumPondraPlacedLabel>::Make();
  void* object = nullptr;
  EXPECT_EQ(factory->CreateInstance(display.Get(), IEnumPondraPlacedLabel::c_iid, nullptr), E_POINTER);
  EXPECT_EQ(factory->CreateInstance(nullptr, IPondraOverposter::c_iid, &object), E_NOINTERFACE);

  IPondraOverposter* const outer = overposter.Get();
  EXPECT_EQ(factory->CreateInstance(outer, IEnumPondraPlacedLabel::c_iid, &object), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->CreateInstance(outer, IUnknown::c_iid, &object), S_OK);
  const auto inner = ComPtr<IUnknown>::Adopt(static_cast<IUnknown*>(object));
  const auto labels = Query<IEnumPondraPlacedLabel>(inner);
  // Interfaces of the inner object pass QueryInterface on to the outer one, so a query on the
  // enumerator finds the overposter. The inner IUnknown does not, and is used below to reach what
  // belongs to the inner object.
  EXPECT_EQ(Query<IPondraOverposter>(labels).Get(), outer);

  ComPtr<IPondraPlacedLabel> label;
  EXPECT_EQ(labels->Next(label.Put()), S_FALSE);
  EXPECT_EQ(Ask(Query<IClassIdentity>(inner), &IClassIdentity::GetClassId), c_clsidEnumPondraPlacedLabel);
  EXPECT_FALSE(Query<ISupportErrorInfo>(inner));

  // Returns the code it was given, so that a method can report and return in one statement; the
  // description waits in the error info until it is taken.
  EXPECT_EQ(overposter->ReportError(E_FAIL, IPondraOverposter::c_iid, 4), E_FAIL);
  EXPECT_EQ(TakeErrorInfo().value().description, u"Wrong function order");
}

// Lengths become map units at 2 to the point, and a casing counts on both sides: the square of 8
// with a casing of 1 is (8 + 2) * 2 = 20 wide, the road of 4 is (4 + 2) * 2 = 12. A square turned
// by 30 degrees is passed on as a circle. Weights are held between 0 and 1000, so 1200 gives 1000
// and -5 gives 0.
TEST_F(Overposter, MeasuresSymbols) {
  ASSERT_EQ(Init(), S_OK);
  const auto convert = [&](const std::string& kind, HostGeometryType type,
                           const std::string& keys) -> SymbolProperties& {
    const host::Layer layer = SceneOf(kind, keys).layers[0];
    const auto properties =
        Query<HostPlacementProperties>(AskObject(host::MakeLabelClass(layer), &HostLabelClass::GetPlacementProperties));
    return dynamic_cast<SymbolProperties&>(*ConvertFeatureSymbol(state(), properties.Get(),
                                                                 host::MakeGeometry({type, {{{5, 5}}}, {}}).Get(),
                                                                 host::MakeSymbol(layer.kind, layer.symbol).Get()));
  };
  using PondraEngine::PointShape;

  const PointSymbol& diamond =
      *convert("point", Point, R"("symbol": {"size": 8, "shape": "diamond"}, "weight": 1200)").AsPoint();
  EXPECT_EQ(diamond.code(), PointShape::Diamond);
  EXPECT_NEAR(diamond.width(), 16, 1e-9);
  EXPECT_EQ(diamond.weight(), 1000);

  const PointSymbol& turned =
      *convert("point", Point, R"("symbol": {"size": 8, "shape": "square", "angle": 30, "casing": 1})").AsPoint();
  EXPECT_EQ(turned.code(), PointShape::Circle);
  EXPECT_NEAR(turned.width(), 20, 1e-9);

  const SymbolProperties& road = convert("line", Polyline, R"("symbol": {"size": 4, "casing": 1})");
  EXPECT_NEAR(road.AsLine()->width(), 12, 1e-9);
  EXPECT_NEAR(road.GetEdgeThickness(), 2, 1e-9);

  const SymbolProperties& area = convert("area", Polygon, R"("weight": 300, "outline_weight": -5)");
  EXPECT_EQ(area.AsArea()->interiorWeight(), 300);
  EXPECT_EQ(area.weight(), 0);
}

TEST_F(Overposter, ReportsProgressUntilTheUserStops) {
  bool stop = false;
  std::vector<int> shown;
  PondraProgressMonitor monitor(
      host::MakeProgress({[&] { return stop; }, [&](int percent) { shown.push_back(percent); }}).Get());
  for (const int process : {3, 4, 11}) monitor.Step(process, 0);
  EXPECT_FALSE(monitor.IsCancelled());
  stop = true;
  EXPECT_TRUE(monitor.IsCancelled());
  // The user's answer is still true, but a stop is reported once and the next question gives
  // false.
  EXPECT_FALSE(monitor.IsCancelled());
  monitor.Step(12, 0);
  // The percentages belong to the process and need not rise: 20 follows 30.
  EXPECT_THAT(shown, testing::ElementsAre(0, 30, 20, 90));
}

TEST_F(Overposter, FindsTheParallelThroughAPoint) {
  pondra::Polyline line;
  PondraGraticuleCalculator calculator(state());
  // The calculator is made once, while Init sets a new view for each call, so it has to read the
  // pole and rotation afresh. Five points over a length of 400 are four steps of 100, two on
  // either side. With a rotation of 90 the pole turns about (1000, 1000): it lies 2000 above that
  // centre and comes to lie 2000 to the left, at (-1000, 1000).
  const auto expectParallel = [&](const std::string& keys, ZtPoint point, ZtPoint pole) {
    Init(SceneOf("point", "", keys));
    calculator.GetGraticuleLine(point, 100, 2, line);
    ASSERT_EQ(line.Size(), 5) << keys;
    EXPECT_NEAR(PolylineLength(line), 400, 1) << keys;
    for (const ZtPoint p : line) EXPECT_NEAR(PointDistance(p, pole), PointDistance(point, pole), 1e-6) << keys;
  };
  expectParallel(R"("pole": [1000, 3000])", {400, 500}, {1000, 3000});
  expectParallel(R"("pole": [1000, 3000], "rotation": 90)", {400, 500}, {-1000, 1000});
  expectParallel(R"("pole": [1000, 3000], "rotation": 90)", {400, 500}, {-1000, 1000});  // The rotations do not add up.
  expectParallel(R"("pole": [1000, 3000], "rotation": 90, "keep_rotation": true)", {400, 500}, {1000, 3000});

  // Relies on the view of the last call above, whose pole is still at (1000, 3000). At the pole
  // itself a parallel has no length, and a single horizontal step of 100 is given instead.
  calculator.GetGraticuleLine({1000, 3000}, 100, 2, line);
  EXPECT_THAT(line.points(), testing::ElementsAre(ZtPoint{1000, 3000}, ZtPoint{1100, 3000}));
}

TEST_F(Overposter, ADebugPenDrawsOnTheUnrotatedDisplay) {
  Init(SceneOf("point", "", R"("rotation": 30)"));
  const auto rotation = [&] { return Ask(state().m_displayTransformation, &IHostTransformation::GetRotation); };
  {
    // The pen holds the display unrotated for as long as it lives, hence the inner block: the
    // rotation of 30 is back once the pen is destroyed.
    const auto pen = PondraDebugDrawDisplay(display.Get(), false).CreatePen(0x0000FF, 0);
    EXPECT_EQ(rotation(), 0);
    pen->DrawPoint({1, 2});
    pen->DrawPolyline({});
    pen->DrawText({3, 4}, u"here");
  }
  EXPECT_EQ(rotation(), 30);
  // The empty polyline leaves no mark, so the text is the second one.
  ASSERT_EQ(display->Marks().size(), 2);
  EXPECT_EQ(display->Marks()[0].pen.color, 0x0000FF);
  EXPECT_EQ(display->Marks()[0].pen.size, 2);
  EXPECT_EQ(display->Marks()[1].text, u"here");
  PondraDebugDrawDisplay(nullptr, false).CreatePen(0, 1)->DrawText({}, u"nowhere");
}

TEST(LanguageFlags, FollowTheLocaleAndTheSwitches) {
  struct Case {
    const char* locale;
    std::string rtl;
    bool rightToLeft, complexScript, translated;
  };
  // The switch can turn right-to-left off but not on: "true" does nothing for the C locale,
  // "FaLsE" stops it for Arabic in whatever case it is written, and 300 letters x leave it on. The
  // complex script follows the locale alone and stays set for Arabic in both cases.
  const Case cases[] = {
      {"C.UTF-8", "true", false, false, false}, {"de_DE@euro", "", false, false, true},
      {"th_TH.UTF-8", "", false, true, true},   {"he_IL.UTF-8", "", true, true, false},
      {"ar_EG", "FaLsE", false, true, false},   {"ar_EG", std::string(300, 'x'), true, true, false},
  };
  ProcessLanguage();  // Fixed before the environment changes.
  for (const Case& c : cases) {
    // LC_ALL overrides the other locale variables, so the result does not depend on the machine's
    // LANG.
    setenv("LC_ALL", c.locale, 1);
    setenv("ORVO_RTL", c.rtl.c_str(), 1);
    const LanguageFlags flags = ReadLanguageFlags();
    EXPECT_EQ(std::tuple(flags.rightToLeft, flags.HasComplexScript(), flags.WantsTranslation()),
              std::tuple(c.rightToLeft, c.complexScript, c.translated))
        << c.locale;
  }
  // Later tests in this process must not meet the values of the last case.
  unsetenv("LC_ALL");
  unsetenv("ORVO_RTL");
}

}  // namespace
}  // namespace pondra
