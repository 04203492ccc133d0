#pragma once

namespace pondra {

class LineFtrList;
struct NodeBranchGraph;

/// Of two open lines with the same vertices, in either direction, and the same symbol and labels, drops the one that
/// stands later at their first node: its branch is emptied and the line leaves the list.
void RemoveDuplicateBranches(NodeBranchGraph& graph, LineFtrList& lines);

}  // namespace pondra
