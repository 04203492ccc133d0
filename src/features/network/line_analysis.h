#pragma once

#include <cstdint>

#include <algorithm>
#include "model/features/feature_list.h"

namespace pondra {

struct NodeBranchGraph;

/// A list of lines that can join those which continue one another.
class LineFtrList : public FtrList {
 public:
  using FtrList::FtrList;

  /// Becomes a copy of `source` and joins its lines at the nodes of `graph`. False when that could not be done.
  bool BuildConnectivity(const LineFtrList& source, NodeBranchGraph& graph);

  /// Makes `graph` ready for joining the lines of this list.
  void BuildGraph(NodeBranchGraph& graph);

  void Sort(bool (*goesBefore)(const Feature*, const Feature*)) { std::ranges::stable_sort(m_features, goesBefore); }
};

/// The lines of a run: joined by stricter rules than the host's list, and never by editing a feature of the host.
class RouteMap final : public LineFtrList {
 public:
  RouteMap(Eng& eng, int32_t labellingMode) : LineFtrList(eng, TableRole::Placement), m_labellingMode(labellingMode) {}

  /// 1 for "Minimise", else "Unambiguous".
  int32_t labellingMode() const { return m_labellingMode; }

 private:
  int32_t m_labellingMode;
};

/// Turns round the lines that run mostly from right to left, unless their labels depend on their direction.
void OrientLineFeaturesLeftToRight(LineFtrList& lines);

/// Writes the nodes of the graph to the log, when the connection is being debugged.
void CheckNodeMap(const NodeBranchGraph& graph);

/// Joins the lines that continue one another at the nodes of `graph`. False when a pair could not be joined.
bool FindBundles(LineFtrList& lines, NodeBranchGraph& graph);

}  // namespace pondra
