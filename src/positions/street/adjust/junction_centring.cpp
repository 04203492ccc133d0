/*
 * Measures how much room text has at both ends of its path, finds the junctions that bound it on
 * the street, and moves it towards the middle between them. The rooms come from the word spans of
 * the latest layout, so the text is built before it is measured. The resulting shift is then tried
 * from its full length downwards, and the first fraction that passes the slice, layout, cost and
 * bend tests is kept. A refused fraction is taken back before the next, because moves are relative
 * to the current distances.
 */
#include "positions/street/adjust/junction_centring.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/paths/working_paths.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_columns.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "features/connection/connection_records.h"
#include "features/connection/junction_sides.h"
#include "layout/path/base_path.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "layout/words/word_spans.h"
#include "positions/common/part_distances.h"
#include "positions/street/adjust/part_shift_toolkit.h"
#include "positions/street/words/word_distances.h"
#include "support/numeric.h"

namespace pondra {
namespace {

/// The room of a text that has no words: as good as unlimited.
constexpr double c_noRoomLimit = 100000000.0;

/// The move is tried in N parts, N being twice its length in steps, kept within these.
constexpr double c_fewestFractions = 4.0;
constexpr double c_mostFractions = 16.0;

// Needs the position laid out, as the word spans are read from the engine. On a path of 100 with 5
// of junction stretch at each end, a word from 30 to 50 without correction leaves a start room of
// 35 and a finish room of 55.
TextRooms MeasureTextRooms(const Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const double startJunction = LabelDim(eng, ilab, DimX::StartJunction);
  const double endJunction = LabelDim(eng, ilab, DimX::EndJunction);
  const double pathLength = eng.workingPaths().workingLabel.g_workPathLength;
  TextRooms rooms{c_noRoomLimit, c_noRoomLimit};
  for (int part = 1; part <= position.layout->numWords; ++part) {
    const double correction =
        PartOffsetCorrection(eng, ilab, ipos, part, GetPartDist1(position, part), CorrectionForm::ByDirection);
    rooms.start = std::min(rooms.start, GetPartStartDistance(eng, part) + startJunction - correction);
    rooms.finish = std::min(rooms.finish, pathLength - GetPartEndDistance(eng, part) + endJunction - correction);
  }
  return rooms;
}

/// The junctions of the label's feature, and its vertices' distances along it.
class FeatureJunctions {
 public:
  FeatureJunctions(Eng& eng, int ilab, int ipos, bool reversed)
      : m_eng(eng), m_iftr(LabelFeatureIndex(eng, ilab)), m_numVertices(FeaturePointCount(eng, m_iftr)) {
    // The distances stay in the store's shared array, which `DistanceAt` reads on each call. The
    // object is therefore valid only until that array is filled for another feature.
    FeatureStore& store = eng.featureStore();
    m_length = store.m_lastFtrLength = FeatureCumulativeLengths(eng, m_iftr, store.g_featureCumLengths);

    const TrialPosition& position = PositionAt(eng, ilab, ipos);
    const auto side = static_cast<JunctionSide>(position.offId);
    const SegmentDirection direction = reversed ? SegmentDirection::Backward : SegmentDirection::Forward;
    // One entry more than there are vertices, so that vertices counted from 1 index it directly.
    // The two end vertices stay false.
    m_qualifies.assign(m_numVertices + 1, false);
    for (int vertex = 2; vertex < m_numVertices; ++vertex) {
      const int record = FindConnectionRecordAtVertex(eng, m_iftr, vertex);
      m_qualifies[vertex] = record > 0 && (position.splId != c_unsplit ||
                                           CompareJunctionAngles(eng, record, m_iftr, vertex, side, direction));
    }
  }

  int numVertices() const { return m_numVertices; }
  double length() const { return m_length; }

  /// The distance of vertex `vertex`, from 1, from the feature's first vertex.
  double DistanceAt(int vertex) const { return m_eng.featureStore().g_featureCumLengths[vertex]; }

