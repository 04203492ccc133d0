/*
 * Fills working slot 1 with the line that a label's text follows, either a stretch of its feature
 * or a line of the graticule through a position. For a feature, the stored positions pick the
 * stretch, which is then turned for reading. A street's line is after that simplified, copied,
 * trimmed and reversed into the neighbouring slots, each step working on what the one before left
 * in slot 1. Memos keyed by the inputs hand back earlier results, so a value that newly affects a
 * result must also join its key.
 */
#include "layout/path/base_path.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/labels/label_pairs.h"
#include "engine/paths/working_path_memos.h"
#include "engine/paths/working_paths.h"
#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/path/simplify.h"
#include "geometry/ring.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "model/style/placement_properties.h"
#include "support/numeric.h"
#include "support/percent.h"
#include "text/measure/label_flags.h"
#include "text/upright_text.h"

namespace pondra {
namespace {

// Slots 0 and 3 hold the street before its junctions are cut off, slot 2 the reverse of the
// trimmed line.
constexpr int c_wholeStreetSlot = 0;
constexpr int c_reversedStreetSlot = 2;
constexpr int c_wholeStreetCopySlot = 3;

/// How many text widths of the graticule are asked for.
constexpr double c_graticuleLengthPerWidth = 2.0;

const Feature& FeatureOf(const Eng& eng, int ilab) { return FeatureObject(eng, LabelFeatureIndex(eng, ilab)); }

bool IsSplitPartLabel(const Eng& eng, int ilab) { return PairedLabel(eng, ilab) != 0; }

/// Counted from 0. The numbers go round a ring, and stop at the ends of an open line.
Point2D VertexAt(const Path& line, int vertex) {
  // The last vertex of a ring repeats its first, so a ring of 5 vertices has only 4 different ones
  // and the numbers wrap at 4, not 5.
  const int last = line.count() - 1;
  return line.Vertex(line.IsClosed() ? WrapIndex(vertex, last) : std::clamp(vertex, 0, last));
}

// Appends the start point, the whole vertices after it and the end point. Positions count vertices
// from 1, `VertexAt` from 0.
void AppendStretch(Polyline& path, const Path& line, const LabelLinePositions& stretch) {
  if (line.count() == 0) return;
  const int start = stretch.startVertex - 1;
  int end = stretch.endVertex - 1;
  // A stretch that runs over the first vertex gets an end beyond the ring's count. On a ring of 5
  // vertices, from 4 to 2 becomes 3 to 5 counted from 0, and `VertexAt` reads 4 and 5 as 0 and 1.
  if (start > end && line.IsClosed()) end += line.count() - 1;
  // On an open line, a start vertex behind the end vertex leaves the path without points.
  if (start > end) return;

  path.Append((1.0 - stretch.startFraction) * VertexAt(line, start) +
              stretch.startFraction * VertexAt(line, start + 1));
  for (int vertex = start + 1; vertex <= end; ++vertex) path.Append(VertexAt(line, vertex));
  // With a fraction of 0 the stretch ends on a vertex that is already in the path, and a second
  // point there would make a segment without length.
  if (stretch.endFraction != 0.0) {
    path.Append(PointBetween(VertexAt(line, end), VertexAt(line, end + 1), stretch.endFraction));
  }
}

void OrientClosedWorkingPath(Polyline& ring) {
  StartRingAtMinimumVertex(ring);
  // Reversing a ring keeps its starting vertex, since the same point stands at both ends.
  if (ring.Size() >= 2 && ring[1].y < ring[0].y) ring.Reverse();
}

// Weighs segments by length, not number: one upright segment of 30 outweighs three upside-down
// ones of 9. A tie, or a path without segments, counts as upright, so the line is not turned.
bool IsMostlyUpright(const Eng& eng, int ilab, const Polyline& path) {
  double upright = 0.0;
  double upsideDown = 0.0;
  for (int point = 1; point < path.Size(); ++point) {
    double& sum = IsSegmentUpright(eng, ilab, path[point - 1], path[point]) ? upright : upsideDown;
    sum += PointDistance(path[point - 1], path[point]);
  }
  return upsideDown <= upright;
}

/// `IsMostlyUpright`, told again for a line that was tested before under the same settings.
bool IsHeldMostlyUpright(Eng& eng, int ilab, const Polyline& path) {
  const Shortcuts shortcuts = RunShortcuts(eng);
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  BitKey key;
  key.AddRun(std::span<const Point2D>(path.points())).Add(properties->keepUpright).Add(properties->isCJK);
  key.Add(GetInvertedLabelTolerance(eng));
  ReadingWayMemo& memo = eng.workingPaths().memos->readingWays;
  if (const bool* const kept = memo.Find(key, shortcuts)) return *kept;
  const bool mostlyUpright = IsMostlyUpright(eng, ilab, path);
  memo.Keep(std::move(key), mostlyUpright, shortcuts);
  return mostlyUpright;
}

void OrientWorkingPathForReading(Eng& eng, int ilab) {
  Polyline& path = eng.workingPaths().slots[c_basePathSlot];
  if (path.IsClosed()) {
    OrientClosedWorkingPath(path);
  } else if (!IsHeldMostlyUpright(eng, ilab, path)) {
    path.Reverse();
  }
}

void PrepareStreetPaths(Eng& eng, int ilab) {
  const Path& street = FeatureOf(eng, ilab).geometry();
  // Tested on the feature and not on slot 1, because a stretch of a ring is itself open but must
  // still be left out here.
  const bool isRing = street.count() > 0 && street.First() == street.Last();
  if (isRing || !IsLaidAlongStreet(eng, ilab)) return;

  SimplifyWorkingPath(eng, c_basePathSlot, ilab);
  WorkingPathSlots& slots = eng.workingPaths().slots;
  // The copies have to be taken after simplifying and before trimming; the reverse is made last so
  // that it lacks the junctions too.
  slots[c_wholeStreetSlot] = slots[c_wholeStreetCopySlot] = slots[c_basePathSlot];
  TrimPolylineEnds(slots[c_basePathSlot], LabelDim(eng, ilab, DimX::StartJunction),
                   LabelDim(eng, ilab, DimX::EndJunction));
  ReverseWorkingPath(eng, c_basePathSlot, c_reversedStreetSlot);
}

/// What the slots of a label laid along an open street are made from, when they may be kept; none for any other label,
/// and in a plain run.
std::optional<BitKey> KeptStreetPathsKey(Eng& eng, int ilab, SubPathForm form) {
  // These conditions match those under which `PrepareStreetPaths` fills its slots. A label let
  // through wrongly would have slots 0, 2 and 3 kept with whatever an earlier label left there.
  if (form != SubPathForm::ForReading || LabelFeatureKind(eng, ilab) != PlacementKind::Street ||
      !IsLaidAlongStreet(eng, ilab)) {
    return std::nullopt;
  }
  const Path& street = FeatureOf(eng, ilab).geometry();
  if (street.count() > 0 && street.First() == street.Last()) return std::nullopt;
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  BitKey key;
  key.Add(LabelFeatureIndex(eng, ilab)).Add(street.ContentStamp());
  key.Add(properties->keepUpright).Add(properties->isCJK).Add(GetInvertedLabelTolerance(eng));
  key.Add(SimplifyTolerance(eng, ilab));
  // The junctions cut off.
  key.Add(LabelDim(eng, ilab, DimX::StartJunction)).Add(LabelDim(eng, ilab, DimX::EndJunction));
  // A label that covers a stretch of the line, from its start to its end.
  const bool isPart = IsSplitPartLabel(eng, ilab);
  // Added for whole streets too, so that the key tells a stretch from the whole line.
  key.Add(isPart);
  if (isPart) key.Add(LabelDim(eng, ilab, DimX::PartStart)).Add(LabelDim(eng, ilab, DimY::PartEnd));
  return key;
}

/// Fills slots 0 to 3 as they were made from the same line and settings, if they were made lately.
bool TakeKeptStreetPaths(Eng& eng, const BitKey& key) {
  const std::array<Polyline, 4>* const kept = eng.workingPaths().memos->streetPaths.Find(key, RunShortcuts(eng));
  if (kept) std::ranges::copy(*kept, eng.workingPaths().slots.begin());
  return kept != nullptr;
}

void KeepStreetPaths(Eng& eng, BitKey key) {
  std::array<Polyline, 4> slots;
  std::copy_n(eng.workingPaths().slots.begin(), slots.size(), slots.begin());
  eng.workingPaths().memos->streetPaths.Keep(std::move(key), std::move(slots), RunShortcuts(eng));
}

/// A parallel of more points on each side would only come from a text far longer than any map, or a word spacing too
/// small to see: such a parallel keeps its reach, in this many longer steps, and its points stay within memory.
constexpr int32_t c_mostGraticuleHalfCount = 32768;

/// The steps on either side of the middle that cover `length` with a fifth to spare.
int32_t GraticuleHalfCount(double length, double step) {
  // Three fifths on each side make six fifths in all: a length of 100 in steps of 10 gives 6 steps
  // a side, 120 together. The product is taken in 64 bits because three times a large count would
  // overflow 32. A step of 0 gives 0.
  return static_cast<int32_t>(int64_t{TruncateToInt(QuotientOrZero(length, step))} * 3 / 5);
}

void DropPointsOutsideArea(Polyline& line, const Feature& feature, Point2D reference) {
  const Path& ring = feature.geometry();
  // With the reference outside the ring, the line stays uncut.
  if (feature.type() != FeatureType::Area || !PointInCoordRing(reference, ring)) return;
  std::erase_if(line.MutablePoints(), [&](Point2D point) { return !PointInCoordRing(point, ring); });
}

}  // namespace

void SetLabelLinePositions(Eng& eng, int ilab, int startVertex, int endVertex, double startFraction,
                           double endFraction) {
  // Vertex and fraction share one number: vertex 3 with 0.25 is stored as 3.25, and
  // `GetLabelLinePositions` takes it apart again.
  LabelDim(eng, ilab, DimX::PartStart) = startVertex + startFraction;
  LabelDim(eng, ilab, DimY::PartEnd) = endVertex + endFraction;
}

LabelLinePositions GetLabelLinePositions(const Eng& eng, int ilab) {
  if (!IsSplitPartLabel(eng, ilab)) return {.endVertex = FeatureOf(eng, ilab).geometry().count()};
  const double start = LabelDim(eng, ilab, DimX::PartStart);
  const double end = LabelDim(eng, ilab, DimY::PartEnd);
  return {TruncateToInt(start), TruncateToInt(end), start - std::trunc(start), end - std::trunc(end)};
}

Polyline WholeFeatureLine(Eng& eng, int iftr) {
  const Path& line = FeatureObject(eng, iftr).geometry();
  const Shortcuts shortcuts = RunShortcuts(eng);
  BitKey key;
  key.Add(iftr).Add(line.ContentStamp());
  WholeLineMemo& memo = eng.workingPaths().memos->wholeLines;
  if (const Polyline* const kept = memo.Find(key, shortcuts)) return *kept;
  Polyline whole;
  AppendPathToPolyline(whole, line);
  memo.Keep(std::move(key), whole, shortcuts);
  return whole;
}

void ExtractFeatureSubPath(Eng& eng, int ilab, SubPathForm form) {
  eng.workingPaths().ResetWorkingLabelState();
  Polyline& path = eng.workingPaths().slots[c_basePathSlot];
  path.Clear();
  if (ilab == 0) return;
  std::optional<BitKey> key = KeptStreetPathsKey(eng, ilab, form);
  // Slot 1 was cleared above, but a hit refills it together with slots 0, 2 and 3.
  if (key && TakeKeptStreetPaths(eng, *key)) return;

  const Path& line = FeatureOf(eng, ilab).geometry();
  const bool isPart = IsSplitPartLabel(eng, ilab);
  if (isPart) {
    AppendStretch(path, line, GetLabelLinePositions(eng, ilab));
  } else {
    path = WholeFeatureLine(eng, LabelFeatureIndex(eng, ilab));
  }
  if (form == SubPathForm::AsDigitised) return;

  const PlacementKind kind = LabelFeatureKind(eng, ilab);
  // Turning comes before `PrepareStreetPaths`, whose copies and reverse inherit the direction. The
  // whole outline of an area keeps its digitised order.
  if (kind == PlacementKind::Street || (kind == PlacementKind::Area && isPart)) OrientWorkingPathForReading(eng, ilab);
  if (kind == PlacementKind::Street) PrepareStreetPaths(eng, ilab);
  if (key) KeepStreetPaths(eng, std::move(*key));
}

bool IsWorkingPathReversed(const Eng& eng, int ilab) {
  // Slot 0 still has its junctions; the ends of a trimmed slot 1 would no longer equal the
  // feature's end vertices.
  const Polyline& path = WorkingPath(eng, c_wholeStreetSlot);
  const Path& line = FeatureOf(eng, ilab).geometry();
  return path.Size() >= 2 && line.count() > 0 && path.Last() == line.First() && path.First() == line.Last();
}

void BuildPositionPath(Eng& eng, int ilab, int ipos) {
  eng.workingPaths().ResetWorkingLabelState();
  const Feature& feature = FeatureOf(eng, ilab);
  const bool fillsArea = LabelFeatureKind(eng, ilab) == PlacementKind::Area && iprm_rb_lab_stretch_chr_spc(eng, ilab);
  double length = c_graticuleLengthPerWidth * LabelDim(eng, ilab, DimX::TextWidth);
  if (fillsArea) {
    const Envelope& extent = FeatureEnvelope(feature);
    // Text stretched over an area may need a line as long as the area's extent, even when its own
    // width is small.
    length = std::max({length, EnvelopeWidth(extent), EnvelopeHeight(extent)});
  }

  const Point2D reference = PositionAt(eng, ilab, ipos).cnt;
  double step = Lab_FontWordSpacing(eng, ilab);
  int32_t halfCount = GraticuleHalfCount(length, step);
  if (halfCount > c_mostGraticuleHalfCount) {
    // Lengthens the step by as much as the count is cut: 65536 steps of 0.5 become 32768 steps of
    // 1, with the same reach.
    step *= static_cast<double>(halfCount) / c_mostGraticuleHalfCount;
    halfCount = c_mostGraticuleHalfCount;
  }
  Polyline& parallel = eng.workingPaths().slots[c_basePathSlot];
  parallel.Clear();
  GraticuleLineThroughPoint(eng, reference, parallel, halfCount, step);
  if (fillsArea) DropPointsOutsideArea(parallel, feature, reference);
  if (parallel.Size() >= 2) return;

  // A step count of 0 or the cut at the area's edge can leave fewer than two points, which give no
  // direction to lay text along. A short line through the reference replaces them, even if it
  // leaves the area.
  const Point2D direction = GraticuleDirection(eng, reference);
  parallel.MutablePoints() = {reference - direction, reference + direction};
}

}  // namespace pondra
