#include "layout/path/curve_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/layout_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/path/parabola_search.h"
#include "layout/path/path_points.h"
#include "layout/path/path_text.h"
#include "layout/path/stored_curve_fit.h"
#include "model/features/feature.h"
#include "model/style/area_placement_properties.h"
#include "model/style/line_placement_properties.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

constexpr int c_fitDegree = 2;
constexpr int c_sampleSlot = 2;

// From the edge of the label's offset to the middle of a line of text, in text heights.
constexpr double c_innerLineDistance = 0.5;
constexpr double c_outerLineDistance = 1.5;

/// +1 for a position to the left of its line, -1 for one to the right.
double SideSign(const TrialPosition& position) { return position.offId == c_leftOfLine ? 1.0 : -1.0; }

void PlaceFitChord(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  const double width = GetLabelTextWidth(eng, ilab, HasSplitText(eng, ilab, ipos));
  const double percentPerUnit = PolylinePercentPerUnit(WorkingPath(eng, c_basePathSlot));
  const AlongPath start{PositionAt(eng, ilab, ipos).psnId - width * 0.5 * percentPerUnit,
                        AnchorShiftInLayout(eng, ilab, mode, ipos)};
  PlaceChordOnPath(eng, c_basePathSlot, start, width, rprm_rb_lab_ovr_max(eng, ilab));
}

/// The line between the ends of the chord, in the chord's frame: y is positive on the label's side.
const Polyline& SampleLabelChord(Eng& eng, double sideSign) {
  const ChordCursor& cursor = eng.chordCursor();
  const Polyline& line = WorkingPath(eng, c_basePathSlot);
  const auto [along, length] = ChordUnitVector(eng);

  Polyline& samples = eng.workingPaths().slots[c_sampleSlot];
  samples.AssignRepeated(1, {});
  // A vertex on the chord itself is kept: without it a curve could dip into a hollow across the line beside it.
  for (int vertex = cursor.g_chordStart.segment; vertex < cursor.g_chordEnd.segment; ++vertex) {
    const Point2D fromStart = line[vertex] - cursor.g_chordStart.point;
    samples.Append({std::abs(Dot(fromStart, along)), sideSign * Cross(along, fromStart)});
  }
  samples.Append({length, 0.0});
  return samples;
}

double AreaUnder(const Polyline& samples) {
  double area = 0.0;
  for (int sample = 1; sample < samples.Size(); ++sample) {
    area += (samples[sample].x - samples[sample - 1].x) * Midpoint(samples[sample - 1].y, samples[sample].y);
  }
  return area;
}

/// The first sample farthest from the chord on the side of `sign`. One abreast of the chord's ends is of no use.
std::optional<Point2D> ExtremeSample(const Polyline& samples, double sign) {
  const Point2D extreme = std::ranges::max(samples, {}, [&](Point2D sample) { return sign * sample.y; });
  if (extreme.x == samples.First().x || extreme.x == samples.Last().x) return std::nullopt;
  return extreme;
}

/// Makes the position's curve and its chord the current ones. False when it has none.
bool FitOrLoadCurve(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  eng.curveFit().failed = false;
  if (!PositionAt(eng, ilab, ipos).fitCurveStored) {
    FitLabelCurve(eng, ilab, mode, ipos);
    if (eng.layout().g_geometryFailed || eng.curveFit().failed) return false;
  }
  LoadStoredCurveFit(eng, ilab, ipos, c_fitDegree);
  return true;
}

CurvePart PartOfFirstLine(const Eng& eng, int ilab, int ipos) {
  if (!HasSplitText(eng, ilab, ipos)) return CurvePart::Inner;
  const bool runsAlongChord =
      !Lab_Properties(eng, ilab)->keepUpright || GetChordReadingDirection(eng, ilab) == ChordDirection::Forward;
  const bool aboveLine = runsAlongChord == (PositionAt(eng, ilab, ipos).offId == c_leftOfLine);
  return aboveLine ? CurvePart::Outer : CurvePart::Inner;
}

void BuildCurvePaths(Eng& eng, int ilab, int ipos, CurvePart firstPart) {
  BuildPartCurvePath(eng, ilab, ipos, firstPart, c_firstCurveSlot);
  if (HasSplitText(eng, ilab, ipos)) BuildPartCurvePath(eng, ilab, ipos, OtherPart(firstPart), c_secondCurveSlot);
}

/// Whether the class wants its labels above the line and the position's side lies below it, or the other way round.
bool IsOnWrongSide(const Eng& eng, int ilab, double sideSign) {
  const LineLabelPlacementProperties* const line = Lab_LineProperties(eng, ilab);
  if (!line) return false;
  const double upwards = sideSign * ChordUnitVector(eng).direction.x;
  return (upwards < 0.0 && line->lineCode == LabelSide::Above) || (upwards > 0.0 && line->lineCode == LabelSide::Below);
}

