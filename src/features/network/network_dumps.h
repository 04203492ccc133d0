#pragma once

#include <cstddef>

#include "support/log.h"

// The line network in the log, under DebugConnection. Nodes and branches go by their addresses.

namespace pondra {

struct Node;
struct NodeBranchGraph;

template <class... Items>
void LogConnection(const Items&... items) {
  LogLine(LogCategory::DebugConnection, items...);
}

/// Writes every node slot with the ends of its branches.
void DumpNodes(const NodeBranchGraph& graph);

/// Writes the branches at every node, and whether nodes and branches agree. Calls are headed pass 1 and pass 2 in turn.
void CheckNodeMap(const NodeBranchGraph& graph);

/// Writes that the branches in two slots of a node may be joined, and describes their lines.
void LogBundledPair(const Node& node, size_t first, size_t second);

}  // namespace pondra
