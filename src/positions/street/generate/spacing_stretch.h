#pragma once

#include <optional>

namespace pondra {

class Eng;

/// Spreads the characters of unsplit street position `ipos`, which has no overrun, so that its name fills more of a
/// street that is longer than it: the widest spacing, to within `g_spacingTolerance`, at which the words still fit the
/// street and can be laid, and not above the label's largest spacing. Its parts are then adjusted again, from their
/// layout at that spacing. Nothing for a label whose spacing is fixed or may not stretch.
void StretchStreetCharSpacing(Eng& eng, int ilab, int ipos);

/// The search for the widest spacing of a text that still works, in percent of the width unit: from the spacing that it
/// has, the step doubles until a trial fails; then the interval between the last spacing that worked and the first that
/// failed is halved until it is no wider than `tolerance`, or until the next trial would be stored as the last one was.
class SpacingSearch {
 public:
  SpacingSearch(double start, double tolerance) : m_works(start), m_step(tolerance), m_tolerance(tolerance) {}

  /// The spacing to try after `trial`, which worked or failed; none when the search is over. The first trial is the
  /// spacing that it started from.
  std::optional<double> Next(double trial, bool failed);

  /// The widest spacing that worked; the start when none did.
  double Result() const { return m_works; }

 private:
  double m_works;
  std::optional<double> m_fails;  ///< The last spacing that failed.
  double m_step;
  double m_tolerance;
};

}  // namespace pondra
