#include "positions/line/straight/same_symbol_lines.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/records/corner_state.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "geometry/quad.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "model/features/spatial_index.h"
#include "model/style/feature_symbols.h"
#include "model/style/line_placement_properties.h"
#include "model/style/symbol_properties.h"
#include "positions/line/line_candidate.h"
#include "support/text16.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

bool IsInk(const Eng& eng, int ilab, int cell) {
  const char16_t character = LabelChar(eng, cell);
  return !IsBlankChar(character) && character != c_guardCharacter &&
         LabelCharSeparatorType(eng, ilab, cell) == SeparatorType::None;
}

/// From the corner arrays, as far as they reach: a boxed label has only its outline there.
std::vector<Quad> CollectLabelCharacterQuads(Eng& eng, int ilab, int ipos) {
  const CornerArrays& corners = eng.corners();
  std::vector<Quad> quads;
  for (const CharSlot& slot : LabelCharSlots(eng, ilab, ipos)) {
    if (!slot.drawn || !IsInk(eng, ilab, slot.cell) || !corners.HasCellAt(slot.cornerOffset)) continue;
    const Quad cell = corners.CellAt(slot.cornerOffset);
    quads.push_back(MakeParallelogram(cell[0], cell[1], cell[2]));
  }
  return quads;
}

/// An extent that no box is clear of.
constexpr Envelope c_unknownExtent{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};

/// What rounding could move the corners of a band by, in a share of the largest coordinate, and far more.
constexpr double c_bandRoundingShare = 1e-9;

/// Whether the band round a segment lies clear of a box by more than rounding could bridge. The band lies within the
/// segment's extent grown by its half width. Never for a coordinate or width that is not a number.
bool BandClearOf(Point2D start, Point2D end, double halfWidth, const Envelope& box) {
  const double magnitude =
      std::max({std::abs(start.x), std::abs(start.y), std::abs(end.x), std::abs(end.y), std::abs(box.xmin),
                std::abs(box.ymin), std::abs(box.xmax), std::abs(box.ymax), std::abs(halfWidth)});
  const double reach = std::abs(halfWidth) + c_bandRoundingShare * magnitude;
  return std::max(start.x, end.x) + reach < box.xmin || std::min(start.x, end.x) - reach > box.xmax ||
         std::max(start.y, end.y) + reach < box.ymin || std::min(start.y, end.y) - reach > box.ymax;
}

}  // namespace

StrokeRuns::StrokeRuns(CoordArrays line) : m_line(line) {
  for (int first = 0; first + 1 < line.Size(); first += c_runLength) {
    const int last = std::min(first + c_runLength, line.Size() - 1);
    Envelope extent = c_emptyEnvelope;
    bool numbers = true;
    for (int vertex = first; vertex <= last; ++vertex) {
      numbers = numbers && !std::isnan(line[vertex].x) && !std::isnan(line[vertex].y);
      extent = {std::min(extent.xmin, line.x[vertex]), std::min(extent.ymin, line.y[vertex]),
                std::max(extent.xmax, line.x[vertex]), std::max(extent.ymax, line.y[vertex])};
    }
    m_extents.push_back(numbers ? extent : c_unknownExtent);
  }
}

bool StrokeRuns::Touch(const Quad& quad, double halfWidth, bool plain) const {
  if (plain) {
    for (int vertex = 1; vertex < m_line.Size(); ++vertex) {
      if (QuadsOverlap(SegmentBox(m_line[vertex - 1], m_line[vertex], halfWidth, halfWidth), quad)) return true;
    }
    return false;
  }
  // A character meets few of the thousands of segments that a long line may have: the others' bands are not built.
  const Envelope character = QuadEnvelope(quad);
  for (size_t run = 0; run < m_extents.size(); ++run) {
    const Envelope& extent = m_extents[run];
    if (BandClearOf(LowerLeft(extent), UpperRight(extent), halfWidth, character)) continue;
    const int first = static_cast<int>(run) * c_runLength;
    const int last = std::min(first + c_runLength, m_line.Size() - 1);
    for (int vertex = first + 1; vertex <= last; ++vertex) {
      if (BandClearOf(m_line[vertex - 1], m_line[vertex], halfWidth, character)) continue;
      if (QuadsOverlap(SegmentBox(m_line[vertex - 1], m_line[vertex], halfWidth, halfWidth), quad)) return true;
    }
  }
  return false;
}

