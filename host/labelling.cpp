/*
 * Runs one scene through an overposter and turns the COM results into plain structs. LabelScene
 * sets the order: initialise, add the classes with their features, add the barriers, place, then
 * read the placed and the unplaced labels. Handing over and placing are timed apart. A failing
 * call that passes through Check becomes an exception and ends the run, so a Labelling is returned
 * only after a successful place call. The display is kept for the whole run because the module's
 * drawings are collected from it at the end.
 */
#include "labelling.h"

#include <chrono>
#include <numbers>

#include "module.h"
#include "objects/geometry.h"
#include "objects/label_class.h"
#include "objects/run_options.h"
#include "objects/symbols.h"
#include "objects/typeface.h"

namespace pondra::host {
namespace {

// An exception from `work` passes straight through, and no time is returned.
template <typename Work>
double SecondsFor(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Layers are drawn first to last, so a class's index is also its symbol's place in the drawing order.
void AddLayer(IPondraOverposter& overposter, const Layer& layer) {
  const std::string name = "layer \"" + layer.name + '"';
  int32_t index = 0;
  // The overposter chooses the index and writes it here; the features below need it to name their
  // class.
  Check(overposter.AddLabelClass(MakeLabelClass(layer).Get(), &index), "adding " + name);

  const auto symbol = MakeSymbol(layer.kind, layer.symbol);
  for (const SceneFeature& feature : layer.features) {
    // A layer without label settings still hands over its features, with an empty text.
    const BString text(layer.label ? feature.text : u"");
    // Scene angles are in degrees and AddFeature is given radians: 90 becomes about 1.571.
    const double radians = feature.angle * std::numbers::pi / 180.0;
    Check(overposter.AddFeature(index, MakeGeometry(feature.shape).Get(), symbol.Get(), feature.id, text.Get(), radians,
                                index),
          "adding feature " + std::to_string(feature.id) + " of " + name);
  }
}

void AddBarrier(IPondraOverposter& overposter, const Barrier& barrier) {
  const auto list = MakeGeometryList();
  // AddBarriers takes a collection, so the one geometry is wrapped in a list. A box takes
  // precedence over a shape, and the query gives both branches the same pointer type.
  list->AppendPart((barrier.box ? Query<HostGeometry>(MakeEnvelope(*barrier.box)) : MakeGeometry(barrier.shape)).Get());
  Check(overposter.AddBarriers(barrier.level, list.Get()), "adding a barrier");
}

Label ReadLabel(IPondraPlacedLabel& result) {
  Label label;
  result.GetLabelClassIndex(&label.layer);
  result.GetFeatureId(&label.featureId);
  result.GetGeometryKind(&label.kind);
  result.GetJustification(&label.justification);
  result.GetFontSize(&label.size);
  result.GetCharacterWidth(&label.characterWidth);
  result.GetCharacterSpacing(&label.characterSpacing);
  result.GetWordSpacing(&label.wordSpacing);
  result.GetLeading(&label.leading);

  BString text;
  result.GetText(text.Put());
  label.text = ShownText(text.View());

  VARIANT_BOOL vertical = VARIANT_FALSE;
  result.IsVerticalText(&vertical);
  label.vertical = vertical != VARIANT_FALSE;

  ComPtr<HostGeometry> geometry;
  result.GetGeometry(geometry.Put());
  label.paths = PathsOf(geometry.Get());

  ComPtr<HostPoint> anchor;
  result.GetAnchorPoint(anchor.Put());
  // The leader end stays empty when there is no anchor, or when the anchor is a point without
  // coordinates, for which GetCoordinates fails.
  if (ZtPoint end; anchor && Succeeded(anchor->GetCoordinates(&end.x, &end.y))) label.leaderEnd = end;
  return label;
}

std::vector<Label> ReadLabels(IEnumPondraPlacedLabel& results) {
  std::vector<Label> labels;
  ComPtr<IPondraPlacedLabel> result;
  HRESULT status = S_OK;
  while ((status = results.Next(result.Put())) == S_OK) labels.push_back(ReadLabel(*result));
  // The loop ends on whatever is not S_OK. S_FALSE, the usual end of a COM enumeration, counts as
  // success and passes; a failure code throws.
  Check(status, "reading a label");
  return labels;
}

}  // namespace

Labelling LabelScene(IPondraOverposter& overposter, const Scene& scene, ProgressHandlers progress,
                     const std::function<void()>& placing) {
  Labelling labelling;
  const auto display = Make<Display>(scene.view);

  labelling.loadSeconds = SecondsFor([&] {
    // A scene without a pole passes a null reference.
    const ComPtr<IUnknown> reference = scene.pole ? MakePolarReference(*scene.pole) : nullptr;
    Check(overposter.OverposterInit(MakeEnvelope(scene.view.extent).Get(), display.Get(), reference.Get(),
                                    MakeRunOptions(scene.run).Get(), MakeProgress(std::move(progress)).Get()),
          "initialising the overposter");
    for (const Layer& layer : scene.layers) AddLayer(overposter, layer);
    for (const Barrier& barrier : scene.barriers) AddBarrier(overposter, barrier);
  });
  // Called between the two timed parts, so its own time counts in neither.
  if (placing) placing();
  // The code is stored before it is checked, so that the caller can also see which success code
  // came back.
  labelling.placeSeconds = SecondsFor([&] { labelling.placeResult = overposter.PlaceLabelsCom(); });
  Check(labelling.placeResult, "placing the labels");

  ComPtr<IEnumPondraPlacedLabel> results;
  Check(overposter.EnumPlacedLabels(results.Put()), "listing the placed labels");
  labelling.placed = ReadLabels(*results);
  Check(overposter.EnumUnplacedLabels(results.Put()), "listing the unplaced labels");
  labelling.unplaced = ReadLabels(*results);

  labelling.debugMarks = display->Marks();
  return labelling;
}

}  // namespace pondra::host
