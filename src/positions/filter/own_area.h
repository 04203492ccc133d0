#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"

// How the label that is in the corner arrays lies to its own area. The area's outline belongs to it.

namespace pondra {

struct CornerArrays;
class Eng;
class Polyline;

/// Whether `g_edgeSamples` points of each edge of each cell all lie in the area.
bool IsLabelInsideOwnArea(const Eng& eng, int ilab);

/// Whether the centres of the cells lie outside the area, and their edges too, at steps of half the area's smaller
/// extent. True without corners.
bool IsLabelOutsideOwnArea(const Eng& eng, int ilab);

/// Whether the label is outside its own area as `IsLabelOutsideOwnArea` tells, and covers no vertex of the area's
/// outline as `LabelCoversAreaVertex` tells: the same answer, for which only the runs of cells that come near the area
/// are looked at one by one. A long text pushed out of a small area has most of its cells far from it.
bool IsLabelClearOfOwnArea(const Eng& eng, int ilab);

/// A box that holds every point that the tests of a label's cells against an area take of cells `first` to `last`,
/// counted from 0: their corners, the fourth corners of their parallelograms, their centres and the samples along their
/// edges, with the slack that `SampleBox` allows for rounding. Everything when a corner is not finite or too large for
/// that to hold.
Envelope ReachOfCells(const CornerArrays& corners, int first, int last);

/// The cells of a label that `IsLabelClearOfOwnArea` takes together.
inline constexpr int c_cellsPerClearanceRun = 16;

/// Tells what `IsLabelClearOfOwnArea` would of the label in the corner arrays once it has been moved as it is, each of
/// the shifts added in turn to every corner and to the search box, without moving it. The box of each run of cells is
/// taken once; only the runs that may come near the area are moved, as they would be, and looked at one by one, and
/// each of those keeps the shifts it has taken for the next test.
class ShiftedOwnAreaTest {
 public:
  /// The corner arrays must go on holding the label as they do now while this is used.
  ShiftedOwnAreaTest(const Eng& eng, int ilab);
  ~ShiftedOwnAreaTest();
  ShiftedOwnAreaTest(const ShiftedOwnAreaTest&) = delete;
  ShiftedOwnAreaTest& operator=(const ShiftedOwnAreaTest&) = delete;

  /// Adds a shift after those so far.
  void Shift(Point2D shift);

  /// Whether the label, shifted by all so far, is clear of its own area.
  bool IsClear();

 private:
  struct MovedRun {
    size_t numShifts = 0;  ///< Of the shifts so far, those that the corners have taken.
    std::array<double, c_cellsPerClearanceRun * 4> x;
    std::array<double, c_cellsPerClearanceRun * 4> y;
  };

  const Eng& m_eng;
  int m_ilab;
  /// Of each run of cells as `IsLabelClearOfOwnArea` takes them: the box of their corners and of the fourth corners of
  /// their parallelograms, or nothing when a corner is not finite or too large.
  std::vector<std::optional<Envelope>> m_runBoxes;
  std::optional<Envelope> m_labelBox;                  ///< Of all the runs, when each has one.
  std::vector<std::unique_ptr<MovedRun>> m_movedRuns;  ///< Of each run, once it has been moved for a test.
  std::vector<Point2D> m_shifts;
  Envelope m_searchBox;  ///< As the shifts leave it.
  Point2D m_total;       ///< The sum of the shifts, and of their sizes across and up.
  double m_travel = 0.0;
};

enum class AreaFitMode {
  Test = 1,     ///< The label fits when at most `percent` of it lies outside.
  Measure = 2,  ///< It fits however much lies outside, unless `percent` is 0 or less.
};

struct AreaFit {
  bool fits = false;
  /// In `Measure` mode the share of the edge samples that lie outside, and 100 when nearly all do. Otherwise, and when
  /// the label is refused on other grounds, the percentage that was given.
  double percent = 0.0;
};

/// Allows the label no sample outside, and looks at single cells of the grid only.
inline constexpr double c_exactAreaFit = -1.0;

/// Tests the label, laid out at `ipos`, against the area and its local grid, which must be the raster window. A label
/// never fits when the centre of a cell lies off the grid, or a character covers a vertex of a hole.
AreaFit TestLabelFitsOwnArea(const Eng& eng, AreaFitMode mode, int ilab, int ipos, double percent);

/// Whether a drawn character of the label, laid out at `ipos`, covers a vertex of one of the lines.
bool LabelCoversPolylineVertex(const Eng& eng, int ilab, int ipos, std::span<const Polyline> lines);

}  // namespace pondra
