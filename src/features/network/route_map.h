#pragma once

#include <cstdint>

#include "features/network/line_analysis.h"

namespace pondra {

/// The lines of a run. It also joins lines through junctions, but only labelled ones with the same symbol, text and
/// font, and it makes a route of each line that ends without being joined.
class RouteMap final : public LineFtrList {
 public:
  /// In labelling mode 0, "Unambiguous", nothing is joined where three lines of one symbol meet.
  RouteMap(Eng& eng, int32_t labellingMode) : LineFtrList(eng, TableRole::Placement), m_labellingMode(labellingMode) {}

  /// Becomes a copy of `source` and joins its lines further. `graph` is the one with which `source` was joined.
  void BuildConnectivity(const LineFtrList& source, NodeBranchGraph& graph);

  bool CanBundle(const Feature& a, const Feature& b) const override;

 private:
  void BuildGraph(NodeBranchGraph& graph) override;
  size_t AnalyseBranches(NodeBranchGraph& graph, Node& node) override;
  Branch& ChooseEditedBranch(Branch& first, Branch& second) const override;

  size_t PairBranches(Node& node) const;

  int32_t m_labellingMode;
};

}  // namespace pondra