  /// Whether an inner vertex is a junction that bounds the text: the street passes through it and, for text in one
  /// piece, a line leaves it on the text's side.
  bool Qualifies(int vertex) const { return vertex >= 2 && vertex < m_numVertices && m_qualifies[vertex]; }

  /// The last bounding junction that lies before the text, which starts `room` along the feature; vertex 1 for none.
  int JunctionBefore(double room) const {
    // An index counted from 0 equals the number, counted from 1, of the vertex before it. With
    // vertices at 0, 40, 90 and 150 and a room of 100 this becomes 3, so vertices 2 and 3 may
    // bound the text.
    int firstAfterStart = 0;  // Counted from 0; 0 for none.
    for (int index = 0; index < m_numVertices; ++index) {
      if (DistanceAt(index + 1) >= room) {
        firstAfterStart = index;
        break;
      }
    }
    int junction = 1;
    for (int vertex = 2; vertex < m_numVertices; ++vertex) {
      if (vertex <= firstAfterStart && Qualifies(vertex)) junction = vertex;
    }
    return junction;
  }

  /// The first bounding junction that lies after the text, which ends `room` before the feature's end; the last
  /// vertex for none.
  int JunctionAfter(double room) const {
    // With the same vertices and a room of 80 the text ends at 70, this becomes 2, and vertex 3 is
    // the first that may bound it. A vertex exactly at the text's end counts as not after it.
    int lastBeforeEnd = 0;  // Counted from 1; 0 for none.
    for (int index = m_numVertices - 1; index >= 0; --index) {
      if (m_length - DistanceAt(index + 1) >= room) {
        lastBeforeEnd = index + 1;
        break;
      }
    }
    int junction = m_numVertices;
    for (int vertex = m_numVertices - 1; vertex >= 2; --vertex) {
      if (vertex - 1 >= lastBeforeEnd && Qualifies(vertex)) junction = vertex;
    }
    return junction;
  }

  // Both bounds are excluded. A junction found here was passed over by both searches, so it lies
  // under the text or exactly at one of its ends.
  bool AnyJunctionBetween(int before, int after) const {
    for (int vertex = before + 1; vertex < after; ++vertex) {
      if (Qualifies(vertex)) return true;
    }
    return false;
  }

 private:
  // The order of these members matters: the vertex count is initialised from the feature index.
  Eng& m_eng;
  int m_iftr;
  int m_numVertices;
  double m_length = 0.0;
  std::vector<bool> m_qualifies;  ///< By vertex.
};

}  // namespace

std::optional<double> JunctionCentringShift(Eng& eng, int ilab, int ipos, const TextRooms& rooms, bool reversed) {
  const FeatureJunctions junctions(eng, ilab, ipos, reversed);
  // The rooms go by the working path; the feature may run the other way.
  const double firstRoom = reversed ? rooms.finish : rooms.start;
  const double lastRoom = reversed ? rooms.start : rooms.finish;
  int before = 1;
  int after = junctions.numVertices();
  if (junctions.numVertices() > 2) {
    before = junctions.JunctionBefore(firstRoom);
    after = junctions.JunctionAfter(lastRoom);
  }
  if (junctions.AnyJunctionBetween(before, after)) return std::nullopt;

  const double length = junctions.length();
  const double toBefore = junctions.DistanceAt(before);
  const double toAfter = junctions.DistanceAt(after);
  const double startDistance = reversed ? length - toBefore : toBefore;
  const double finishDistance = reversed ? toAfter : length - toAfter;
  const double startGap = rooms.start - startDistance;
  const double finishGap = rooms.finish - finishDistance;
  // Half the difference of the two gaps. Gaps of 20 at the start and 50 at the finish give 35 - 20
  // = 15, after which both are 35.
  const double shift = (startGap + finishGap) / 2.0 - startGap;
  if (shift == 0.0) return std::nullopt;
  return shift;
}

// A shift of 15 with a step of 4 gives 7.5, rounded to 8 parts; with a step of 1 it gives 30, held
// at 16.
int CentringFractions(double shift, double step) {
  return RoundHalfAway(std::clamp(2.0 * shift / step, c_fewestFractions, c_mostFractions));
}

namespace {

/// What lies under the text, by the centring's measure.
struct CentringScore {
  int32_t labels = 0;
  int32_t features = 0;
};

// `cutoff` has an effect only for `Features`; the conflict measure passes 0 instead.
CentringScore ScoreText(Eng& eng, int ilab, int ipos, CentringCost cost, int32_t cutoff) {
  const PositionCost scored = cost == CentringCost::Features ? ScoreParts(eng, ilab, ipos, ScoreMode::Features, cutoff)
                                                             : ScoreParts(eng, ilab, ipos, ScoreMode::Full, 0);
  return {scored.labelSum, scored.featureSum};
}

// A tie is not worse, so a move that covers just as much is accepted.
bool IsWorse(const CentringScore& trial, const CentringScore& best, CentringCost cost) {
  if (cost == CentringCost::Features) return trial.features > best.features;
  return trial.labels > best.labels || (trial.labels == best.labels && trial.features > best.features);
}

}  // namespace

void CentreStreetLabelBetweenJunctions(Eng& eng, int ilab, int ipos, bool& changed, CentringCost cost) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (position.layout->ovrId != 0 || IsClosedFeature(eng, iftr)) return;

