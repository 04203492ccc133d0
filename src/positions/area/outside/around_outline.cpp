#include "positions/area/outside/around_outline.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/engine_options.h"
#include "engine/records/current_label_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/generation_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "geometry/path/polyline.h"
#include "geometry/path/polyline_measures.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/measures/label_measures.h"
#include "model/features/area/kept_rings.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "model/labels/raw_label.h"
#include "positions/area/outside/area_point_frame.h"
#include "positions/area/outside/area_point_score.h"
#include "positions/area/outside/area_push_memo.h"
#include "positions/area/outside/side_of_area.h"
#include "positions/common/label_generation.h"
#include "positions/filter/feature_contact.h"
#include "positions/filter/own_area.h"
#include "positions/point/position_numbers.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/raster_window.h"
#include "support/scoped_restore.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/alignment.h"
#include "text/measure/label_dimensions.h"
#include "text/measure/label_flags.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

/// The outward search doubles its step from this, and the bisection ends within this much of a step.
constexpr double c_firstStepFactor = 0.5;
constexpr double c_bisectionTolerance = 0.1;
/// The step is this share of half the label's diagonal.
constexpr double c_stepShareOfDiagonal = 0.25;

/// A label with this many split variants or more tries fewer places of each zone.
constexpr int c_fewVariants = 2;
constexpr int c_someVariants = 4;
constexpr int c_fewVariantsStep = 2;
constexpr int c_someVariantsStep = 3;
constexpr int c_manyVariantsStep = c_positionsPerZone;

/// For the length of a generation, an area whose label is placed inside it is one whose label stands outside.
class [[nodiscard]] AreaAsPointScope {
 public:
  AreaAsPointScope(Eng& eng, int ilab, int iftr) : m_eng(eng), m_ilab(ilab), m_iftr(iftr) {
    const ReportedKind reported = FeatureKindWithFold(eng, iftr);
    m_switched = reported.kind == PlacementKind::Area;
    if (!m_switched) return;
    m_fold = reported.fold;
    SetKind(PlacementKind::AreaAsPoint, KindFold::None);
  }
  ~AreaAsPointScope() {
    if (m_switched) SetFeatureKind(m_eng, m_iftr, PlacementKind::Area, m_fold);
  }
  AreaAsPointScope(const AreaAsPointScope&) = delete;
  AreaAsPointScope& operator=(const AreaAsPointScope&) = delete;

  bool switched() const { return m_switched; }

 private:
  /// The packed parameters and cached flags follow the kind where they are in force. Where a stage has them off,
  /// they stay off, since those of the other features and labels are stale.
  void SetKind(PlacementKind kind, KindFold fold) {
    SetFeatureKind(m_eng, m_iftr, kind, fold);
    if (m_eng.featureStore().m_ftrParamsPacked) PackFeatureParameters(m_eng, m_iftr);
    if (m_eng.runState().m_labelFlagsCached) CacheLabelFlags(m_eng, m_ilab);
  }

  Eng& m_eng;
  int m_ilab;
  int m_iftr;
  bool m_switched = false;
  KindFold m_fold = KindFold::None;
};

int StepForVariants(int numVariants) {
  if (numVariants <= c_fewVariants) return c_fewVariantsStep;
  return numVariants <= c_someVariants ? c_someVariantsStep : c_manyVariantsStep;
}

bool IsOnMap(const Eng& eng, Point2D point) { return EnvelopeContainsPoint(eng.options().m_mapBounds, point); }

/// Where the ray from the area's centre in a position's direction first crosses the outline, and the step by which a
/// label there is pushed clear.
struct CentreRay {
  Point2D crossing;
  Point2D step;
};

/// What decides a push beside the label as it is laid at its first move: the outline that it is pushed out of, and the
/// label that follows the graticule, which is laid out by what it is at every move.
struct PushedOutOf {
  int32_t outline = 0;  ///< The number under which the memo keeps the pushes out of the area and its holes.
  int layoutLabel = 0;  ///< The number of a label that follows the graticule, else 0.
};

/// The memo of a generation's pushes and what the pushes have in common.
struct PushMemo {
  AreaPushMemo* memo = nullptr;
  PushedOutOf from;
};

/// All that decides where a push of the label comes to rest, once it has made its first move: the area that it is
/// pushed out of, the label as it is laid there, with every corner, and the start and step of the moves.
BitKey PushKey(const Eng& eng, const AreaPointFrame& frame, const TrialPosition& position, Point2D start, Point2D step,
               const PushedOutOf& from) {
  const CornerArrays& corners = eng.corners();
  const Envelope& box = corners.g_searchBox;
  BitKey key;
  key.Add(from.outline).Add(from.layoutLabel).Add(frame.offset).Add(corners.Count());
  key.AddRun(std::span<const double>(corners.g_xprm)).AddRun(std::span<const double>(corners.g_yprm));
  key.Add(box.xmin).Add(box.ymin).Add(box.xmax).Add(box.ymax);
  key.Add(position.cnt.x).Add(position.cnt.y).Add(start.x).Add(start.y).Add(step.x).Add(step.y);
  key.Add(position.angle).Add(position.psnId).Add(position.shiftOvlChrsRqd);
  return key;
}

