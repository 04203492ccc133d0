#include "placement/contour/contour_positions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/labels/label_pairs.h"
#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/fit_scale_state.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "geometry/angle.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "layout/layout_check_guard.h"
#include "layout/measures/label_size.h"
#include "layout/path/base_path.h"
#include "layout/path/path_points.h"
#include "layout/shape_cache.h"
#include "model/style/font.h"
#include "placement/contour/contour_layout_memo.h"
#include "placement/contour/contour_lines.h"
#include "positions/common/label_generation.h"
#include "positions/common/position_limit.h"
#include "positions/common/strategy_fallback.h"
#include "positions/filter/filter_chain.h"
#include "support/numeric.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/alignment.h"
#include "text/measure/label_dimensions.h"
#include "text/upright_text.h"

namespace pondra {
namespace {

constexpr int c_leastWindow = 5;
constexpr int c_maxSearchPercent = 5;

// Deviations from the chord, and the scores of those that are too large.
constexpr double c_halfHeightDeviation = 100.0;
constexpr int32_t c_strictFailure = 200;
constexpr int32_t c_lenientFailure = 250;

enum class Scoring { Strict, Lenient };

/// Calls `visit` for `start` and then outwards, first to the side of `firstStep`, for the percentages of `range`.
template <class Visit>
void VisitOutwards(NumberRange range, int start, int firstStep, Visit visit) {
  const auto visitInRange = [&](int percent) {
    if (percent >= range.first && percent <= range.last) visit(percent);
  };
  visitInRange(start);
  for (int away = 1; start - away >= range.first || start + away <= range.last; ++away) {
    visitInRange(start + away * firstStep);
    visitInRange(start - away * firstStep);
  }
}

template <class Visit>
void VisitFromMiddle(NumberRange range, Visit visit) {
  VisitOutwards(range, (range.first + range.last) / 2, -1, visit);
}

/// How far the path strays to the left of the cursor's chord, and to its right, added up.
double MeasureContourChordDeviation(const Eng& eng, int ilab) {
  const PathPlace& start = eng.chordCursor().g_chordStart;
  const PathPlace& end = eng.chordCursor().g_chordEnd;
  const Polyline& path = WorkingPath(eng, c_basePathSlot);
  const Point2D chord = end.point - start.point;
  const Point2D along = ScaleVectorToLength(chord, 1.0);

  double left = 0.0;
  double right = 0.0;
  for (int vertex = start.segment; vertex < end.segment; ++vertex) {
    const Point2D step = path[vertex] - start.point;
    if (Dot(step, chord) < 0.0 || Dot(step, chord) > Dot(chord, chord)) return 2.0 * c_halfHeightDeviation;
    left = std::max(left, Cross(along, step));
    right = std::max(right, -Cross(along, step));
  }
  return (left + right) * 2.0 * c_halfHeightDeviation / Lab_Font(eng, ilab)->TextHeight();
}

int32_t ScoreContourChordDeviation(const Eng& eng, int ilab, Scoring scoring) {
  if (WorkingPath(eng, c_basePathSlot).Size() == 2) return 0;  // A straight contour cannot stray from its chords.
  const double deviation = MeasureContourChordDeviation(eng, ilab);
  if (deviation <= c_halfHeightDeviation) return scoring == Scoring::Strict ? TruncateToInt(deviation) : 0;
  if (scoring == Scoring::Strict) return c_strictFailure;
  return deviation <= 2.0 * c_halfHeightDeviation ? TruncateToInt(deviation) : c_lenientFailure;
}

/// The width of a label's text. Nothing that it depends on changes while one fitting of the text generates its
/// positions, so it is measured for the first of them, unless the text is stacked by parts, which each position may
/// take differently.
class TextWidth {
 public:
  /// A plain one measures the text for every position.
  explicit TextWidth(bool plain) : m_plain(plain) {}

  bool IsPlain() const { return m_plain; }

  double Of(Eng& eng, int ilab, int ipos) {
    if (m_width && !m_plain) return *m_width;
    const double width = MeasureReferenceLineOffset(eng, ilab, ipos, c_contourBoxCase).size.fullWidth;
    if (!LabelObject(eng, ilab).IsPartMode()) m_width = width;
    return width;
  }

