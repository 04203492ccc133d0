#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "objects/display.h"
#include "pondra/overposter.h"
#include "scene/scene.h"

namespace pondra::host {

/// One result, as plain data. `IPondraPlacedLabel` says what the values mean.
struct Label {
  int32_t layer = 0;  ///< Its index in the scene.
  int32_t featureId = 0;
  std::u16string text;  ///< Without tags.
  LabelGeometryKind kind = LabelGeometryKind::Baseline;
  std::vector<Points> paths;
  LabelJustification justification = LabelJustification::Left;
  double size = 0.0;
  double characterWidth = 100.0;
  double characterSpacing = 0.0;
  double wordSpacing = 100.0;
  double leading = 0.0;
  bool vertical = false;
  std::optional<ZtPoint> leaderEnd;
};

struct Labelling {
  std::vector<Label> placed;
  std::vector<Label> unplaced;
  std::vector<DebugMark> debugMarks;
  double loadSeconds = 0.0;    ///< For handing the scene over.
  double placeSeconds = 0.0;   ///< For the one call that places the labels.
  HRESULT placeResult = S_OK;  ///< What that call gave. A stopped run gives success too, with no labels.
};

/// Hands a scene to a new overposter, has its labels placed and reads them back. `HostClasses` must be in force. A call
/// that fails throws a `std::runtime_error` that names the layer or the feature. `placing`, if given, is told just
/// before the labels are placed, so that a stop can be timed from then.
Labelling LabelScene(IPondraOverposter& overposter, const Scene& scene, ProgressHandlers progress = {},
                     const std::function<void()>& placing = {});

}  // namespace pondra::host
