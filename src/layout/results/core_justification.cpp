/*
 * Works out how the lines of a label are justified and holds the result against the label's chosen
 * position. A label of several lines is measured, and the justification whose anchors deviate
 * least becomes its own, unless even that one is too far off. A label that is not justified can
 * get a default from its placement type. The comparison depends on the state left by these steps:
 * it either takes over the position's justification or only logs a difference.
 */
#include "layout/results/core_justification.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "model/features/feature.h"
#include "model/labels/straight_layout.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "support/log.h"

namespace pondra {
namespace {

/// Lines that are off by this many text heights, for each line farther down, follow no justification.
constexpr double c_maxDeviationInTextHeights = 0.1;

/// A label whose centre is within this share of its size from its point stands squarely over or beside it.
constexpr double c_centredShare = 1.0 / 6.0;

/// A label within this angle of the vertical stands above or below its point, and not to one side.
constexpr double c_verticalSectorDegrees = 45.0;

/// The `justId` of a position whose layout has no justification.
constexpr int8_t c_noJustId = -1;

struct JustificationFit {
  Justification justification;
  double deviation;
};

/// The most that a line's start, middle or end is off from the first line's, for each line between them.
JustificationFit FitJustification(const CoreLabel& label, Point2D direction, Justification justification) {
  const auto anchorOf = [&](int line) {
    return LineAnchorPoint(label, line, justification, VerticalAlignment::Baseline);
  };
  double deviation = 0.0;
  for (int line = 1; line < label.GetLineCount(); ++line) {
    deviation = std::max(deviation, std::abs(Dot(anchorOf(0) - anchorOf(line), direction)) / line);
  }
  return {justification, deviation};
}

// A tie with the centre goes to the centre, so lines that fit all three equally well are centred;
// a tie of left and right below the centre goes to the right.
JustificationFit BestJustification(const CoreLabel& label, Point2D direction) {
  const JustificationFit left = FitJustification(label, direction, Justification::Left);
  const JustificationFit right = FitJustification(label, direction, Justification::Right);
  const JustificationFit centre = FitJustification(label, direction, Justification::Centre);
  if (left.deviation < right.deviation && left.deviation < centre.deviation) return left;
  if (right.deviation <= left.deviation && right.deviation < centre.deviation) return right;
  return centre;
}

void MarkJustified(CoreLabel& label, Justification justification) {
  label.justification = justification;
  label.layoutState = LayoutState::Justified;
  label.marks.needsJustification = true;
}

Justification PointLabelJustification(const Feature& point, const CoreLabel& label) {
  const auto [width, height] = label.GetOrientedSize();
  Point2D offset = label.GetCentre() - point.geometry().First();
  if (std::abs(offset.x) <= width * c_centredShare) offset.x = 0.0;
  if (std::abs(offset.y) <= height * c_centredShare) offset.y = 0.0;
  // Has to come before the angle, which a zero offset does not have.
  if (offset == Point2D{}) return Justification::Centre;

  // A label to the right of its point has an angle near 0, which gives about -90 here and left
  // justification; one to the left gives about 90 and right justification. Exactly 45 from the
  // vertical already counts as a side.
  const double fromVertical = std::abs(AngleDegrees(offset.y, offset.x)) - c_quarterTurnDegrees;
  if (std::abs(fromVertical) < c_verticalSectorDegrees) return Justification::Centre;
  return fromVertical >= 0.0 ? Justification::Right : Justification::Left;
}

std::optional<Justification> JustificationOf(int8_t justId) {
  switch (justId) {
    case c_justifyLeft:
      return Justification::Left;
    case c_justifyRight:
      return Justification::Right;
    case c_justifyCentre:
      return Justification::Centre;
    default:
      return std::nullopt;
  }
}

template <class... Details>
void LogDisagreement(const CoreLabel& label, const char* what, int8_t justId, const Details&... details) {
  LogLine(LogCategory::DebugJustification, what, " type=", label.properties()->placementType, " JUST=", justId,
          details..., " ilab=", label.ilab, " fid=", label.id(), " '", label.CurrentText(), "'");
}

}  // namespace

void CalculateCoreJustification(CoreLabel& label) {
  const int lastLine = label.GetLineCount() - 1;
  if (lastLine < 1 || !label.UsesLineUnits()) return;

  const Point2D start = LineStartPoint(label, 0);
  const Point2D direction = UnitDirection(start, label.GetCharacterBaselineEnd(label.GetLine(0).last));
  const JustificationFit best = BestJustification(label, direction);
  // With text height 10, a deviation of 1 for each line is already irregular; the label then keeps
  // the justification and font it had.
  if (best.deviation >= c_maxDeviationInTextHeights * label.font()->TextHeight()) {
    label.layoutState = LayoutState::Irregular;
    return;
  }
  MarkJustified(label, best.justification);
  // `Cross` takes the distance square to the baseline, so a shift between the line starts does not
  // matter. It spans `lastLine` gaps: 24 over three lines gives 12.
  const double lineHeight = Cross(direction, start - LineStartPoint(label, lastLine)) / lastLine;
  label.EnsureOwnFont().SetLineHeight(lineHeight);
}

void SetDefaultCoreJustification(CoreLabel& label) {
  if (label.IsJustified()) return;
  if (label.properties()->placementType == PlacementType::Point) {
    label.justification = PointLabelJustification(*label.GetFeature(), label);
  } else {
    label.justification = label.IsLineType() ? Justification::Left : Justification::Centre;
  }
}

void CompareWithPositionJustification(CoreLabel& label) {
  const int ipos = label.result.m_chosenPosition;
  if (ipos == 0 || label.IsStreetLabel()) return;
  const int8_t justId = PositionAt(label.engine(), label.ilab, ipos).justId;
  if (justId == c_noJustId) return;

  const std::optional<Justification> wanted = JustificationOf(justId);
  if (label.IsStraight() && label.GetLineCount() >= 2 && label.NeedsJustification()) {
    LogDisagreement(label, "Failed just. test", justId);
    // A `justId` that stands for no known justification leaves the label its own, but the label is
    // marked as justified all the same.
    MarkJustified(label, wanted.value_or(label.justification));
  } else if (label.IsJustified() && label.GetResultStatus() == ResultStatus::Placed && wanted != label.justification) {
    // The label itself is not changed here. An unknown `justId` leaves `wanted` empty, which
    // differs from any justification and so is logged too.
    LogDisagreement(label, "Core != Calculated", justId, " calcJust=", label.justification);
  }
}

}  // namespace pondra