 private:
  bool m_plain;
  std::optional<double> m_width;
};

/// A position in the making, at the end of its label's list. It is dropped again unless it is kept.
class Candidate {
 public:
  /// Laid at its own percentage.
  Candidate(Eng& eng, int ilab, int percent, TextWidth& textWidth)
      : m_eng(eng), m_ilab(ilab), m_percent(percent), m_textWidth(textWidth) {
    Append();
    Lay(0.0);
  }
  /// Not laid yet, for a caller that knows already whether it would leave its contour at its own percentage, and
  /// lays it elsewhere before anything else.
  Candidate(Eng& eng, int ilab, int percent, TextWidth& textWidth, bool offPathAtPercent)
      : m_eng(eng), m_ilab(ilab), m_percent(percent), m_textWidth(textWidth), m_offPath(offPathAtPercent) {
    Append();
  }
  Candidate(const Candidate&) = delete;
  ~Candidate() {
    if (!m_kept && !m_dropped) LabelObject(m_eng, m_ilab).PopTrialPosition();
  }

  /// Drops it now, before other positions are appended.
  void Drop() {
    LabelObject(m_eng, m_ilab).PopTrialPosition();
    m_dropped = true;
  }

  Point2D ReferencePoint() const { return GetPositionReferencePoint(m_eng, m_ilab, m_ipos, c_contourBoxCase); }

  /// Whether it has ever been laid off its contour.
  bool LeftContour() const { return m_offPath; }

  /// Puts the cursor on the chord whose middle is at `percent`, and returns that middle.
  Point2D PlaceContourLabelAtPercent(double percent) {
    const double width = Width();
    const double start = percent - 0.5 * width * PolylinePercentPerUnit(WorkingPath(m_eng, c_basePathSlot));
    PlaceChordOnPath(m_eng, c_basePathSlot, {.percent = start}, width);
    return Midpoint(m_eng.chordCursor().g_chordStart.point, m_eng.chordCursor().g_chordEnd.point);
  }

  /// Moves the position `offset` percent away from its own percentage. False when that takes it off its contour.
  bool Lay(double offset) {
    Position().contourValue = static_cast<float>(offset);
    const LayoutCheckGuard check(m_eng);
    const Point2D middle = PlaceContourLabelAtPercent(m_percent + double{Position().contourValue});
    const bool offPath = m_eng.layout().g_geometryFailed;
    if (offPath) m_offPath = true;
    SetPositionFromReferencePoint(m_eng, m_ilab, m_ipos, c_contourBoxCase, middle);
    return !offPath;
  }

  /// Lays it at the offset, of `window` evenly spaced ones, that brings it nearest to `target`. Where those lie does
  /// not depend on the target, so the memo keeps them.
  double TuneContourOffsetToTarget(Point2D target, int window, ContourLayoutMemo& memo) {
    double best = 0.0;
    double bestDistance = PointDistanceSquared(ReferencePoint(), target);
    std::vector<LaidAtOffset>& offsets = memo.Of(m_eng, m_ilab, Width()).offsets[{m_percent, window}];
    if (offsets.empty()) offsets = LayAtOffsets(window);
    for (const LaidAtOffset& laid : offsets) {
      if (laid.offPath) m_offPath = true;
      if (const double distance = PointDistanceSquared(laid.reference, target); distance < bestDistance) {
        bestDistance = distance;
        best = laid.offset;
      }
    }
    Lay(best);
    return best;
  }

  /// Turns it along its chord. False when it has ever left the contour, or is too steep for its class.
  bool Orient() {
    if (m_offPath) return false;
    if (TextFormOf(LabelAlgOrDefault(m_eng, m_ilab)) != TextForm::Horizontal) {
      const ChordCursor& chord = m_eng.chordCursor();
      double angle = DirectionAngleDegrees(chord.g_chordStart.point, chord.g_chordEnd.point);
      if (IsKeptUprightOnPage(m_eng, m_ilab)) {
        angle = MakeLabelAngleUpright(m_eng, m_ilab, angle);
        const double steepest = std::abs(ContourSettingsOf(m_eng, m_ilab).contourInterval);
        if (angle > steepest && angle < c_fullTurnDegrees - steepest) return false;
      }
      RotatePositionAboutReference(m_eng, m_ilab, m_ipos, c_contourBoxCase, angle);
      Position().shiftOvlChrsRqd = true;
    }
    StorePositionReduction(m_eng, m_ilab, m_ipos);
    return true;
  }

