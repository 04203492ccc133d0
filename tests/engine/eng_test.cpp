#include <typeinfo>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_store.h"
#include "geometry/map_transform.h"
#include "model/features/area/area_feature_impl.h"
#include "model/features/feature_tables.h"
#include "model/style/dictionary.h"
#include "model/style/font.h"
#include "run/load.h"
#include "support/log_capture.h"
#include "support/point_matchers.h"
#include "support/settings.h"

namespace pondra {
namespace {

using testing::HasSubstr;
using Engine = EngineFixture;

TEST_F(Engine, IgnoresWhatIsNoFeatureAndRefusesForeignObjects) {
  const std::vector<Point2D> onePoint = {{1, 1}};
  eng.AddPointFeature(nullptr);
  eng.AddLineFeature(nullptr);
  eng.AddAreaFeature(nullptr, false);
  eng.AddLineFeature(eng.CreateLineFeature(onePoint));
  EXPECT_EQ(eng.CopyLineFeature(nullptr), nullptr);
  EXPECT_EQ(eng.featureTables().m_ftrTable, nullptr);
  EXPECT_EQ(eng.NextPlacedLabel(), nullptr);

  struct ForeignPoint : PondraEngine::PointFeature {
    PondraEngine::SymbolProperties* SetSymbol(PondraEngine::SymbolProperties* symbol) override { return symbol; }
    void AddLabel(PondraEngine::RawLabel*) override {}
  } foreign;
  EXPECT_THROW(eng.AddPointFeature(&foreign), std::bad_cast);
  EXPECT_THROW(eng.CreateAreaFeature(eng.CreateSymbolProperties()), std::bad_cast);
}

TEST_F(Engine, TransformsEveryObjectOnceAfterSomeWereTakenOut) {
  PondraEngine::AreaFeature* const first = eng.CreateAreaFeature(nullptr);
  const PointFeature& point = AddPoint({10, 20});
  PondraEngine::AreaFeature* const last = eng.CreateAreaFeature(nullptr);
  const size_t objects = eng.objects().m_objects.size();
  eng.AddAreaFeature(first, false);
  eng.AddAreaFeature(last, false);
  EXPECT_EQ(eng.objects().m_objects.size(), objects - 2);

  eng.Transform({.ox = 10, .sx = 2, .sy = 3});
  EXPECT_THAT(point.position(), IsAt({0, 60}));
  EXPECT_EQ(eng.options().m_mapBounds, (Envelope{-20, 0, 180, 300}));
}

TEST_F(Engine, KeepsAClassWhoseKeyIsTaken) {
  const RawLabel& label = MakeLabel(AddPointClass(7));
  LabelClass& successor = AddPointClass(7);
  EXPECT_EQ(eng.GetLabelClass(7), &successor);
  EXPECT_EQ(eng.GetLabelClass(8), nullptr);
  EXPECT_EQ(label.font()->GetSize(), 2.0);
}

TEST_F(Engine, ResetForgetsTheMapAndTheOptionsButNotNamedDictionaries) {
  PondraEngine::Dictionary* const dictionary = eng.CreateDictionary();
  eng.SetNamedDictionary(u"roads", dictionary);
  eng.SetOverlapBorder(0);
  eng.SetQuality(1);
  AddPoint({10, 10}, &AddPointClass());
  FortranLoad(eng);

  eng.Reset();
  EXPECT_EQ(eng.objects().m_objects.size(), 0u);
  EXPECT_EQ(eng.GetLabelClass(1), nullptr);
  EXPECT_EQ(FindLabelObject(eng, 1), nullptr);
  EXPECT_EQ(eng.options().m_overlapBorder, 10);
  EXPECT_EQ(eng.quality().num_pasx_gop, 4);
  eng.SetNamedDictionary(u"streets", eng.GetNamedDictionary(u"roads"));
  EXPECT_EQ(eng.GetNamedDictionary(u"streets"), dictionary);
  EXPECT_EQ(eng.GetNamedDictionary(u"rivers"), nullptr);

  AddPoint({20, 20}, &AddPointClass());
  FortranLoad(eng);
  EXPECT_EQ(LabelCount(eng), 1);
}

TEST_F(Engine, TakesAnUnknownQualityForTheBestUnlessTheRegistryOverridesIt) {
  const LogCapture log({u"Statistic"});
  for (const auto& [level, divisor] : {std::pair{1, 10}, {2, 4000}, {3, 25000}, {0, 25000}, {4, 25000}}) {
    eng.SetQuality(level);
    EXPECT_EQ(eng.quality().iqlt_npsn, divisor) << level;
  }
  log.registry().Set(LogSettingsKey(), u"override.quality", 2u);
  eng.SetQuality(1);
  EXPECT_EQ(eng.quality().iqlt_npsn, 4000);
  EXPECT_THAT(log.Text(), testing::EndsWith("\nQuality=4\nQuality=2 (Override)"));
}

TEST_F(Engine, LogsItsOptionsAndStartsTheLogAnewUnlessItIsToAppend) {
  const LogCapture log({u"Statistic", u"Debug"});
  eng.SetLabellingMode(2);
  eng.SetLabellingMode(1);
  eng.SetOverlapBorder(0);
  eng.SetInvertedLabelTolerance(30);
  eng.LogNamedBool("rotated", true);
  EXPECT_THAT(log.Text(), HasSubstr("\nLabelling=Unambiguous\nLabelling=Minimise\nOverlap Border=OFF"
                                    "\nInverted Label Tolerance=30.000000\nrotated\tval\ttrue\t"));
  EXPECT_NEAR(eng.options().m_invLabTolSin, 0.5, 1e-12);

  log.registry().Set(LogSettingsKey(), u"Append", 1u);
  eng.Reset();
  EXPECT_THAT(log.Text(), HasSubstr("rotated"));
  log.registry().Set(LogSettingsKey(), u"Append", 0u);
  eng.Reset();
  EXPECT_THAT(log.Text(), testing::Not(HasSubstr("rotated")));
}

}  // namespace
}  // namespace pondra
