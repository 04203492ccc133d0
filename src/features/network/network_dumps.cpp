/*
 * Writes the graph and the pairs found in it to the connection log, without changing either. The
 * three public functions return at once when that log category is off, which spares the walk over
 * the graph. DumpNodes copes with null node slots and can run in the middle of an edit, whereas
 * CheckNodeMap dereferences every slot and needs compacted nodes.
 */
#include "features/network/network_dumps.h"

#include "features/network/line_network.h"
#include "model/features/line_feature.h"
#include "model/labels/raw_label.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

// Gives a point a type of its own, so that LogPut can have an overload that prints it in brackets.
struct Bracketed {
  Point2D point;
};

EngineLog& LogPut(EngineLog& log, const Bracketed& item) {
  return log << "(" << item.point.x << "," << item.point.y << ")";
}

struct FirstLabelOf {
  // A reference, so the line must outlive the log statement that prints it.
  const Feature& line;
};

EngineLog& LogPut(EngineLog& log, const FirstLabelOf& item) {
  const RawLabel* label = item.line.GetLabel(0);
  return label ? log << " lab='" << label->CurrentText() << "'" : log << " <none>";
}

bool IsWanted() { return IsLogCategoryEnabled(LogCategory::DebugConnection); }

void DumpBranchesAtNode(const Node& node) {
  for (size_t slot = 0; slot < node.branches.size(); ++slot) {
    const Branch* branch = node.branches[slot];
    // A listed branch has a feature, because EmptyBranch takes the branch off its nodes before it
    // clears the pointer.
    const FeatureEnds ends = branch->feature->GetEndPoints();
    LogConnection(" br=", slot, " ", branch, " ", Bracketed{ends.first}, "->", Bracketed{ends.last});
  }
}

/// Whether every branch that the node lists has an end at it.
bool CheckBranchesAtNode(const Node& node) {
  bool consistent = true;
  for (size_t slot = 0; slot < node.branches.size(); ++slot) {
    const Branch& branch = *node.branches[slot];
    const FeatureEnds ends = branch.feature->GetEndPoints();
    // For a line from (0,0) to (5,0), the node at (0,0) logs the end (5,0) with dir=1, and the
    // node at (5,0) logs (0,0) with dir=0.
    const bool leaves = ends.first == node.point;
    LogConnection(" node[", &node, "]", Bracketed{node.point}, " br=", slot, "/", node.branches.size(),
                  " end=", Bracketed{leaves ? ends.last : ends.first}, leaves ? " dir=1" : " dir=0",
                  FirstLabelOf{*branch.feature});
    // Compares node pointers, not coordinates, so it tests the links and not the geometry.
    consistent = consistent && (branch.start == &node || branch.end == &node);
  }
  return consistent;
}

void CheckNodes(const NodeBranchGraph& graph) {
  LogConnection("--node check--");
  bool consistent = true;
  // The call stands before `consistent`, so that the remaining nodes are still checked and logged
  // after one has failed.
  for (const auto& node : graph.nodes) consistent = CheckBranchesAtNode(*node) && consistent;
  LogConnection(consistent ? " branches and nodes check out" : " branches and nodes DON'T check out");
}

void CheckBranches(const NodeBranchGraph& graph) {
  LogConnection("--branch check--");
  LogConnection(" # of branches = ", graph.branches.size());
  bool complete = true;
  for (size_t slot = 0; slot < graph.branches.size(); ++slot) {
    const Branch& branch = *graph.branches[slot];
    if (!branch.start) LogConnection(" br=", slot, " - no node 0");
    if (!branch.end) LogConnection(" br=", slot, " - no node 1");
    // An emptied branch keeps its node pointers and so still counts as complete.
    complete = complete && branch.start && branch.end;
  }
  if (complete) LogConnection(" all branches have 2 nodes");
}

void DescribeLine(const char* heading, const Feature& line) {
  // The cast is dereferenced unchecked, so only line features may be passed.
  const LineSymbol& symbol = AsLine(line)->lineSymbol();
  LogConnection(heading, line.number(), " pp=", symbol.plotPriority(), " wd=", symbol.width(),
                " clr=", symbol.lineValue(), FirstLabelOf{line});
}

}  // namespace

void DumpNodes(const NodeBranchGraph& graph) {
  if (!IsWanted()) return;
  LogConnection("");
  LogConnection("=== Nodes ===");
  for (size_t slot = 0; slot < graph.nodes.size(); ++slot) {
    if (const Node* node = graph.nodes[slot].get()) {
      LogConnection(slot, " : nd=", node, Bracketed{node->point});
      DumpBranchesAtNode(*node);
    } else {
      LogConnection(slot, " : <NULL>");
    }
  }
}

void CheckNodeMap(const NodeBranchGraph& graph) {
  if (!IsWanted()) return;
  static int pass = 0;
  // Alternates between 1 and 2: 0 becomes 1, 1 becomes 2, and 2 becomes 1 again. The number is
  // shared by all callers and moves on only while logging is enabled.
  pass = pass % 2 + 1;
  LogConnection("");
  LogConnection("================ NODE MAP - Pass ", pass, " ================");
  CheckNodes(graph);
  CheckBranches(graph);
}

void LogBundledPair(const Node& node, size_t first, size_t second) {
  if (!IsWanted()) return;
  LogConnection(" br", first, " connects to br", second);
  DescribeLine("  I fid=", *node.branches[first]->feature);
  DescribeLine("  J fid=", *node.branches[second]->feature);
}

}  // namespace pondra
