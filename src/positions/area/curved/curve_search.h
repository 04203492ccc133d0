#pragma once

#include "engine/store/position_accessors.h"
#include "positions/area/area_search.h"
#include "positions/area/curved/centre_line_fit.h"

// What the generators of bent and of level text on a centre line have in common.

namespace pondra {

class AreaCandidate;

/// The generator that made a position, which is kept as its `zoneId`.
enum class CurveZone { Level = 1, Bent = 2 };

/// `variant` is 0 for the text on one line and 1 for the split text.
PositionIds CentreLineIds(CurveZone zone, int variant, int justification);

/// The pieces that are tried differ by so many percent of the centre line at an end, and lose so many at most.
inline constexpr int c_pieceStep = 5;
inline constexpr int c_maxPieceCut = 50;

/// The pieces for a label that overruns its area: from the middle half of the line out to all of it.
inline constexpr std::array<PercentPair, 6> c_overrunPieces{
    {{25, 75}, {20, 80}, {15, 85}, {10, 90}, {5, 95}, {0, 100}}};

/// A text may be this many times as wide as the line that it is tried on.
inline constexpr double c_pieceAllowance = 1.01;

/// A piece that is too short for an overrunning label is stretched, in growing steps, until this factor is reached.
inline constexpr double c_maxStretch = 100.0;
double NextStretch(double stretch);

/// Tries a label on fits to the centre line of its area, as that lies now. For its lifetime the engine is set up to
/// score on the area's local grid.
class CurveSearch {
 public:
  /// With `shift`, a label that overruns may do so by any distance.
  CurveSearch(Eng& eng, int ilab, OverrunStage stage, bool shift = false);

  Eng& eng() const { return m_eng; }
  int ilab() const { return m_ilab; }
  int iftr() const { return m_iftr; }
  OverrunStage stage() const { return m_stage; }
  bool overruns() const { return m_stage != OverrunStage::None; }
  bool hasMargin() const { return m_marginPercent != 0.0; }

  /// How far the label may leave its area.
  double overrunDistance() const { return m_overrunDistance; }

  /// That of the text's longer line.
  double TextWidth(int variant) const;

  /// Whether the text is no wider than a piece of the centre line that is stretched so many times.
  bool FitsPiece(int variant, PercentPair piece, double stretch) const;

  /// Gives the candidate the fit and lays its text on it; false when the text runs off the curve.
  [[nodiscard]] bool LayOut(AreaCandidate& candidate, const CentreLineFit& fit) const;

  /// Whether the candidate that was just laid out lies in the area.
  bool LiesInArea(const AreaCandidate& candidate) const;

 private:
  Eng& m_eng;
  int m_ilab;
  int m_iftr;
  OverrunStage m_stage;
  double m_marginPercent;
  double m_overrunDistance;
  AreaSearchScope m_scope;
};

}  // namespace pondra
