#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/store/label_store.h"
#include "geometry/angle.h"
#include "layout/results/core_label_segments.h"
#include "model/labels/straight_layout.h"
#include "support/point_matchers.h"
#include "support/test_map.h"

namespace pondra {

/// A piece of a text that is laid straight from a point of its baseline.
struct TextRun {
  std::u16string text;
  Point2D start;
  double degrees = 0.0;
  bool startsLine = false;
};

inline TextRun NewLine(std::u16string text, Point2D start, double degrees = 0.0) {
  return {std::move(text), start, degrees, true};
}

inline auto HasExtent(const Envelope& expected) {
  const auto corners = [](const Envelope& box) { return std::vector{LowerLeft(box), UpperRight(box)}; };
  return testing::ResultOf(corners, AreAt(corners(expected)));
}

/// Lays texts out by hand, as the result of the first label of `map`: of a point at (100, 100) unless one was added.
class LaidLabels : public testing::Test {
 protected:
  void UseStreet() {
    map.AddStreet({{0, 50}, {300, 50}}, u"Given");
    map.RunThrough(ProcessNumber::None);
  }

  /// A label with boxes, but without lines or words.
  PlacedLabel& LayBoxes(const std::vector<TextRun>& runs) {
    if (LabelCount(map.eng()) == 0) {
      map.AddPoint({100, 100}, u"Given");
      map.RunThrough(ProcessNumber::None);
    }
    PlacedLabel& label = m_labels.emplace_back(LabelObject(map.eng(), 1));
    label.result.m_chosenPosition = 1;
    for (const TextRun& run : runs) {
      const int first = label.GetCharacterCount();
      label.SetPlacedText(label.GetPlacedText() + run.text);
      label.SetAngle(ToRadians(run.degrees));
      LayOutStraightRun(label, {first, c_toLastCharacter}, run.start, VerticalAlignment::Baseline, Justification::Left);
    }
    return label;
  }

  /// A finished label.
  PlacedLabel& Lay(const std::vector<TextRun>& runs) {
    PlacedLabel& label = LayBoxes(runs);
    std::vector<CharacterRole> roles;
    for (const TextRun& run : runs) {
      roles.push_back({.startsLine = run.startsLine});
      roles.resize(roles.size() + run.text.size() - 1);
    }
    BuildCoreLabelSegments(label, roles);
    return label;
  }

  TestMap map;

 private:
  std::deque<PlacedLabel> m_labels;
};

}  // namespace pondra
