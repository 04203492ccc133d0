#include "layout/path/character_overlap.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory_resource>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_paths.h"
#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/layout_state.h"
#include "engine/records/shifted_characters.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/path/chord_cells.h"
#include "model/features/feature.h"
#include "support/bit_key.h"
#include "support/percent.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/abbreviation/label_text_guards.h"
#include "text/measure/alignment.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {

LayoutControl::LayoutControl() = default;
LayoutControl::LayoutControl(const LayoutControl&) = default;
LayoutControl::LayoutControl(LayoutControl&&) = default;
LayoutControl& LayoutControl::operator=(const LayoutControl&) = default;
LayoutControl& LayoutControl::operator=(LayoutControl&&) = default;
LayoutControl::~LayoutControl() = default;
namespace {

/// On the street a glyph counts in full up to this share of the street's width, and by half beyond.
constexpr double c_fullShareOfStreet = 0.75;

// In text heights. A full stop has no bottom to lose, and an apostrophe no top.
constexpr double c_leastTopForBottomTrim = 0.25;
constexpr double c_mostBottomForTopTrim = 0.75;

/// How closely the first free place of a character is sought, in percent of its width.
constexpr double c_shiftTolerancePercent = 8.0;
constexpr double c_longestShiftStep = 1'000'000.0;

/// On one line, a character cannot reach farther back than this.
constexpr int c_neighboursOnOneLine = 3;

/// How much goes off the bottom and the top of a cell.
struct HeightTrim {
  double bottom = 0.0;
  double top = 0.0;
};

HeightTrim HeightTrimOf(const LabelCharRecord& character, const CellTrim& trim) {
  const double lower = character.relativeLower;
  const double upper = character.relativeUpper;
  HeightTrim cut;
  if (trim.mode == TrimMode::OnStreet) {
    const double fullHeight = c_fullShareOfStreet * trim.symbolWidth;
    cut.bottom = std::max((1.0 - lower) * trim.textHeight - fullHeight, 0.0) * 0.5;
    cut.top = std::max(upper * trim.textHeight - fullHeight, 0.0) * 0.5;
  } else if (trim.mode == TrimMode::OtherStreetForm) {
    const double streetWidth = trim.symbolWidth / trim.textHeight;
    const double descent = std::abs(lower) * trim.textHeight;
    cut.bottom = lower < -streetWidth ? descent : 0.0;
    cut.top = upper - 1.0 > streetWidth ? descent : 0.0;
  }
  if (upper <= c_leastTopForBottomTrim) cut.bottom = 0.0;
  if (lower >= c_mostBottomForTopTrim) cut.top = 0.0;
  return cut;
}

void MoveEdge(Quad& cell, int firstCorner, int secondCorner, Point2D move) {
  cell[firstCorner] += move;
  cell[secondCorner] += move;
}

CellTrim CellTrimFor(const Eng& eng, int ilab, int ipos, double sideTrim, double symbolWidth) {
  CellTrim trim{.sideTrim = sideTrim, .textHeight = eng.currentLabel().block.textHeight, .symbolWidth = symbolWidth};
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const int alignment = LabelAlgForKind5(eng, ilab);
  if (alignment != 0 && trim.textHeight != 0.0 && position.crvId != 0 && position.splId != c_unsplit) {
    trim.mode = alignment == c_streetCurved ? TrimMode::OnStreet : TrimMode::OtherStreetForm;
  }
  return trim;
}

/// Kerning counts only towards a character up to number `limit` of the text.
KernedEnd KernedEndBefore(int index, int limit) { return index < limit ? KernedEnd::Trim : KernedEnd::Keep; }

/// The character that was laid just before this one, if it has a glyph that this one's must keep clear of.
std::optional<CharSlot> NeighbourToClear(const Eng& eng, int ilab, int ipos, const PathCharacter& character) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  const int cell = text.first + character.index;
  if (cell == text.first || LabelChar(eng, cell) == u' ') return std::nullopt;

  const int neighbour = character.direction == ChordDirection::Backward ? cell + 1 : cell - 1;
  if (neighbour > text.last) return std::nullopt;
  const CharSlot slot = IsLaidAlongStreet(eng, ilab) ? ScanLabelCharWord(eng, neighbour, text.first)
                        : character.before && character.before->cell == neighbour && !IsPlainRun(eng)
                            ? *character.before  // The slot just laid; a plain run looks it up.
                            : GetLabelCharSlot(eng, ilab, ipos, neighbour);
  return slot.drawn && eng.corners().HasCellAt(slot.cornerOffset) ? std::optional(slot) : std::nullopt;
}