/// The coordinates that take their shifts together, few enough to be held at hand while each shift is added to them.
constexpr size_t c_shiftBlock = 16;
/// Two coordinates, which an addition of two takes together, each as it would alone.
using Lanes = double __attribute__((vector_size(2 * sizeof(double))));

/// The shifts by which `MoveAreaPointLabelTo` moves a label from `from` to each of `points` in turn.
std::vector<Point2D> ShiftsThrough(Point2D from, std::span<const Point2D> points) {
  std::vector<Point2D> shifts;
  shifts.reserve(points.size());
  for (const Point2D point : points) {
    shifts.push_back(point - from);
    from = point;
  }
  return shifts;
}

/// Does what `MoveAreaPointLabelTo` does at each of `points` in turn, in one walk over the corners for a label that is
/// moved as it is: each coordinate is given the same shifts in the same order, so it ends the same to the bit.
void MoveAreaPointLabelThrough(Eng& eng, int ilab, int ipos, std::span<const Point2D> points) {
  if (points.empty()) return;
  if (iprm_rb_lab_gtl(eng, ilab)) {
    for (const Point2D point : points) MoveAreaPointLabelTo(eng, ilab, ipos, point);
    return;
  }
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  const std::vector<Point2D> shifts = ShiftsThrough(position.cnt, points);
  position.cnt = points.back();
  CornerArrays& corners = eng.corners();
  // Sixteen values at a time are held in pairs while every shift is added to them, one after another.
  const auto shiftAll = [&](std::span<double> values, double Point2D::*axis) {
    size_t first = 0;
    for (; first + c_shiftBlock <= values.size(); first += c_shiftBlock) {
      std::array<Lanes, c_shiftBlock / 2> held;
      std::memcpy(held.data(), values.data() + first, sizeof held);
      auto [h0, h1, h2, h3, h4, h5, h6, h7] = held;
      for (const Point2D& shift : shifts) {
        const Lanes by{shift.*axis, shift.*axis};
        h0 += by;
        h1 += by;
        h2 += by;
        h3 += by;
        h4 += by;
        h5 += by;
        h6 += by;
        h7 += by;
      }
      held = {h0, h1, h2, h3, h4, h5, h6, h7};
      std::memcpy(values.data() + first, held.data(), sizeof held);
    }
    for (const Point2D& shift : shifts) {
      for (double& value : values.subspan(first)) value += shift.*axis;
    }
  };
  shiftAll(corners.g_xprm, &Point2D::x);
  shiftAll(corners.g_yprm, &Point2D::y);
  Envelope& box = corners.g_searchBox;
  for (const Point2D& shift : shifts)
    box = {box.xmin + shift.x, box.ymin + shift.y, box.xmax + shift.x, box.ymax + shift.y};
}

/// Whether a layout of the label leaves its reference point where it was put: one that is spread or laid along a street
/// may move it.
bool KeepsReferencePoint(const Eng& eng, int ilab) {
  return !iprm_rb_lab_stretch_chr_spc(eng, ilab) && !IsLaidAlongStreet(eng, ilab);
}

/// The label of one position as a push moves it. Whether a point is on the map needs only the point, so the moves are
/// not made in the corner arrays until the memo or the end of the push needs the label where it is: then those that
/// were put off are made as they came, so the corners are the same to the bit. A label that is moved as it is is tested
/// against the area where it would be, without being moved; one that follows the graticule is laid there for the test.
/// A push that ends off the map, whose position is dropped, may never lay the label at all.
class PushedLabel {
 public:
  /// `laid`: the corner arrays hold the label at its reference point, and a layout may move that point. Otherwise the
  /// label is laid there when it is needed.
  PushedLabel(Eng& eng, const AreaPointFrame& frame, int ilab, int ipos, bool laid)
      : m_eng(eng),
        m_frame(frame),
        m_ilab(ilab),
        m_ipos(ipos),
        m_at(PositionAt(eng, ilab, ipos).cnt),
        m_built(laid),
        m_eager(laid && frame.followsGraticule) {}

  Point2D ReferencePoint() const { return PositionAt(m_eng, m_ilab, m_ipos).cnt; }
  bool IsOnMapNow() const { return IsOnMap(m_eng, ReferencePoint()); }