namespace {

/// Characters whose boxes are looked up in the index at once, as one box round them all: neighbours in the text lie
/// side by side, so that the lines near one are mostly those near the others.
constexpr size_t c_charactersPerLookup = 16;

bool HasNaN(const Envelope& box) {
  return std::isnan(box.xmin) || std::isnan(box.ymin) || std::isnan(box.xmax) || std::isnan(box.ymax);
}

/// The group of `c_charactersPerLookup` characters that holds one that touches a line, looking at group `firstGroup`
/// first and then at the others in order. Which group is found depends on that order; whether one is does not.
std::optional<size_t> QuadsTouchSameSymbolLine(const Eng& eng, int iftr, const std::vector<Quad>& quads,
                                               const SpatialIndex& lines, size_t firstGroup) {
  const SymbolProperties& symbol = *FeatureObject(eng, iftr).symbol();
  const double halfWidth = 0.5 * FeatureSymbolSize(eng, iftr);
  const bool plain = IsPlainRun(eng);
  std::vector<std::pair<int, StrokeRuns>> strokes;  // Of the lines met so far, for the further characters.
  const auto strokeOf = [&](int other) -> const StrokeRuns& {
    const auto known = std::ranges::find(strokes, other, &std::pair<int, StrokeRuns>::first);
    if (known != strokes.end()) return known->second;
    return strokes.emplace_back(other, StrokeRuns(FeatureObject(eng, other).geometry().coords())).second;
  };
  const auto touches = [&](int other, const Quad& quad) {
    const Feature& line = FeatureObject(eng, other);
    return other != iftr && line.symbol()->IsEqual(symbol) && strokeOf(other).Touch(quad, halfWidth, plain);
  };

  std::vector<SpatialPartition::Item> nearGroup;
  std::vector<int> near;
  std::vector<Envelope> boxes;
  const auto groupTouches = [&](size_t index) {
    const size_t first = index * c_charactersPerLookup;
    const std::span group = std::span(quads).subspan(first, std::min(c_charactersPerLookup, quads.size() - first));
    boxes.clear();
    Envelope reach = c_emptyEnvelope;
    for (const Quad& quad : group) reach = UnionEnvelope(reach, boxes.emplace_back(QuadEnvelope(quad)));

    if (plain || std::ranges::any_of(boxes, HasNaN)) {
      // The index finds lines for such a box by other rules: ask it about each character alone.
      for (size_t cell = 0; cell < group.size(); ++cell) {
        near.clear();
        lines.Query(boxes[cell], near);
        if (std::ranges::any_of(near, [&](int other) { return touches(other, group[cell]); })) return true;
      }
      return false;
    }
    nearGroup.clear();
    lines.Query(reach, nearGroup);
    for (size_t cell = 0; cell < group.size(); ++cell) {
      for (const SpatialPartition::Item& line : nearGroup) {
        if (!EnvelopesDisjoint(line.box, boxes[cell]) && touches(line.number, group[cell])) return true;
      }
    }
    return false;
  };

  const size_t groups = (quads.size() + c_charactersPerLookup - 1) / c_charactersPerLookup;
  if (firstGroup < groups && groupTouches(firstGroup)) return firstGroup;
  for (size_t index = 0; index < groups; ++index) {
    if (index != firstGroup && groupTouches(index)) return index;
  }
  return std::nullopt;
}

BitKey CrossingKey(int ilab, const std::vector<Quad>& quads) {
  return std::move(BitKey().Add(ilab).AddRun(std::span<const Quad>(quads)));
}

}  // namespace

std::optional<bool> SameSymbolCrossing::Known(int ilab, const std::vector<Quad>& quads, Shortcuts shortcuts) {
  const bool* const crosses = m_crossings.Find(CrossingKey(ilab, quads), shortcuts);
  return crosses ? std::optional(*crosses) : std::nullopt;
}

void SameSymbolCrossing::Keep(int ilab, const std::vector<Quad>& quads, std::optional<size_t> touchedGroup,
                              Shortcuts shortcuts) {
  if (touchedGroup) m_touchedGroup = *touchedGroup;
  if (ilab == 0) return m_crossings.Clear();
  m_crossings.Keep(CrossingKey(ilab, quads), touchedGroup.has_value(), shortcuts);
}

bool LabelCrossesSameSymbolLine(Eng& eng, int ilab, LineCandidate& candidate, SameSymbolCrossing& last) {
  const LineLabelPlacementProperties* const properties = Lab_LineProperties(eng, ilab);
  if (!properties || properties->lineLabelType != LineLabelType::Address) return false;
  candidate.EnsureLaidOut();
  const std::vector<Quad> quads = CollectLabelCharacterQuads(eng, ilab, candidate.ipos());
  const Shortcuts shortcuts = RunShortcuts(eng);
  const std::optional<bool> known = last.Known(ilab, quads, shortcuts);
#ifdef NDEBUG
  if (known) return *known;
#endif
  const std::optional<size_t> touched = QuadsTouchSameSymbolLine(eng, LabelFeatureIndex(eng, ilab), quads,
                                                                 BuildLineSpatialIndex(eng), last.TouchedGroup());
  assert(!known || *known == touched.has_value());
  last.Keep(ilab, quads, touched, shortcuts);
  return touched.has_value();
}

}  // namespace pondra
