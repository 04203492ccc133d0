/*
 * Prepares the features of a run for placement. FortranLoad times the work and logs the counts at
 * the end; in between, LoadInputTable clears the run's store, numbers the features and, if the
 * options ask for it, mirrors the engine's objects and joins the input lines into a graph. The
 * placement table is then built from that graph and the input, and loads its features. Numbering
 * has to come before joining, since IsShorterLine reads the numbers.
 */
#include "engine/run/load.h"

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "engine/run/callbacks.h"
#include "engine/run/map_transforms.h"
#include "engine/run/run_store.h"
#include "engine/store/feature_store.h"
#include "engine/store/label_store.h"
#include "features/network/line_analysis.h"
#include "features/network/line_network.h"
#include "model/features/feature_tables.h"
#include "support/settings.h"
#include "support/timer.h"

namespace pondra {
namespace {

/// Of two lines of one length, the one added later goes first.
bool IsShorterLine(const Feature* a, const Feature* b) {
  const double lengthA = a->geometry().Length();
  const double lengthB = b->geometry().Length();
  return lengthA == lengthB ? a->number() > b->number() : lengthA < lengthB;
}

void JoinInputLines(LineFtrList& lines, NodeBranchGraph& graph) {
  OrientLineFeaturesLeftToRight(lines);
  lines.Sort(IsShorterLine);
  // The graph is then left empty, and the caller hands it to the placement table like that.
  if (lines.empty()) return;
  lines.BuildGraph(graph);
  CheckNodeMap(graph);
  FindBundles(lines, graph);
}

void DrawConnectivity(const Eng& eng, const RouteMap* routes) {
  const auto& display = eng.callbacks().m_debugDisplay;
  // The registry is read only when there is both a display and a route map.
  if (display && routes && ReadRegBool(DebugSettingsKey(), u"DrawConnectivity")) {
    DrawRouteMapDebug(eng.transforms().m_toMap, *routes, *display);
  }
}

void LoadInputTable(Eng& eng, FtrTable& input) {
  const EngineOptions& options = eng.options();
  ResetRunStore(eng);
  // An earlier run has left its own numbers on the features, and the joining breaks ties by the order of addition.
  for (int number = 1; number <= input.size(); ++number) input.FeatureByNumber(number).SetNumber(number);
  if (options.m_mirrored) MirrorEngineObjects(eng);

  NodeBranchGraph graph;
  // Without the option the lines keep their order and the graph has nothing in it.
  if (options.m_connection) JoinInputLines(input.lineList(), graph);
  auto& table = eng.featureTables().m_placementFtrTable;
  // The new table is complete before the assignment frees any old one.
  table = std::make_unique<PlacementFtrTable>(eng, graph, input, options.m_connection, options.m_labellingMode);
  table->LoadFeatures();
  DrawConnectivity(eng, table->routeMap());
}

}  // namespace

void FortranLoad(Eng& eng) {
  const Timer timer(LogCategory::Statistic, "EndLoadingData rtn", "s");
  // Without an input table the run store is not reset either; only the counts are logged.
  if (const auto& input = eng.featureTables().m_ftrTable) LoadInputTable(eng, *input);
  LogLine(LogCategory::Statistic, "FortranLoad #features   =", FeatureCount(eng));
  LogLine(LogCategory::Statistic, "FortranLoad #i/p labels =", LabelCount(eng));
}

}  // namespace pondra