  const bool reversed = IsWorkingPathReversed(eng, ilab);
  BuildPlaced(eng, ilab, ipos);
  const TextRooms rooms = MeasureTextRooms(eng, ilab, ipos);
  if (rooms.start < 0.0 || rooms.finish < 0.0) return;
  const std::optional<double> shift = JunctionCentringShift(eng, ilab, ipos, rooms, reversed);
  if (!shift) return;
  const std::optional<LabelSlice> slice = RepeatedLabelSlice(eng, iftr, ilab);
  // Stays set even when every fraction is refused and the text ends where it began.
  changed = true;

  // The cost of the unmoved text, which is never lowered below: each fraction is held against the
  // start, not against an earlier fraction.
  CentringScore best = ScoreText(eng, ilab, ipos, cost, c_noCutoff);
  eng.partAdjustment().g_partAdjustBestScore = best.features;
  PartAngleTable(eng, 0, ilab, ipos);
  // Text that already bends beyond the limit may keep its present bend but not exceed it.
  const double bendLimit = std::max(c_partBendLimit, eng.partAngles().g_maxBendAngle);

  const int numFractions = CentringFractions(*shift, PartShiftStep(eng));
  const int numWords = position.layout->numWords;
  for (int fraction = numFractions; fraction >= 1; --fraction) {
    // A shift of 15 in 8 parts is tried as 15, 13.125, 11.25 and so on down to 1.875.
    const double move = fraction * *shift / numFractions;
    ShiftPartDists(eng, ilab, ipos, 1, numWords, move, ShiftStart::Current);
    const auto undo = [&] {
      ShiftPartDists(eng, ilab, ipos, 1, numWords, -move, ShiftStart::Current);
      BuildPlaced(eng, ilab, ipos);
    };
    if (!IsWithinSlice(eng, ilab, ipos, slice)) {
      undo();
      if (fraction == numFractions) return;
      continue;
    }
    // The text is scored only if it could be built, since the score is taken from the layout.
    if (!TryBuild(eng, ilab, ipos) ||
        IsWorse(ScoreText(eng, ilab, ipos, cost, eng.partAdjustment().g_partAdjustBestScore), best, cost)) {
      undo();
      continue;
    }
    PartAngleTable(eng, 0, ilab, ipos);
    // The accepted fraction is the layout built last, so nothing has to be rebuilt.
    if (eng.partAngles().g_maxBendAngle <= bendLimit) return;
    undo();
  }
}

}  // namespace pondra