  void MoveTo(Point2D point) {
    if (m_eager) {
      MoveAreaPointLabelTo(m_eng, m_ilab, m_ipos, point);
      return;
    }
    PositionAt(m_eng, m_ilab, m_ipos).cnt = point;
    m_pending.push_back(point);
  }

  /// Whether the label where it now stands is clear of its own area, as `IsLabelClearOfOwnArea` tells of it laid there.
  bool IsClearOfOwnArea() {
    if (m_frame.followsGraticule) {
      Lay();
      return IsLabelClearOfOwnArea(m_eng, m_ilab);
    }
    if (!m_built) {
      const Point2D now = ReferencePoint();
      Build();
      PositionAt(m_eng, m_ilab, m_ipos).cnt = now;
    }
    if (!m_test) m_test.emplace(m_eng, m_ilab);
    for (; m_tested < m_pending.size(); ++m_tested) {
      m_test->Shift(m_pending[m_tested] - (m_tested == 0 ? m_at : m_pending[m_tested - 1]));
    }
    return m_test->IsClear();
  }

  /// Makes the moves that were put off. A label that follows the graticule is laid out anew at each of them, so only
  /// the last is made; one that is moved as it is is laid once, where it was first put, and then shifted by each.
  void Lay() { LayThrough(m_pending.size()); }

  /// Leaves the corner arrays as laying the label for each test would have: at the last point that was tested, and as
  /// they are when no point was.
  void LayAsTested() {
    if (!m_frame.followsGraticule && m_tested > 0) LayThrough(m_tested);
  }

 private:
  void Build() {
    PositionAt(m_eng, m_ilab, m_ipos).cnt = m_at;
    BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, m_ipos);
    m_built = true;
  }

  void LayThrough(size_t numPending) {
    if (m_frame.followsGraticule) {
      if (!m_pending.empty()) MoveAreaPointLabelTo(m_eng, m_ilab, m_ipos, m_pending.back());
      m_pending.clear();
      return;
    }
    const Point2D now = ReferencePoint();
    if (numPending > 0) {
      if (!m_built) Build();
      PositionAt(m_eng, m_ilab, m_ipos).cnt = m_at;
      MoveAreaPointLabelThrough(m_eng, m_ilab, m_ipos, std::span(m_pending).first(numPending));
      m_at = ReferencePoint();
      m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<ptrdiff_t>(numPending));
      m_test.reset();
    } else if (!m_built) {
      Build();
      m_at = ReferencePoint();
    }
    m_tested = 0;
    PositionAt(m_eng, m_ilab, m_ipos).cnt = now;
  }

  Eng& m_eng;
  const AreaPointFrame& m_frame;
  int m_ilab;
  int m_ipos;
  Point2D m_at;  ///< Where the corners hold a label that is moved as it is, once it is built.
  bool m_built;
  bool m_eager;
  std::vector<Point2D> m_pending;
  /// Of the moves put off, those made before the last test, whose shifts the test has taken.
  size_t m_tested = 0;
  std::optional<ShiftedOwnAreaTest> m_test;  ///< Of the label as the corner arrays hold it.
};

/// What the tests of a push found at the points where it tried the label. Where the step is far below the precision of
/// the coordinates, a move may bring the label back to a point that was tested: a label that is laid out anew from its
/// reference point is laid there as it was, and so is one that is moved as it is when no move has taken it elsewhere
/// since that test, so the answer of that test stands. Kept are the last point found free and the last found touching.
class TestedPoints {
 public:
  explicit TestedPoints(bool laidAnew) : m_laidAnew(laidAnew) {}

  void MovedTo(Point2D point) {
    if (!m_lastTested || !SameBits(point, *m_lastTested)) m_stayed = false;
  }

  std::optional<bool> AnswerAt(Point2D point) const {
    if (!m_laidAnew) {
      if (!m_stayed || !m_lastTested || !SameBits(point, *m_lastTested)) return std::nullopt;
      return m_lastFree;
    }
    if (m_free && SameBits(point, *m_free)) return true;
    if (m_touching && SameBits(point, *m_touching)) return false;
    return std::nullopt;
  }

  void Note(Point2D point, bool free) {
    (free ? m_free : m_touching) = point;
    m_lastTested = point;
    m_lastFree = free;
    m_stayed = true;
  }

 private:
  bool m_laidAnew;
  std::optional<Point2D> m_free;
  std::optional<Point2D> m_touching;
  std::optional<Point2D> m_lastTested;
  bool m_lastFree = false;
  bool m_stayed = false;  ///< Every move since the last test has been to its point.
};