/// Finds the first place on its path at which a character is clear of an obstacle. Places are percentages of the path.
class CharacterShift {
 public:
  CharacterShift(Eng& eng, const PathCharacter& character, KernedEnd end, const CellTrim& trim, const Quad& obstacle)
      : m_eng(eng), m_character(character), m_end(end), m_trim(trim), m_obstacle(obstacle) {}

  /// Moves on a character that overlaps at `start`. Returns the last free place found, or else `start`.
  double MoveOnFrom(double start, double tolerance) {
    double blocked = start;
    double place = start;
    double step = tolerance;
    do {
      blocked = place;
      place += step;
      if (!LayAt(place) || step >= c_longestShiftStep) return start;
      step *= 2.0;
    } while (Overlaps());
    return place == start ? start : Bisect(blocked, place, tolerance);
  }

  bool Overlaps() const {
    const Quad cell = m_eng.corners().CellAt(m_character.cornerOffset);
    const LabelCharRecord& record = m_eng.currentLabel().chars[m_character.index];
    return QuadsOverlap(ShrinkCharacterCell(cell, record, m_end, m_trim), m_obstacle);
  }

 private:
  double Bisect(double blocked, double free, double tolerance) {
    for (;;) {
      const double place = Midpoint(blocked, free);
      // Far along a long path two neighbouring percentages can lie farther apart than the tolerance.
      if (place == blocked || place == free) break;
      if (!LayAt(place)) return free;
      if (free - blocked < tolerance) break;
      (Overlaps() ? blocked : free) = place;
    }
    LayAt(free);
    return free;
  }

  /// False when the path has run out.
  bool LayAt(double place) {
    PlaceCharacterAlongPath(m_eng, m_character, place);
    return !m_eng.layout().g_geometryFailed;
  }

  Eng& m_eng;
  const PathCharacter& m_character;
  KernedEnd m_end;
  CellTrim m_trim;
  Quad m_obstacle;
};

/// Collects the glyphs of a label in the order of its text, and compares each with those before it.
class GlyphCollector {
 public:
  /// A glyph is compared with the `reach` characters before it.
  GlyphCollector(const Eng& eng, const CellTrim& trim, int numCharacters, int reach)
      : m_eng(eng), m_trim(trim), m_lastIndex(numCharacters - 1), m_reach(reach) {
    m_glyphs.reserve(numCharacters);
  }

  /// Adds a character, and tells whether it overlaps an earlier one or has no cell.
  bool AddCollides(const CharSlot& slot) {
    if (!m_eng.corners().HasCellAt(slot.cornerOffset)) return true;
    if (!slot.drawn) return false;

    const Quad corners = m_eng.corners().CellAt(slot.cornerOffset);
    const Quad cell = MakeParallelogram(corners[0], corners[1], corners[2]);
    const Glyph glyph{slot.index, QuadEnvelope(cell),
                      ShrinkCharacterCell(cell, m_eng.currentLabel().chars[slot.index],
                                          KernedEndBefore(slot.index, m_lastIndex), m_trim)};
    for (const Glyph& earlier : m_glyphs | std::views::reverse) {
      if (earlier.index < glyph.index - m_reach) break;
      if (EnvelopesOverlapInclusive(glyph.extent, earlier.extent) && QuadsOverlap(glyph.trimmed, earlier.trimmed))
        return true;
    }
    m_glyphs.push_back(glyph);
    return false;
  }

 private:
  struct Glyph {
    int index;
    Envelope extent;  ///< Of the whole cell.
    Quad trimmed;
  };

  /// Only a longer text than this needs the heap.
  static constexpr size_t c_usualLength = 64;

  const Eng& m_eng;
  CellTrim m_trim;
  int m_lastIndex;
  int m_reach;
  alignas(Glyph) std::array<std::byte, c_usualLength * sizeof(Glyph)> m_storage;
  std::pmr::monotonic_buffer_resource m_memory{m_storage.data(), m_storage.size()};
  std::pmr::vector<Glyph> m_glyphs{&m_memory};
};

