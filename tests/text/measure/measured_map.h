#pragma once

#include <gmock/gmock.h>

#include <string>

#include "engine/store/label_store.h"
#include "support/test_map.h"

namespace pondra {

/// A test map that is run as far as the measuring of its labels.
class MeasuredMap : public TestMap {
 public:
  Eng& Measure() { return RunThrough(ProcessNumber::LabelDimensions); }

  /// Lets the point labels be stacked: a space vanishes at a break, '-' ends its line, '(' starts the next, and '|'
  /// vanishes at a break that it forces.
  void StackPointLabels(int maxLines) {
    PondraEngine::StackingProperties& stacking = pointClass().Stack({.maxLines = maxLines});
    stacking.AddSeparator(u'-', {.breakAfter = true});
    stacking.AddSeparator(u'(', {});
    stacking.AddSeparator(u'|', {.forced = true, .visible = false});
  }

  /// Measures a map with one point, whose label is number 1.
  Eng& MeasurePointLabel(std::u16string_view text) {
    AddPoint({250, 250}, text);
    return Measure();
  }

  std::u16string Characters(TextSpan span) {
    std::u16string text;
    for (int cell = span.first; cell <= span.last; ++cell) text += LabelChar(eng(), cell);
    return text;
  }

  std::u16string Text(int ilab) { return Characters(GetLabelCharRange(eng(), ilab)); }
};

}  // namespace pondra