/// The extent of the corners as `SetSearchBoxFromCorners` takes it.
Envelope ExtentOfCorners(const Eng& eng) {
  const CornerArrays& corners = eng.corners();
  return corners.Count() > 0 ? CoordArraysExtent(corners.coords()) : Envelope{};
}

/// Gives the search box the bounds of a label that is moved as it is where a push left it, as laying it there and
/// storing its bounds would: the extent of its corners, which is returned, where the bounds of its positions are
/// stored, else the box as the moves left it.
std::optional<Envelope> RestOfMovedLabel(Eng& eng, int ilab, int ipos, const AreaPushMemo::MovedRest& rest) {
  const bool stored = GetPositionBoundsState(eng, ilab, ipos) != BoundsState::NeverStored;
  eng.corners().g_searchBox = stored ? rest.extent : rest.searchBox;
  return stored ? std::optional(rest.extent) : std::nullopt;
}

/// Halves the gap between a step count at which a pushed label still touches its area and one at which it is free,
/// until it is within the tolerance, and leaves the label at the free end. `moveTo` moves the label by a step count and
/// gives it back; `isFree` tests the label where it stands.
template <typename MoveTo, typename IsFree>
void HalveToFreeStep(double touching, double free, MoveTo& moveTo, IsFree& isFree) {
  double last = free;
  while (free - touching > c_bisectionTolerance) {
    const double middle = (free + touching) / 2.0;
    // Where the label is tiny beside its place, the step counts grow so large that none lies between the two.
    if (middle == free || middle == touching) break;
    last = moveTo(middle);
    (isFree() ? free : touching) = middle;
  }
  if (last != free) moveTo(free);
}

/// One push of a label out of its area: its moves by multiples of the step from the start, each noted, and the tests
/// of whether the label is free where a move left it.
class PushSearch {
 public:
  PushSearch(Eng& eng, const AreaPointFrame& frame, int ilab, int ipos, Point2D start, Point2D step, bool laid)
      : label(eng, frame, ilab, ipos, laid), m_tested(frame.followsGraticule), m_start(start), m_step(step) {}

  /// Moves the label to `steps` steps from the start, and gives back `steps`.
  double MoveTo(double steps) {
    m_at = m_start + steps * m_step;
    label.MoveTo(m_at);
    m_tested.MovedTo(m_at);
    moves.push_back(steps);
    return steps;
  }

  /// Whether the label is free where it stands. The samples of a label that is larger than the area can pass round it
  /// all.
  bool IsFree() {
    if (!label.IsOnMapNow()) return true;
    if (const std::optional<bool> known = m_tested.AnswerAt(m_at)) return *known;
    const bool free = label.IsClearOfOwnArea();
    m_tested.Note(m_at, free);
    return free;
  }

  /// Doubles the step count from the first move until the label is free, then closes in on the first place where it
  /// is, and lays it there as the tests would have. Whether it came to rest on the map.
  bool SearchFromFirstMove() {
    double touching = 0.0;
    double free = moves.front();
    const auto moveTo = [this](double steps) { return MoveTo(steps); };
    const auto isFree = [this] { return IsFree(); };
    while (!isFree()) {
      touching = free;
      free *= 2.0;
      moveTo(free);
    }
    HalveToFreeStep(touching, free, moveTo, isFree);
    const bool onMap = label.IsOnMapNow();
    if (onMap) {
      label.Lay();
    } else {
      label.LayAsTested();
    }
    return onMap;
  }

  PushedLabel label;
  AreaPushMemo::Moves moves;

 private:
  TestedPoints m_tested;
  Point2D m_start;
  Point2D m_step;
  Point2D m_at;
};

/// Makes again a push that the memo kept: the label makes the same moves untested, or none where what they gave is
/// kept. Returns what `PushClearOfArea` returns.
std::optional<Envelope> ReplayKeptPush(Eng& eng, const AreaPointFrame& frame, int ilab, int ipos, Point2D start,
                                       Point2D step, const AreaPushMemo::Push& made, bool laid) {
  const AreaPushMemo::Moves& madeMoves = made.moves;
  if (madeMoves.size() == 1) return std::nullopt;
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  // A push that ended off the map drops its position, wherever its label stands.
  const Point2D end = start + madeMoves.back() * step;
  if (!laid && !IsOnMap(eng, end)) {
    position.cnt = end;
    return std::nullopt;
  }
  if (frame.followsGraticule && made.rest) {
    const AreaPushMemo::Rest& rest = *made.rest;
    position.cnt = rest.cnt;
    position.psnId = rest.psnId;
    position.angle = rest.angle;
    position.shiftOvlChrsRqd = rest.shiftOvlChrsRqd;
    // The bounds that laying it out there stores.
    eng.corners().g_searchBox = rest.extent;
    if (rest.corners > 0) StorePositionBounds(eng, ilab, ipos);
    return rest.extent;
  }
  if (frame.followsGraticule) {
    MoveAreaPointLabelTo(eng, ilab, ipos, end);
    return std::nullopt;
  }
  if (made.moved) {
    position.cnt = end;
    return RestOfMovedLabel(eng, ilab, ipos, *made.moved);
  }
  std::vector<Point2D> points;
  points.reserve(madeMoves.size() - 1);
  for (size_t move = 1; move < madeMoves.size(); ++move) points.push_back(start + madeMoves[move] * step);
  MoveAreaPointLabelThrough(eng, ilab, ipos, points);
  return std::nullopt;
}

