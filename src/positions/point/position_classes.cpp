#include "positions/point/position_classes.h"

#include "model/positions/trial_position.h"
#include "model/style/stacking_properties.h"
#include "positions/point/position_numbers.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

/// Within this many positions of straight above or below, a label is not beside its point.
constexpr int c_centredReach = 6;

/// Whether a position lies to the right of the point, and more than `margin` positions from the vertical through it.
bool IsOnTheRight(int number, int margin) {
  return number > c_positionAbove + margin && number < c_positionBelow - margin;
}

bool IsOnTheLeft(int number, int margin) {
  return number < c_positionAbove - margin || number > c_positionBelow + margin;
}

}  // namespace

int ClassifyPointPosition(const Eng& eng, int ilab, int number) {
  switch (iprm_rb_lab_spl_jus(eng, ilab)) {
    case StackJustification::BySide:
      if (IsOnTheRight(number, c_centredReach)) return c_justifyLeft;
      return IsOnTheLeft(number, c_centredReach) ? c_justifyRight : c_justifyCentre;
    case StackJustification::LeftOrRight:
      return number == c_positionAbove || IsOnTheRight(number, 0) ? c_justifyLeft : c_justifyRight;
    default:
      return GetPointPositionClassLimit(eng, ilab);
  }
}

int GetPointPositionClassLimit(const Eng& eng, int ilab) {
  switch (iprm_rb_lab_spl_jus(eng, ilab)) {
    case StackJustification::LeftOrRight:
    case StackJustification::Left:
      return c_justifyLeft;
    case StackJustification::Right:
      return c_justifyRight;
    default:
      return c_justifyCentre;
  }
}

}  // namespace pondra
