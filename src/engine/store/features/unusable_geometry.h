#pragma once

#include "support/exact_memo.h"
#include "support/plain_mode.h"

namespace pondra {

class Eng;

/// `HasUnusableGeometry` for a pass over the labels, in which the many labels of a long line would each read all its
/// vertices again: whether the last feature asked about repeats a vertex is kept under the stamp of its vertices. With
/// `Shortcuts::Bypass` every feature is read afresh.
class UnusableGeometryTest {
 public:
  explicit UnusableGeometryTest(Shortcuts shortcuts) : m_shortcuts(shortcuts) {}
  bool operator()(const Eng& eng, int iftr);

 private:
  Shortcuts m_shortcuts;
  LastMemo<bool, 1> m_repeats;  ///< Whether a vertex repeats, under the feature and the stamp of its vertices.
};

}  // namespace pondra
