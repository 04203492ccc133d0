#include "run/load.h"

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "engine/run/callbacks.h"
#include "engine/run/map_transforms.h"
#include "engine/run/run_store.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "features/network/line_analysis.h"
#include "features/network/line_network.h"
#include "features/network/route_drawing.h"
#include "model/features/feature_tables.h"
#include "placement/stages/fallback_classes.h"
#include "support/scoped_restore.h"
#include "support/settings.h"
#include "support/timer.h"

namespace pondra {
namespace {

void DrawConnectivity(const Eng& eng, const NodeBranchGraph& graph) {
  const auto& display = eng.callbacks().m_debugDisplay;
  if (display && ReadRegBool(DebugSettingsKey(), u"DrawConnectivity")) {
    DrawRouteMapDebug(eng.transforms().m_toMap, graph, *display);
  }
}

void LoadInputTable(Eng& eng, FtrTable& input) {
  const EngineOptions& options = eng.options();
  ResetRunStore(eng);
  // An earlier run has left its own numbers on the features, and the joining breaks ties by the order of addition.
  for (int number = 1; number <= input.size(); ++number) input.FeatureByNumber(number).SetNumber(number);
  RestoreHostLabelClasses(eng);
  if (options.m_mirrored) MirrorEngineObjects(eng);

  // The joins are for this run only: the next one starts from the host's lines again.
  const ScopedRestore hostLines(input.lineList());
  NodeBranchGraph graph;
  if (options.m_connection) input.lineList().JoinInputLines(graph);
  auto& table = eng.featureTables().m_placementFtrTable;
  table = std::make_unique<PlacementFtrTable>(eng, graph, input, options.m_connection, options.m_labellingMode);
  table->LoadFeatures();
  DrawConnectivity(eng, graph);
}

}  // namespace

void FortranLoad(Eng& eng) {
  const Timer timer(LogCategory::Statistic, "EndLoadingData rtn", "s");
  if (const auto& input = eng.featureTables().m_ftrTable) LoadInputTable(eng, *input);
  LogLine(LogCategory::Statistic, "FortranLoad #features   =", FeatureCount(eng));
  LogLine(LogCategory::Statistic, "FortranLoad #i/p labels =", LabelCount(eng));
}

}  // namespace pondra
