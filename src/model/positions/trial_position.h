#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "model/positions/sub_record.h"
#include "support/counted_ptr.h"

namespace pondra {

/// Geometric ranks run from 0, the best, to `c_worstRank`. A position counts as valid up to `c_worstValidRank`.
inline constexpr int8_t c_worstValidRank = 3;
inline constexpr int8_t c_worstRank = 7;

/// The values of `TrialPosition::justId`. The generators count through them, so they are plain numbers.
inline constexpr int8_t c_justifyLeft = 1;
inline constexpr int8_t c_justifyRight = 2;
inline constexpr int8_t c_justifyCentre = 3;

/// The `justId` of a generator's justification number: 1, 2, 3 and round again, so 0 gives 3 and 4 gives 1.
int8_t JustIdOf(int justificationNumber);

/// The factors of a curve's polynomial, of degree 4 at most.
using PolynomialCoefficients = std::array<double, 5>;

/// A point as a position stores it.
struct FloatPoint {
  float x = 0.0f;
  float y = 0.0f;

  static FloatPoint From(Point2D point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }
  Point2D ToPoint() const { return {x, y}; }
};

/// The box around a position's geometry, as the position stores it. It starts as "not stored".
struct PositionBounds {
  float xmin = 0.0f;
  float ymin = 0.0f;
  float xmax = -1.0f;
  float ymax = -1.0f;

  static PositionBounds From(const Envelope& box) {
    return {static_cast<float>(box.xmin), static_cast<float>(box.ymin), static_cast<float>(box.xmax),
            static_cast<float>(box.ymax)};
  }
  Envelope ToEnvelope() const { return {xmin, ymin, xmax, ymax}; }
  bool IsStored() const { return xmax >= xmin; }
};

/// The size of the text, in percent of its full size.
struct ReductionFactors {
  float width = 100.0f;
  float height = 100.0f;

  friend bool operator==(const ReductionFactors&, const ReductionFactors&) = default;
};

/// The curve that was fitted to the line under a line, boundary or river label, kept so that it is fitted only once.
struct TrialPositionFitCurve {
  PolynomialCoefficients coefficients{};  ///< The constant term first.
  FloatPoint dis;                         ///< The start of the fitted chord.
  FloatPoint rad;                         ///< The end of the fitted chord.
  int32_t offCrvGeomScore = 0;            ///< The shape score by which curved line positions are sorted.
};

/// The curve of a label inside an area, and the scores of any position of an area label.
struct TrialPositionCurve {
  double CrvCoefficient1 = 0.0;  ///< The polynomial. Of a parabola, 1 to 3 are the factors of t squared, t and 1.
  double CrvCoefficient2 = 0.0;
  double CrvCoefficient3 = 0.0;
  double CrvCoefficient4 = 0.0;
  double CrvCoefficient5 = 0.0;
  Point2D rotPivot;       ///< The point about which the area was turned by `RotAngle`; set whenever that is.
  float RotAngle = 0.0f;  ///< Degrees by which the area was turned while the curve was made.
  float CrvDisX = 0.0f;   ///< The start of the curve's chord.
  float CrvDisY = 0.0f;
  float CrvRadX = 0.0f;  ///< The end of the curve's chord.
  float CrvRadY = 0.0f;
  float CrvLenNorm = 0.0f;       ///< The curve's length over the longer side of the working extent.
  float ScoreParameter = 0.0f;   ///< The generator's measure of the curve: how well it fits, or how long it is.
  int32_t ARastScore : 31 = 0;   ///< The position's score on the area's local grid.
  bool IsCrvStored : 1 = false;  ///< The coefficients and the chord hold a curve.
};

/// One length for each word of a street label. Words count from 1.
class WordDistances {
 public:
  /// 0 for a word that was never set.
  double Get(int word) const {
    const auto index = static_cast<size_t>(word);
    return index < m_distances.size() ? m_distances[index] : 0.0;
  }

  /// A negative word number is ignored.
  void Set(int word, double distance);

 private:
  std::vector<double> m_distances;
};

/// How the text of a street label is laid, word by word.
struct TrialPositionTextLayout {
  int32_t crvIdStart = 0;   ///< The curve number at the start of the text.
  int32_t crvIdFinish = 0;  ///< The curve number at its finish.

  /// Where each word stands on the line: from the line's start, or from its end for a word laid against it.
  WordDistances dist1;
  WordDistances dist2;  ///< The share of `dist1` that corrects for an offset path being longer or shorter.
  WordDistances dist3;  ///< `dist1` as saved before words were moved.
  WordDistances dist4;  ///< `dist2` as saved before words were moved.

  float off = 0.0f;  ///< The signed offset of the text from the line.
  float spc = 0.0f;  ///< The character spacing, in percent of the font's width unit.
  float dev = 0.0f;  ///< The largest bend in the laid text, in degrees.

  /// The lengths by which the text may overrun the line's start and finish. The working paths depend on them: write
  /// them with `TrlPsn_SetFreeStart` and `TrlPsn_SetFreeFinish`.
  float freeStart = 0.0f;
  float freeFinish = 0.0f;
  float juncStart = 0.0f;   ///< How far the laid text does reach into the overrun at the start.
  float juncFinish = 0.0f;  ///< The same at the finish.

