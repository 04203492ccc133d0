#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/map_result.h"

namespace pondra {

/// The runs made while it lives are plain: every shortcut is bypassed.
class [[nodiscard]] PlainRunsScope {
 public:
  PlainRunsScope() { setenv("PONDRA_PLAIN", "1", 1); }
  ~PlainRunsScope() { unsetenv("PONDRA_PLAIN"); }
  PlainRunsScope(const PlainRunsScope&) = delete;
  PlainRunsScope& operator=(const PlainRunsScope&) = delete;
};

/// The texts of labels with every character's box, to the last bit.
inline std::vector<std::pair<std::u16string, std::vector<Quad>>> LabelBoxes(const std::vector<ResultLabel>& labels) {
  std::vector<std::pair<std::u16string, std::vector<Quad>>> boxes;
  for (const ResultLabel& label : labels) boxes.emplace_back(label.text, label.boxes);
  return boxes;
}

}  // namespace pondra