  /// Nothing that a position's size depends on changes while it is laid and turned, so it is measured once.
  double Width() {
    if (!m_width || m_textWidth.IsPlain()) m_width = m_textWidth.Of(m_eng, m_ilab, m_ipos);
    return *m_width;
  }

  void KeepIfUsable(Scoring scoring) {
    if (!Orient()) return;
    m_kept = true;
    Position().geomScore = ScoreContourChordDeviation(m_eng, m_ilab, scoring);
    if (GetPositionBoundsState(m_eng, m_ilab, m_ipos) == BoundsState::NeverStored) return;
    BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, m_ipos, c_plainFootprint,
                       WorkTableSlotOfPosition(m_eng, m_ilab, m_ipos));
    StorePositionBounds(m_eng, m_ilab, m_ipos);
  }

 private:
  TrialPosition& Position() const { return PositionAt(m_eng, m_ilab, m_ipos); }

  void Append() {
    AppendLabelTrialPosition(LabelObject(m_eng, m_ilab));
    m_ipos = LabelPositionCount(m_eng, m_ilab);
    TrlPsn_SetIds(m_eng, m_ilab, m_ipos, {.zoneId = 1, .psnId = static_cast<double>(m_percent)});
  }

  std::vector<LaidAtOffset> LayAtOffsets(int window) {
    const double limit = window < c_leastWindow ? 2.0 : 1.0;
    const double step = 2.0 * limit / (std::max(window, c_leastWindow) - 1);
    std::vector<LaidAtOffset> laid;
    for (double offset = -limit; offset <= limit; offset += step) {
      const bool onPath = Lay(offset);
      laid.push_back({offset, ReferencePoint(), !onPath});
    }
    return laid;
  }