  int16_t numWords = 0;        ///< The words that are laid; the distances are kept for 1..numWords.
  uint8_t abbId = 0;           ///< The abbreviation level; 0 is the full text.
  int8_t sSSplId = 0;          ///< 1 or 2: both lines of split text stand on that one side of the street; else 0.
  int8_t crvTextMode = 0;      ///< Positive: the two lines of split text change sides.
  bool ReduceLeading = false;  ///< The lines of split text stand closer together.
  uint8_t minorRpt = 0;        ///< Which variant of its base position this is; 1 is the base itself.
  uint8_t majorRpt = 0;        ///< The number of that base position.
  uint8_t rptl = 0;            ///< The tag of the generation pass that made the position.
  int8_t ovrId = 0;            ///< The overrun step; positive when the text may run past the ends of the line.
  bool hypId = false;          ///< The text is hyphenated.
};

/// The layout of straight text whose characters are spread across an area.
struct TrialPositionExtraFloats {
  float startX = 0.0f;
  float centreX = 0.0f;
  float spacing = 0.0f;
};

/// The ways a text is cut, as a position's `splId` has them: in one line; stacked, or a street text in halves (three
/// words cut in halves keep the first two together); a street text after its first word, or in three pieces.
inline constexpr int8_t c_unsplit = 0;
inline constexpr int8_t c_splitInHalves = 1;
inline constexpr int8_t c_splitAfterFirstWord = 2;
inline constexpr int8_t c_splitInThree = 3;

/// One way of placing a label: where its text would stand, in what form, and how good that is. Lengths and coordinates
/// are in raster units. A map has hundreds of thousands of these, so what few of them need is kept in sub-records:
/// read those as `position.layout->off` and write them as `position.layout.Edit().off`.
struct TrialPosition {
  SubRecord<TrialPositionFitCurve> fitCurve;  ///< Holds a fit only while `fitCurveStored` is set.
  SubRecord<TrialPositionCurve> curve;
  SubRecord<TrialPositionTextLayout> layout;

  /// The point of the feature nearest to `cnt`, from which a leader line starts. Absent without a leader.
  SubRecord<Point2D> ftrAnchor;

  /// Shared between a position and its copies. Reach it through `Extra` and `EditExtra`.
  CountedPtr<TrialPositionExtraFloats> extra;

  Point2D cnt;                 ///< The point about which the label's geometry is built and turned.
  ReductionFactors rdcFactor;  ///< The compression and reduction of the text.
  uint64_t spl = 0;            ///< Bit j: the text is broken at its separator j, counted from 0.
  PositionBounds bounds;

  /// The candidate's number in its generator's scheme: 1..96 around a point; along a line, the percentage of the
  /// line's length at which the middle of the text stands.
  float psnId = 0.0f;
  float angle = 0.0f;         ///< The direction of the baseline in degrees; 0 is horizontal.
  float stepPct = 0.0f;       ///< The percentage of the offset range at which the position was made.
  float contourValue = 0.0f;  ///< Contour labels: a fine shift along the line, in percent, added to `psnId`.

  // Lower scores are better.
  int32_t rastScore = 0;          ///< The raster cost of the label's footprint.
  int32_t expandedRastScore = 0;  ///< The raster cost of the expanded footprint.
  int32_t geomScore = 0;          ///< How far the position is from what the class prefers, on its generator's scale.
  int32_t pairedRastScore = -1;   ///< The raster cost without the paired label's feature; negative until computed.

  int16_t splCount = 0;    ///< The total of the split's `SplitRecord`, clamped to 0..15.
  uint8_t splVariant = 0;  ///< The split id of a label with several split points; keys the character caches.
  int8_t geomRank = 0;     ///< 0 to `c_worstRank`. The filters only raise it.
  int8_t zoneId = 0;       ///< The zone around the point, or along the line, that the position lies in.
  int8_t radId = 0;        ///< The distance step; inside an area, 1 for a position that overruns it.
  int8_t splId = 0;        ///< How the text is cut: `c_unsplit` and its fellows.
  int8_t justId = 0;       ///< How stacked lines are justified: `c_justifyLeft` and its fellows. 0 until set.
  int8_t offId = 0;        ///< 0 on the feature; above that, the side of a line or the offset mode of a point.
  int8_t crvId = 0;        ///< 0 straight text, 1 curved.

  bool rastScorePruned : 1 = false;      ///< `rastScore` is a lower bound: its scan stopped at the cut-off.
  bool expandedScorePruned : 1 = false;  ///< The same for `expandedRastScore`.
  bool fitCurveStored : 1 = false;       ///< The fit is loaded from `fitCurve` instead of being computed.

  /// Characters that overlap on a bend are to be shifted apart. Every write of a word's distance sets it.
  bool shiftOvlChrsRqd : 1 = false;

  /// Whether the filters have left the position usable.
  bool IsValid() const { return geomRank <= c_worstValidRank; }

  /// Makes the rank at least `rank`.
  void RaiseGeomRank(int rank) {
    if (rank > geomRank) geomRank = static_cast<int8_t>(rank);
  }

  /// All 0 when the position has none.
  TrialPositionExtraFloats Extra() const { return extra ? *extra : TrialPositionExtraFloats{}; }

  /// Creates them on first use.
  TrialPositionExtraFloats& EditExtra();
};

}  // namespace pondra
