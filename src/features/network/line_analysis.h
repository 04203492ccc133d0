#pragma once

#include <cstddef>

#include "model/features/feature_list.h"

namespace pondra {

struct Branch;
struct Node;
struct NodeBranchGraph;

/// A list of lines that can join those which continue one another. As it is, it has the cautious rules for the host's
/// lines: it joins only where no other labelled line, and none that looks the same, meets them. A join never edits a
/// feature of the host, but a copy that takes its place in the list.
class LineFtrList : public FtrList {
 public:
  using FtrList::FtrList;

  /// Orients the lines, sorts them from the shortest, builds `graph` from them and joins them. Joined lines count as
  /// the host's from then on.
  void JoinInputLines(NodeBranchGraph& graph);

  /// Whether two lines that meet may be labelled as one.
  virtual bool CanBundle(const Feature& a, const Feature& b) const;

 protected:
  /// Prepares `graph` for this list, and joins the lines at each of its nodes.
  void JoinLines(NodeBranchGraph& graph);

  /// Makes the branches of `graph` those that this list may join.
  virtual void BuildGraph(NodeBranchGraph& graph);

  /// Classes a node, moves the pairs that are to be joined there to the front of its branches, and returns their
  /// number.
  virtual size_t AnalyseBranches(NodeBranchGraph& graph, Node& node);

  /// The one of two branches whose line is to take up the other's.
  virtual Branch& ChooseEditedBranch(Branch& first, Branch& second) const;

 private:
  void FindBundles(NodeBranchGraph& graph);

  /// Makes one branch of two open ones that meet at `node`, and empties the other.
  void ConnectBranchPair(Node& node, Branch& first, Branch& second);
};

/// Turns round the lines that run mostly from right to left, unless their labels depend on their direction.
void OrientLineFeaturesLeftToRight(const LineFtrList& lines);

}  // namespace pondra