bool AnyGlyphsCollide(Eng& eng, int ilab, int ipos, double sideTrim) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  if (text.length() <= 1) return false;
  std::vector<LabelCharRecord>& records = eng.currentLabel().chars;
  if (std::ssize(records) < text.length()) records.resize(text.length());

  const CellTrim trim = CellTrimFor(eng, ilab, ipos, sideTrim, rprm_rb_ftr_sym_wid(eng, LabelFeatureIndex(eng, ilab)));
  const int reach = PositionAt(eng, ilab, ipos).splId != c_unsplit ? text.length() : c_neighboursOnOneLine;
  GlyphCollector glyphs(eng, trim, text.length(), reach);
  if (IsLaidAlongStreet(eng, ilab)) {
    for (int cell = text.first; cell <= text.last; ++cell) {
      if (glyphs.AddCollides(ScanLabelCharWord(eng, cell, text.first))) return true;
    }
    return false;
  }
  for (const CharSlot& slot : LabelCharSlots(eng, ilab, ipos)) {
    if (glyphs.AddCollides(slot)) return true;
  }
  return false;
}

/// All that moving a character on reads besides the points of its path: the character, where it starts and its cell
/// there, the end of the chord before, the trimmed cell of its neighbour, the trim, and what laying a cell and finding
/// a place on a path read.
BitKey ShiftKey(const Eng& eng, const Polyline& path, const PathCharacter& character, double start, KernedEnd end,
                const CellTrim& trim, const Quad& obstacle) {
  const CurrentLabel& current = eng.currentLabel();
  const LayoutControl& layout = eng.layout();
  const Envelope& bounds = eng.options().m_mapBounds;
  const Quad cell = eng.corners().CellAt(character.cornerOffset);
  BitKey key;
  key.AddIdentity(&path.points());
  key.Add(character.slot).Add(character.index).Add(character.cornerOffset).Add(character.width);
  key.Add(character.overrun).Add(character.direction).Add(start);
  // A search whose first laying fails at its start leaves the end of the chord as it was. The first laying finds its
  // segment from the cursor's hint on: where the lengths are so long that the least length counts as none, a place at
  // a vertex lies on each segment that ends there, and the hint tells which of them is found.
  const ChordCursor& cursor = eng.chordCursor();
  const PathPlace& chordEnd = cursor.g_chordEnd;
  key.Add(chordEnd.point.x).Add(chordEnd.point.y).Add(chordEnd.segment).Add(chordEnd.distance);
  key.Add(cursor.searchHint);
  key.AddRun(std::span<const Point2D>(cell.corners)).AddRun(std::span<const Point2D>(obstacle.corners));
  key.Add(end).Add(trim.mode).Add(trim.sideTrim).Add(trim.textHeight).Add(trim.symbolWidth);
  key.AddRun(std::span<const LabelCharRecord>(&current.chars[character.index], 1));
  key.Add(current.block.textHeight).Add(current.block.halfTextHeight);
  key.Add(layout.m_placeScale1)
      .Add(layout.m_placeScale2)
      .Add(layout.m_cellSideCode)
      .Add(layout.g_recordGeometryFailure);
  key.Add(OutsideWeightClass(eng)).Add(bounds.xmin).Add(bounds.ymin).Add(bounds.xmax).Add(bounds.ymax);
  return key;
}

/// Moves a character on as `moveOn` does, or as it did before from the same inputs. A search lays the character many
/// times, each laying leaves the cell, the cursor and the failure flag to the next, and it raises the measured overrun;
/// the search is kept with what the last laying left and the largest overrun that any measured. An overrun that is no
/// number raises nothing, as in the search itself.
template <class MoveOn>
double MoveOnAsBefore(Eng& eng, const Polyline& path, const PathCharacter& character, BitKey key, MoveOn moveOn) {
  const Shortcuts shortcuts = RunShortcuts(eng);
  LayoutControl& layout = eng.layout();
  ChordCursor& cursor = eng.chordCursor();
  const double overrunBefore = layout.g_measuredOverrun;
  if (const ShiftedCharacter* kept = layout.shiftedCharacters->Find(key, shortcuts)) {
    eng.corners().SetCellAt(character.cornerOffset, kept->cell);
    cursor = {.g_chordStart = kept->chordStart, .g_chordEnd = kept->chordEnd, .searchHint = kept->searchHint};
    layout.g_geometryFailed = kept->failed;
    layout.g_measuredOverrun = std::max(overrunBefore, kept->overrun);
    return kept->start;
  }
  layout.g_measuredOverrun = -std::numeric_limits<double>::infinity();
  const double start = moveOn();
  ShiftedCharacter made{.path = path,
                        .start = start,
                        .cell = eng.corners().CellAt(character.cornerOffset),
                        .chordStart = cursor.g_chordStart,
                        .chordEnd = cursor.g_chordEnd,
                        .searchHint = cursor.searchHint,
                        .failed = layout.g_geometryFailed,
                        .overrun = layout.g_measuredOverrun};
  layout.g_measuredOverrun = std::max(overrunBefore, made.overrun);
  layout.shiftedCharacters->Keep(std::move(key), std::move(made), shortcuts);
  return start;
}

