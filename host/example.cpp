// The least that an application does to have a map labelled. The README quotes this program.

#include <cstdio>

#include "module.h"
#include "objects/display.h"
#include "objects/geometry.h"
#include "objects/host_classes.h"
#include "objects/label_class.h"
#include "objects/run_options.h"
#include "objects/symbols.h"
#include "pondra/utf.h"

using namespace pondra;
using namespace pondra::host;

int main() {
  const HostClasses classes;  // Lets the module make the application's geometries and symbols.
  // The extent is 5000 by 5000 map units, so the town at 2500, 2500 lies at its centre.
  const View view{.extent = {0, 0, 5000, 5000}, .scale = 25000, .referenceScale = 25000};
  Layer towns;
  // The label settings are optional in a layer; emplacing them gives this layer the default ones.
  towns.label.emplace();
  const Shape place{.type = HostGeometryType::Point, .paths = {{{2500, 2500}}}, .polygons = {}};

  // Declared after `classes`, so it is released first, while the host's classes are still in
  // force.
  const ComPtr<IPondraOverposter> overposter = CreateOverposter(ModuleBesideProgram());
  Check(overposter->OverposterInit(MakeEnvelope(view.extent).Get(), Make<Display>(view).Get(), nullptr,
                                   MakeRunOptions({}).Get(), nullptr),
        "starting a map");
  int32_t townClass = 0;
  Check(overposter->AddLabelClass(MakeLabelClass(towns).Get(), &townClass), "adding a class");
  // `townClass` holds the index that AddLabelClass wrote, so the class has to be added before its
  // features.
  Check(overposter->AddFeature(townClass, MakeGeometry(place).Get(), MakeSymbol(towns.kind, towns.symbol).Get(), 1,
                               BString(u"Elverum").Get(), 0.0, 0),
        "adding a feature");
  // The classes and features have to be in place by now, and the results can be listed only
  // afterwards.
  Check(overposter->PlaceLabelsCom(), "placing the labels");

  ComPtr<IEnumPondraPlacedLabel> labels;
  Check(overposter->EnumPlacedLabels(labels.Put()), "listing the labels");
  for (ComPtr<IPondraPlacedLabel> label; labels->Next(label.Put()) == S_OK;) {
    BString text;
    ComPtr<HostGeometry> baseline;
    label->GetText(text.Put());
    label->GetGeometry(baseline.Put());
    const ZtPoint start = PathsOf(baseline.Get())[0][0];
    std::printf("%s starts at %.0f, %.0f\n", ToUtf8(text.View()).c_str(), start.x, start.y);
  }
}