/// How far to the left of the line the middle of a line of text runs.
double PartDistance(const Eng& eng, int ilab, int ipos, CurvePart part) {
  const double sideSign = SideSign(PositionAt(eng, ilab, ipos));
  const bool changesSide = IsOnWrongSide(eng, ilab, sideSign);
  if (changesSide && HasSplitText(eng, ilab, ipos)) part = OtherPart(part);

  const CurrentLabelBlock& block = eng.currentLabel().block;
  const double heights =
      part == CurvePart::Outer ? block.LineSpacingFraction() + c_outerLineDistance : c_innerLineDistance;
  const RawLabel& label = LabelObject(eng, ilab);
  const LabelOffset& offset = label.properties()->offset;
  const double symbolRadius = offset.mode == OffsetMode::FromSymbolEdge ? label.GetFeature()->GetSymbolRadius() : 0.0;
  return (heights * block.textHeight + (offset.offset + symbolRadius)) * (changesSide ? -sideSign : sideSign);
}

/// For a label that follows a parallel of its whole feature, how often that is smoothed.
std::optional<int> OutlineSmoothings(const Eng& eng, int ilab) {
  const AreaLabelPlacementProperties* const area = Lab_AreaProperties(eng, ilab);
  if (IsRiverLineLabel(eng, ilab) || (area && area->areaMode == AreaMode::River)) return eng.quality().iqlt_wpt_3;
  if (area && area->code() == AreaPlacementCode::CurvedOutside) return eng.quality().iqlt_wpt_4;
  return std::nullopt;
}

}  // namespace

CurvePart FitCurveToLabelPath(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  if (!FitOrLoadCurve(eng, ilab, mode, ipos)) return CurvePart::Inner;
  const CurvePart firstPart = PartOfFirstLine(eng, ilab, ipos);
  BuildCurvePaths(eng, ilab, ipos, firstPart);
  return firstPart;
}

void FitCurveToLabelPathParts(Eng& eng, int ilab, OutlineCase mode, int ipos, CurvePart firstPart) {
  if (FitOrLoadCurve(eng, ilab, mode, ipos)) BuildCurvePaths(eng, ilab, ipos, firstPart);
}

void FitLabelCurve(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  PlaceFitChord(eng, ilab, mode, ipos);
  const Polyline& samples = SampleLabelChord(eng, SideSign(PositionAt(eng, ilab, ipos)));
  const std::optional<Point2D> hump = ExtremeSample(samples, 1.0);
  const std::optional<Point2D> hollow = ExtremeSample(samples, -1.0);

  CurveFit& fit = eng.curveFit();
  fit.g_fitChordLength = samples.Last().x;
  fit.g_lineChordArea = AreaUnder(samples);
  fit.g_fitSideExcursion = hump ? hump->y : 0.0;
  fit.g_fitOtherExcursion = hollow ? hollow->y : 0.0;

  ParabolaSearch search(samples.points(), eng.quality().iqlt_wpt_2, RunShortcuts(eng));
  fit.failed = (hump && !search.SearchAbout(*hump)) || (hollow && !search.SearchAbout(*hollow));
  const Parabola best = search.Best();
  fit.g_curveCoefficients = {best.constant, best.linear, best.quadratic};
  fit.g_fitCurveArea = search.BestArea();
  if (!fit.failed) StoreCurveFit(eng, ilab, ipos, c_fitDegree);
}

void BuildPartCurvePath(Eng& eng, int ilab, int ipos, CurvePart part, int slot) {
  Polyline& path = eng.workingPaths().slots[slot];
  const double distance = PartDistance(eng, ilab, ipos, part);
  if (const std::optional<int> smoothings = OutlineSmoothings(eng, ilab)) {
    path = LabelObject(eng, ilab).GetFeature()->GetOffsetOutlineFrom(distance, *smoothings, RunShortcuts(eng));
    return;
  }

  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const CurveCoefficients& curve = eng.curveFit().g_curveCoefficients;
  const auto [along, length] = ChordUnitVector(eng);
  const Point2D left = LeftNormal(along);
  const Point2D origin = position.cnt + distance * left;
  const int numPoints = IsPolynomialLinear(curve, c_fitDegree) ? 2 : eng.quality().iqlt_wpt_1;
  const double step = length / (numPoints - 1);

  path.Clear();
  for (int point = 0; point < numPoints; ++point) {
    const double x = point * step;
    const double height = EvaluatePathPolynomial(curve, c_fitDegree, x) * SideSign(position);
    path.Append(origin + (x - length * 0.5) * along + height * left);
  }
}

double EvaluatePathPolynomial(const CurveCoefficients& curve, int degree, double x) {
  double value = 0.0;
  for (int power = degree; power >= 0; --power) value = value * x + curve[power];
  return value;
}

bool IsPolynomialLinear(const CurveCoefficients& curve, int degree) {
  for (int power = 2; power <= degree; ++power) {
    if (curve[power] != 0.0) return false;
  }
  return true;
}

}  // namespace pondra