/// The push that has just been searched, as the memo keeps it: its moves and, where it came to rest on the map, what
/// laying the label out there left, which made its search box the extent of its corners.
AreaPushMemo::Push PushToKeep(const Eng& eng, const AreaPointFrame& frame, const TrialPosition& position,
                              AreaPushMemo::Moves moves, bool onMap) {
  AreaPushMemo::Push push{std::move(moves), std::nullopt, std::nullopt};
  const CornerArrays& corners = eng.corners();
  if (onMap && frame.followsGraticule) {
    push.rest = AreaPushMemo::Rest{corners.g_searchBox, corners.Count(), position.cnt,
                                   position.psnId,      position.angle,  position.shiftOvlChrsRqd};
  }
  if (onMap && !frame.followsGraticule) push.moved = AreaPushMemo::MovedRest{ExtentOfCorners(eng), corners.g_searchBox};
  return push;
}

/// Pushes the label out from `start` by whole steps until it no longer touches the area, then closes in on the first
/// place where it does not. Leaves it there, which may lie off the map; there it is laid out only if it was on the map
/// at some point that was tested.
///
/// With a memo, a push that was made before from the same first move is not searched again: the label makes the same
/// moves without being tested. A label that follows the graticule is laid out anew at each move, from its reference
/// point, so only its last move is made again, or, where the memo holds what that gave, none: then the extent of its
/// corners there is returned, and the corner arrays still hold the label at its first move. So do they for one that is
/// moved as it is and came to rest on the map: its search box is given the bounds that its corners there gave, which
/// are returned where its positions' bounds are stored; one that came to rest off the map makes each of its moves
/// again. Every push that is kept and came to rest on the map returns those bounds as well. A first move off the map
/// decides nothing but that the label is free there, so such a push is neither looked up nor kept: its label may not
/// have been laid.
std::optional<Envelope> PushClearOfArea(Eng& eng, const AreaPointFrame& frame, int ilab, int ipos, Point2D start,
                                        Point2D step, const PushMemo& pushes, bool laid) {
  PushSearch search(eng, frame, ilab, ipos, start, step, laid);
  search.MoveTo(2.0 * c_firstStepFactor);
  AreaPushMemo* const memo = pushes.memo;
  const Shortcuts shortcuts = RunShortcuts(eng);
  if (!memo || !search.label.IsOnMapNow()) {
    search.SearchFromFirstMove();
    return std::nullopt;
  }
  search.label.Lay();
  BitKey key = PushKey(eng, frame, PositionAt(eng, ilab, ipos), start, step, pushes.from);
  if (const AreaPushMemo::Push* const made = memo->Find(key, shortcuts)) {
    return ReplayKeptPush(eng, frame, ilab, ipos, start, step, *made, laid);
  }
  const bool onMap = search.SearchFromFirstMove();
  AreaPushMemo::Push push = PushToKeep(eng, frame, PositionAt(eng, ilab, ipos), std::move(search.moves), onMap);
  std::optional<Envelope> extent = push.moved ? RestOfMovedLabel(eng, ilab, ipos, *push.moved) : std::nullopt;
  memo->Keep(std::move(key), std::move(push), shortcuts);
  return extent;
}

std::optional<CentreRay> RayFromCentre(const Polyline& outline, Point2D centre, double reach, double halfDiagonal,
                                       int number) {
  const Point2D direction = PointPositionDirection(number);
  const std::optional<Point2D> crossing = NearestPolylineCrossing(outline, centre, centre + reach * direction);
  if (!crossing) return std::nullopt;

  // Where the outline crosses the centre itself, the label is pushed out along the position's direction.
  const Point2D fromCentre = *crossing - centre;
  const double distance = std::hypot(fromCentre.x, fromCentre.y);
  if (distance == 0.0) return CentreRay{*crossing, c_stepShareOfDiagonal * halfDiagonal * direction};
  // The step is worked out in this order, as the crossing's offset scaled and then divided by its length.
  const Point2D step{fromCentre.x * c_stepShareOfDiagonal * halfDiagonal / distance,
                     fromCentre.y * c_stepShareOfDiagonal * halfDiagonal / distance};
  return CentreRay{*crossing, step};
}

