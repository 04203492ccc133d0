/*
 * Gives each test an overposter, starts it on a small scene built from JSON, and checks at the end
 * that no counted object is left alive. SceneOf builds the scene, Init starts a map with it, and
 * InitWithClass does both and adds one label class.
 */
#include "com/com_fixture.h"

#include "objects/geometry.h"
#include "objects/label_class.h"
#include "objects/run_options.h"
#include "scene/scene_reader.h"

namespace pondra {

ComTest::ComTest() { overposter = ComPtr<PondraOverposter>::Adopt(new PondraOverposter(nullptr)); }

ComTest::~ComTest() {
  // Released by hand, because members otherwise live until after this body and would still be
  // counted below.
  overposter = nullptr;
  display = nullptr;
  m_classes.reset();
  EXPECT_EQ(LiveObjectCount(), 0);
  EXPECT_EQ(host::LiveObject::Count(), 0);
}

host::Scene ComTest::SceneOf(const std::string& kind, const std::string& layerKeys, const std::string& sceneKeys) {
  const auto more = [](const std::string& keys) { return keys.empty() ? "" : ", " + keys; };
  host::Scene scene =
      host::ParseScene(R"({"extent": [0, 0, 2000, 2000], "scale": 1, "layers": [{"name": "test", "kind": ")" + kind +
                       R"(", "features": [])" + more(layerKeys) + "}]" + more(sceneKeys) + "}");
  // Set after parsing, so this replaces the scale in the JSON, even one given in sceneKeys.
  scene.view.scale = scene.view.referenceScale = c_point / host::MetresPerPoint(1.0);
  return scene;
}

HRESULT ComTest::Init(const host::Scene& scene, HostProgress* progress) {
  display = host::Make<host::Display>(scene.view);
  const ComPtr<IUnknown> reference = scene.pole ? host::MakePolarReference(*scene.pole) : nullptr;
  return overposter->OverposterInit(host::MakeEnvelope(scene.view.extent).Get(), display.Get(), reference.Get(),
                                    host::MakeRunOptions(scene.run).Get(), progress);
}

LabelClass& ComTest::InitWithClass(const std::string& kind, const std::string& labelKeys,
                                   const std::string& sceneKeys) {
  const host::Scene scene = SceneOf(kind, R"("label": {)" + labelKeys + "}", sceneKeys);
  // Drops the classes of an earlier call, so that the new one gets index 0.
  overposter->ClearLabelClasses();
  EXPECT_EQ(Init(scene), S_OK);
  // If the call sets no index, this stays -1 and the lookup with at throws, since a failed
  // EXPECT_EQ does not end the test.
  int32_t index = -1;
  EXPECT_EQ(overposter->AddLabelClass(host::MakeLabelClass(scene.layers[0]).Get(), &index), S_OK);
  return dynamic_cast<LabelClass&>(*state().m_engineLabelClasses.at(index));
}

}  // namespace pondra