bool HasOtherTextForm(const Eng& eng, int ilab, int ipos) {
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  const AbbreviationState& current = eng.abbreviation();
  return layout.abbId != current.m_abbCurrentLevel || layout.hypId != (current.m_abbCurrentMode == Hyphenation::On);
}

}  // namespace

Quad ShrinkCharacterCell(Quad cell, const LabelCharRecord& character, KernedEnd end, const CellTrim& trim) {
  if (end == KernedEnd::Trim && character.clampedKerning < 0.0) {
    MoveEdge(cell, 1, 2, FromPercent(character.clampedKerning) * (cell[1] - cell[0]));
  }
  const Point2D inset = trim.sideTrim * (cell[1] - cell[0]);
  MoveEdge(cell, 0, 3, inset);
  MoveEdge(cell, 1, 2, -inset);

  const HeightTrim cut = HeightTrimOf(character, trim);
  if (cut.bottom != 0.0) MoveEdge(cell, 0, 1, UnitDirection(cell[0], cell[3]) * cut.bottom);
  if (cut.top != 0.0) MoveEdge(cell, 3, 2, UnitDirection(cell[0], cell[3]) * -cut.top);
  return cell;
}

double ShiftOverlappingCharacter(Eng& eng, int ilab, int ipos, const PathCharacter& character, double startPercent,
                                 double sideTrim) {
  const Polyline& path = WorkingPath(eng, character.slot);
  // A place that is no number cannot be moved on from.
  if (path.Size() < c_leastPointsOfBend || !std::isfinite(startPercent)) return startPercent;
  const double tolerance = QuotientOrZero(c_shiftTolerancePercent * character.width, PolylineLength(path));
  if (!(tolerance > 0.0 && std::isfinite(tolerance))) return startPercent;
  const std::optional<CharSlot> neighbour = NeighbourToClear(eng, ilab, ipos, character);
  if (!neighbour) return startPercent;

  const CurrentLabel& current = eng.currentLabel();
  const CellTrim trim = CellTrimFor(eng, ilab, ipos, sideTrim, current.block.pathSymbolWidth);
  const Quad obstacle =
      ShrinkCharacterCell(eng.corners().CellAt(neighbour->cornerOffset), current.chars[neighbour->index],
                          KernedEndBefore(neighbour->index, character.index), trim);
  const KernedEnd end = KernedEndBefore(character.index, GetLabelCharRange(eng, ilab).length() - 1);
  CharacterShift shift(eng, character, end, trim, obstacle);
  if (!shift.Overlaps()) return startPercent;
  return MoveOnAsBefore(eng, path, character, ShiftKey(eng, path, character, startPercent, end, trim, obstacle),
                        [&] { return shift.MoveOnFrom(startPercent, tolerance); });
}

bool LabelCharactersOverlap(Eng& eng, int ilab, int ipos, double sideTrim) {
  const bool isStraight = LabelObject(eng, ilab).GetFeature()->geometry().count() < c_leastPointsOfBend;
  if (isStraight || GetLabelCharRange(eng, ilab).length() == 1) return false;

  const bool alongStreet = IsLaidAlongStreet(eng, ilab);
  const LabelTextGuard fullTextAgain(eng, ilab, alongStreet && HasOtherTextForm(eng, ilab, ipos));
  if (alongStreet) SetLabelTextForPosition(eng, ilab, ipos);
  return AnyGlyphsCollide(eng, ilab, ipos, sideTrim);
}

}  // namespace pondra