/// Whether the step of a push is long enough to move the label beside the size of the crossing's coordinates. One that
/// is not moves it by rounding alone, away from its direction, and is only doubled until it carries the label off: as
/// far as the map can tell such a label has no size, and like a label without size it could never be pushed clear by
/// its own steps.
bool StepMoves(const CentreRay& ray) {
  const double size = std::max(std::abs(ray.crossing.x), std::abs(ray.crossing.y));
  const double length = std::max(std::abs(ray.step.x), std::abs(ray.step.y));
  return size + length != size;
}

/// Pushes the position just appended out from the ray's crossing until it is clear of the area, and drops it when
/// that takes it off the map.
void PushAppendedPosition(Eng& eng, const AreaPointFrame& frame, int ilab, TrialPosition& position,
                          const CentreRay& ray, const PushMemo& pushes) {
  RawLabel& label = LabelObject(eng, ilab);
  const int ipos = label.PositionCount();
  position.angle = 0.0f;
  // A label that is moved as it is is laid once, at the crossing; one that keeps its reference point only when a push
  // needs it there.
  const bool laidWhenNeeded = KeepsReferencePoint(eng, ilab);
  if (!frame.followsGraticule) {
    position.cnt = ray.crossing;
    if (!laidWhenNeeded) BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
  }
  const std::optional<Envelope> restExtent =
      PushClearOfArea(eng, frame, ilab, ipos, ray.crossing, ray.step, pushes, !laidWhenNeeded);
  if (!IsOnMap(eng, position.cnt)) {
    label.PopTrialPosition();
    return;
  }
  position.curve.Edit().ARastScore = 0;
  if (GetPositionBoundsState(eng, ilab, ipos) != BoundsState::NeverStored) {
    if (!restExtent) SetSearchBoxFromCorners(eng);
    StorePositionBounds(eng, ilab, ipos);
  }
  frame.AnchorLeader(ipos);
}

/// `PushAppendedPosition` step by step: the label is laid once at the crossing, or at every move where it follows the
/// graticule, moved at every step of the push, and tested wherever it stands on the map.
void PushAppendedPositionPlainly(Eng& eng, const AreaPointFrame& frame, int ilab, TrialPosition& position,
                                 const CentreRay& ray) {
  RawLabel& label = LabelObject(eng, ilab);
  const int ipos = label.PositionCount();
  position.angle = 0.0f;
  if (!frame.followsGraticule) {
    position.cnt = ray.crossing;
    BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
  }
  const auto moveTo = [&](double steps) {
    MoveAreaPointLabelTo(eng, ilab, ipos, ray.crossing + steps * ray.step);
    return steps;
  };
  const auto isFree = [&] { return !IsOnMap(eng, position.cnt) || IsLabelClearOfOwnArea(eng, ilab); };

  double touching = 0.0;
  double free = c_firstStepFactor;
  for (;;) {
    free *= 2.0;
    moveTo(free);
    if (isFree()) break;
    touching = free;
  }
  HalveToFreeStep(touching, free, moveTo, isFree);
  if (!IsOnMap(eng, position.cnt)) {
    label.PopTrialPosition();
    return;
  }
  position.curve.Edit().ARastScore = 0;
  if (GetPositionBoundsState(eng, ilab, ipos) != BoundsState::NeverStored) {
    SetSearchBoxFromCorners(eng);
    StorePositionBounds(eng, ilab, ipos);
  }
  frame.AnchorLeader(ipos);
}

/// What the pushes of label `ilab` out of area `iftr`, as the frame leaves it, have in common; nothing to keep them
/// under when the memo keeps no more.
std::optional<PushedOutOf> PushedOutOfArea(const Eng& eng, int ilab, int iftr, const AreaPointFrame& frame,
                                           AreaPushMemo& memo) {
  BitKey outline;
  AddRingsOf(outline, FeatureObject(eng, iftr));
  const int32_t number = memo.OutlineNumber(std::move(outline), RunShortcuts(eng));
  if (number == 0) return std::nullopt;
  return PushedOutOf{.outline = number, .layoutLabel = frame.followsGraticule ? ilab : 0};
}

/// The measures of a record that holds doubles alone.
template <class T>
std::span<const double> AsDoubles(const T& record) {
  static_assert(sizeof(T) % sizeof(double) == 0 && std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<const double*>(&record), sizeof(T) / sizeof(double)};
}