  Eng& m_eng;
  int m_ilab;
  int m_percent;
  TextWidth& m_textWidth;
  int m_ipos = 0;
  bool m_offPath = false;
  bool m_kept = false;
  bool m_dropped = false;
  std::optional<double> m_width;
};

/// Every position is measured: the geometry of a kept position is built at the reduction that the position stores, in
/// single precision, and building it takes that reduction and measures the label again; so the positions after the
/// first kept one are measured at the fitting's reduction rounded to a float, and their width may differ from the
/// first one's in its last bits.
void GenerateContourPositionsInRange(Eng& eng, int ilab, NumberRange percents) {
  TextWidth textWidth(true);
  VisitFromMiddle(percents,
                  [&](int percent) { Candidate(eng, ilab, percent, textWidth).KeepIfUsable(Scoring::Strict); });
}

/// The percentages around the vertices that lie within a few percent of the path's length of `target`; all of them
/// when there are none.
NumberRange StretchNear(const Polyline& path, Point2D target) {
  const double length = PolylineLength(path);
  const auto percentAt = [&](std::ptrdiff_t vertex) {
    const auto within = static_cast<size_t>(std::clamp<std::ptrdiff_t>(vertex, 0, path.Size() - 1));
    return TruncateToInt(path.CumulativeLengths()[within] / length * c_wholeContourPercent);
  };
  for (int percent = 1; percent <= c_maxSearchPercent; ++percent) {
    const double reach = percent * length * 0.01;
    const Envelope box = GrowEnvelope(EnvelopeFromPoint(target), reach, reach);
    const auto isInBox = [&](Point2D vertex) { return EnvelopeContainsPoint(box, vertex); };
    const std::vector<Point2D>& points = path.points();
    const auto first = std::ranges::find_if(points, isInBox);
    if (first == points.end()) continue;
    const auto behindLast = std::find_if(points.rbegin(), points.rend(), isInBox).base();
    return {percentAt(first - points.begin() - 1),
            std::min(percentAt(behindLast - points.begin()) + 1, c_wholeContourPercent)};
  }
  return {0, c_wholeContourPercent};
}

struct NearestPercent {
  int percent = 0;
  int firstStep = -1;  ///< Towards the nearer of its neighbours.
};

LaidAtPercent LayAtPercent(Candidate& candidate, int percent) {
  LaidAtPercent laid;
  laid.usable = candidate.Orient();
  if (!laid.usable) return laid;
  laid.reference = candidate.ReferencePoint();
  if (percent > 0 && percent < c_wholeContourPercent) {
    laid.middleBefore = candidate.PlaceContourLabelAtPercent(percent - 1);
    laid.middleBehind = candidate.PlaceContourLabelAtPercent(percent + 1);
  }
  return laid;
}

/// The first percentage is always laid, which measures the text, and so tells whether the memo's layouts still hold.
std::optional<NearestPercent> FindNearestPercent(Eng& eng, int ilab, Point2D target, ContourLayoutMemo& memo,
                                                 TextWidth& textWidth) {
  std::optional<NearestPercent> nearest;
  double nearestDistance = 0.0;
  LabelLayouts* layouts = nullptr;
  VisitFromMiddle(StretchNear(WorkingPath(eng, c_basePathSlot), target), [&](int percent) {
    if (!layouts || !layouts->atPercent[percent]) {
      Candidate candidate(eng, ilab, percent, textWidth);
      const LaidAtPercent laid = LayAtPercent(candidate, percent);
      if (!layouts) layouts = &memo.Of(eng, ilab, candidate.Width());
      layouts->atPercent[percent] = laid;
      layouts->offPathAt[percent] = candidate.LeftContour();
    }
    const LaidAtPercent& laid = *layouts->atPercent[percent];
    if (!laid.usable) return;
    const double distance = PointDistanceSquared(laid.reference, target);
    if (nearest && distance >= nearestDistance) return;

    nearestDistance = distance;
    nearest = NearestPercent{percent, nearest ? nearest->firstStep : -1};
    if (percent == 0 || percent == c_wholeContourPercent) return;
    const double before = PointDistanceSquared(laid.middleBefore, target);
    const double behind = PointDistanceSquared(laid.middleBehind, target);
    nearest->firstStep = behind < before ? 1 : -1;
  });
  return nearest;
}

/// Lays the neighbours of the plan's own percentage, outwards from it, each shifted towards it by a share of its way
/// there and by the tuning.
void LayPlannedNeighbours(Eng& eng, int ilab, const PositionsPlan& plan, LabelLayouts& layouts, TextWidth& textWidth) {
  const int best = plan.percent;
  const int half = std::max(plan.window, c_leastWindow) / 2;
  const NumberRange percents{std::max(best - half, 0), std::min(best + half, c_wholeContourPercent)};
  VisitOutwards(percents, best, plan.firstStep, [&](int percent) {
    if (percent == best) return;
    // Laid at its own percentage only to learn whether it leaves its contour there, which the memo may know.
    std::optional<bool>& offPathAtPercent = layouts.offPathAt[percent];
    std::optional<Candidate> candidate;
    if (offPathAtPercent) {
      candidate.emplace(eng, ilab, percent, textWidth, *offPathAtPercent);
    } else {
      candidate.emplace(eng, ilab, percent, textWidth);
      offPathAtPercent = candidate->LeftContour();
    }
    const double back = best - percent;
    candidate->Lay(back - back / half + plan.tuning);
    candidate->KeepIfUsable(Scoring::Lenient);
  });
}

/// Gives the label copies of the positions that its plan laid before, and their box.
void TakeLaidPositions(RawLabel& label, const LaidPositions& laid) {
  for (const TrialPosition& position : laid.positions) label.AddTrialPosition() = position;
  label.TrlPsnsBnds = laid.boundsAfter;
}

/// The positions of a plan are kept only for a label that starts without any, and whose text has one width in all of
/// them.
void GenerateContourPositionsNearPoint(Eng& eng, int ilab, Point2D target, int window, ContourLayoutMemo& memo) {
  memo.NoteLaying(eng, ilab, 0);
  TextWidth textWidth(IsPlainRun(eng));
  const std::optional<NearestPercent> nearest = FindNearestPercent(eng, ilab, target, memo, textWidth);
  if (!nearest) return;

  RawLabel& label = LabelObject(eng, ilab);
  const bool keepsPlans = !label.HasPositions() && !label.IsPartMode();
  const Envelope boundsBefore = label.TrlPsnsBnds;
  PositionsPlan plan;
  LabelLayouts* layouts = nullptr;
  {
    Candidate candidate(eng, ilab, nearest->percent, textWidth);
    layouts = &memo.Of(eng, ilab, candidate.Width());
    plan = {nearest->percent, nearest->firstStep, candidate.TuneContourOffsetToTarget(target, window, memo), window};
    if (keepsPlans) {
      const auto found = layouts->laid.find(plan);
      if (found != layouts->laid.end() && found->second.boundsBefore == boundsBefore) {
        candidate.Drop();
        memo.NoteLaying(eng, ilab, found->second.laying);
        return TakeLaidPositions(label, found->second);
      }
    }
    candidate.KeepIfUsable(Scoring::Lenient);
  }
  LayPlannedNeighbours(eng, ilab, plan, *layouts, textWidth);
  if (!keepsPlans) return;
  LaidPositions laid{
      .laying = memo.NewLaying(), .positions = {}, .boundsBefore = boundsBefore, .boundsAfter = label.TrlPsnsBnds};
  laid.positions.reserve(label.Positions().size());
  for (const TrialPositionHandle& position : label.Positions()) laid.positions.push_back(*position);
  memo.NoteLaying(eng, ilab, laid.laying);
  layouts->laid.emplace(plan, std::move(laid));
}

template <class Generate>
void RunContourPositionGeneration(Eng& eng, int ilab, Generate generate) {
  SetWorkingLabelPosition(eng, ilab);
  StartCompressionAndReduction(eng);
  GenerateWithStrategies(eng, ilab, [&](const FittingState&) {
    const LabelWorkTableGuard workTable(eng, ilab);
    generate();
    return LabelPositionCount(eng, ilab) > 0;
  });
  eng.workingPaths().ResetWorkingLabelState();
}

bool CanCarryLabel(const Eng& eng, int iftr, int ilab) {
  const double length = FeatureLength(eng, iftr);
  const Font* const font = Lab_Font(eng, ilab);
  return length > 0.0 && length >= Lab_MinFeatureLength(eng, ilab) && font && font->TextHeight() > 0.0 &&
         font->DefaultWordSpacing() > 0.0;
}

/// Makes slot 1 the label's contour as digitised, from the memo where it has one.
void ExtractContourPath(Eng& eng, int ilab, ContourLayoutMemo* memo) {
  // The stretch of a label that shares its line with another is its own.
  if (!memo || PairedLabel(eng, ilab) != 0) return ExtractFeatureSubPath(eng, ilab, SubPathForm::AsDigitised);
  const int iftr = LabelFeatureIndex(eng, ilab);
  if (const Polyline* const kept = memo->FindPath(eng, iftr)) {
    eng.workingPaths().ResetWorkingLabelState();
    eng.workingPaths().slots[c_basePathSlot] = *kept;
    return;
  }
  ExtractFeatureSubPath(eng, ilab, SubPathForm::AsDigitised);
  memo->KeepPath(eng, iftr, WorkingPath(eng, c_basePathSlot));
}

template <class Generate>
int Regenerate(Eng& eng, int ilab, ContourLayoutMemo* memo, Generate generate) {
  RawLabel& label = LabelObject(eng, ilab);
  label.ClearTrialPositions();
  if (memo) memo->NoteLaying(eng, ilab, 0);
  const int iftr = LabelFeatureIndex(eng, ilab);
  if (CanCarryLabel(eng, iftr, ilab)) {
    SetupMapExtent(eng, iftr);
    LoadLabelWorkRecord(eng, ilab, c_contourBoxCase);
    ExtractContourPath(eng, ilab, memo);
    RunContourPositionGeneration(eng, ilab, generate);
    const int laid = label.PositionCount();
    LimitTrialPositions(label);
    if (memo && label.PositionCount() != laid) memo->NoteLaying(eng, ilab, 0);
    eng.fitScale().Reset();
    MeasureLabel(eng, ilab);
  }
  RecordLabelHasPositions(eng, ilab);
  return label.PositionCount();
}

}  // namespace

int RegenerateContourLabelPositions(Eng& eng, int ilab, NumberRange percents) {
  return Regenerate(eng, ilab, nullptr, [&] { GenerateContourPositionsInRange(eng, ilab, percents); });
}

int RegenerateContourLabelPositions(Eng& eng, int ilab, Point2D target, int count, ContourLayoutMemo& memo) {
  return Regenerate(eng, ilab, &memo, [&] { GenerateContourPositionsNearPoint(eng, ilab, target, count, memo); });
}

int FilterContourLabelPositions(Eng& eng, int ilab) {
  RankPositionsBySurroundings(eng, ilab, FilterMode::All);
  CountLowRankPositions(eng, ilab);
  return TopRankPositionCount(eng, ilab);
}

}  // namespace pondra