/// All that a generation round the area reads and that may change from one generation to the next, within a search
/// and from the search for one label to that for the next: the outline that the label keeps from and its offset, the
/// label's size and its measures as they follow from it, its class and text, and the area's centre. The offset is that
/// of the percentage of the range, which is not itself read but copied into the positions.
BitKey GenerationKeyOf(const Eng& eng, int ilab, int iftr, const AreaPointFrame& frame, Point2D centre,
                       double halfDiagonal, double reach) {
  const CurrentLabel& current = eng.currentLabel();
  const TextSpan text = GetLabelCharRange(eng, ilab);
  const RawLabel& label = LabelObject(eng, ilab);
  const Feature& feature = FeatureObject(eng, iftr);
  // The share of the offset range is left in the block by the frame, which read it for the offset; nothing else reads
  // it.
  CurrentLabelBlock block = current.block;
  block.offsetFraction = block.offsetIncrement = 0.0;
  BitKey key;
  key.AddIdentity(label.labelClass());
  key.AddRun(AsDoubles(block));
  // The records past the text are not read.
  const size_t numChars = static_cast<size_t>(std::max(text.length() + label.skippedCharacters, 0));
  const size_t numRecords = std::min(numChars, current.chars.size());
  // Each run of words is led by its count, so that no two different inputs give the same words.
  key.Add(numRecords);
  for (const LabelCharRecord& record : std::span(current.chars).first(numRecords)) key.AddRun(AsDoubles(record));
  key.AddRun(AsDoubles(eng.labelStore().LabelDimX[ilab]));
  key.AddRun(AsDoubles(eng.labelStore().LabelDimY[ilab]));
  key.Add(text.last - text.first + 1);
  for (int cell = text.first; cell <= text.last; ++cell) key.Add(LabelChar(eng, cell));
  AddRingsOf(key, feature);
  const Envelope& extent = FeatureEnvelope(eng, iftr);
  key.Add(extent.xmin).Add(extent.ymin).Add(extent.xmax).Add(extent.ymax);
  const FitScale& scale = eng.fitScale();
  key.Add(frame.offset).Add(scale.m_widthPercent).Add(scale.m_heightPercent).Add(centre.x).Add(centre.y);
  key.Add(halfDiagonal).Add(reach).Add(eng.generation().m_regenerationMode);
  key.Add(text.last - text.first).Add(label.skippedCharacters).Add(label.splitIndex).Add(label.stacked);
  key.Add(label.GetFormatted()).Add(label.alignmentCode).Add(label.lineCode).Add(LabelCount(eng));
  key.Add(FeatureKind(eng, iftr));
  return key;
}

/// A copy of the position that shares nothing with it: a layout of a spread label rewrites the spacing that a position
/// and its copies share.
TrialPosition OwnCopy(const TrialPosition& position) {
  TrialPosition copy = position;
  if (copy.extra) copy.extra = MakeCounted<TrialPositionExtraFloats>(*copy.extra);
  return copy;
}

/// Gives the label copies of the positions of a generation made before, as `AreaPointFrame::Append` would have given
/// them the percentage of the offset range.
void TakeGeneration(Eng& eng, int ilab, const AreaPushMemo::Generation& generation) {
  RawLabel& label = LabelObject(eng, ilab);
  GenerationState& state = eng.generation();
  const bool stepped = state.m_regenerationMode == RegenerationMode::Stepped;
  for (const TrialPosition& kept : generation.positions) {
    TrialPosition& position = label.AddTrialPosition() = OwnCopy(kept);
    if (stepped) position.stepPct = static_cast<float>(state.m_positionPercent);
  }
  label.TrlPsnsBnds = generation.boundsAfter;
  state.m_partMaskAll |= generation.partMask;
}

}  // namespace

void GenerateAreaPointTrialPositions(Eng& eng, int ilab, AreaPointMethod method, bool& recorded) {
  if (HasNoPointSymbol(eng, ilab) && IsEngineErrorSet(eng)) {
    SetEngineErrorCode(eng, 0);
    return;
  }
  int alignment = AreaPointAlignment(eng, ilab);
  if (alignment == 0) return;

  const int iftr = LabelFeatureIndex(eng, ilab);
  const AreaAsPointScope kind(eng, ilab, iftr);
  if (kind.switched() || method == AreaPointMethod::AroundOutline) alignment = c_alignmentAllRound;

  LocalAreaGrid& grid = eng.localAreaGrid();
  {
    const ScopedRestore costs(grid.m_areaGenTable);
    if (alignment == c_alignmentAllRound) {
      GenerateAreaPointPositionsAtCentre(eng, ilab, iftr);
      RecordLabelHasPositions(eng, ilab, recorded);
      ScoreAreaPointPositions(eng, ilab);
    } else {
      GenerateAreaPointPositionsOnSide(eng, ilab, iftr);
      RecordLabelHasPositions(eng, ilab, recorded);
    }
    grid.g_areaGenMode = c_areaSearchOff;
  }
  eng.preparedAreas().ReleaseSlots();
}

void GenerateAreaPointPositionsAtCentre(Eng& eng, int ilab, int iftr, AreaPushMemo* memo) {
  const bool plain = IsPlainRun(eng);
  const Shortcuts shortcuts = RunShortcuts(eng);
  const AreaPointFrame frame(eng, ilab, iftr, memo ? &memo->rings() : nullptr);
  ZonePlaces places = ZonePlacesOfLabel(eng, ilab);
  if (frame.partMode) {
    places.step = std::max(places.step, StepForVariants(frame.variants.last - frame.variants.first + 1));
  }

  frame.PrepareArea(AreaHoles::Ignored);
  const Point2D centre = eng.localAreaGrid().g_areaCentre;
  Polyline outline;
  AppendPathToPolyline(outline, FeatureObject(eng, iftr).geometry());
  const Envelope& extent = FeatureEnvelope(eng, iftr);
  const double halfDiagonal =
      0.5 * std::hypot(LabelDim(eng, ilab, DimX::TextWidth), LabelDim(eng, ilab, DimY::SplitHeight));
  // A label without size could never be pushed clear.
  if (halfDiagonal == 0.0) return;
  const double reach = std::max(EnvelopeWidth(extent), EnvelopeHeight(extent)) + halfDiagonal;
  frame.EnterLocalWindow();

  RawLabel& label = LabelObject(eng, ilab);
  const bool keepsGeneration = memo && !label.HasPositions();
  BitKey key = keepsGeneration ? GenerationKeyOf(eng, ilab, iftr, frame, centre, halfDiagonal, reach) : BitKey();
  if (keepsGeneration) {
    const AreaPushMemo::Generation* const made = memo->FindGeneration(key, shortcuts);
    if (made && made->boundsBefore == label.TrlPsnsBnds) return TakeGeneration(eng, ilab, *made);
  }
  const Envelope boundsBefore = label.TrlPsnsBnds;
  const uint64_t partMaskBefore = eng.generation().m_partMaskAll;
  const std::optional<PushedOutOf> from = memo ? PushedOutOfArea(eng, ilab, iftr, frame, *memo) : std::nullopt;
  const PushMemo pushes{from ? memo : nullptr, from.value_or(PushedOutOf{})};
  // Each position is laid out at the size of the generation, which measures the label again as it was measured before.
  const KeptLabelMeasuresScope keptMeasures(eng, ilab);

  for (const int zone : ZonesOfLabel(eng, ilab)) {
    for (const int variant : frame.variants) {
      for (const int splitFlag : frame.splitFlags) {
        for (int place = places.first; place <= places.last; place += places.step) {
          const int number = PointPositionNumber(zone, place);
          const std::optional<CentreRay> ray = RayFromCentre(outline, centre, reach, halfDiagonal, number);
          if (!ray || !StepMoves(*ray)) continue;
          for (const int justification : JustificationsOfSplitFlag(eng, ilab, splitFlag, number)) {
            TrialPosition& position = frame.Append(variant, splitFlag, zone, number, justification, false);
            if (plain) {
              PushAppendedPositionPlainly(eng, frame, ilab, position, *ray);
            } else {
              PushAppendedPosition(eng, frame, ilab, position, *ray, pushes);
            }
          }
        }
      }
    }
  }
  if (!keepsGeneration) return;
  AreaPushMemo::Generation made{.positions = {},
                                .boundsBefore = boundsBefore,
                                .boundsAfter = label.TrlPsnsBnds,
                                .partMask = eng.generation().m_partMaskAll & ~partMaskBefore};
  made.positions.reserve(label.Positions().size());
  for (const TrialPositionHandle& position : label.Positions()) made.positions.push_back(OwnCopy(*position));
  memo->KeepGeneration(std::move(key), std::move(made), shortcuts);
}

void MoveAreaPointLabelTo(Eng& eng, int ilab, int ipos, Point2D point) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (iprm_rb_lab_gtl(eng, ilab)) {
    position.cnt = point;
    const BaselineDirection baseline = GetLabelBaselineDirection(eng, ilab, ipos);
    position.shiftOvlChrsRqd = baseline.mode != BaselineMode::Horizontal;
    position.angle = static_cast<float>(baseline.angle);
    BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
    return;
  }
  const Point2D shift = point - position.cnt;
  position.cnt = point;
  CornerArrays& corners = eng.corners();
  for (double& x : corners.g_xprm) x += shift.x;
  for (double& y : corners.g_yprm) y += shift.y;
  Envelope& box = corners.g_searchBox;
  box = {box.xmin + shift.x, box.ymin + shift.y, box.xmax + shift.x, box.ymax + shift.y};
}

}  // namespace pondra
