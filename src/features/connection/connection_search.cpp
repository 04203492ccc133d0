/*
 * Selects features, files them in a coarse grid and records each point where they meet. The steps
 * build on one another: SelectConnectionFeatures fills the index list and the cell table,
 * ConnectionSearch goes through the table row by row, and IndexConnectionRecords makes the records
 * searchable. For each feature, the later neighbours are collected into a list in the feature
 * store, its vertices or ends are tested against them, and RecordedPoints tells whether a point
 * has its record already.
 */
#include "features/connection/connection_search.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <span>
#include <vector>

#include "engine/store/features/feature_neighbours.h"
#include "engine/store/features/feature_queries.h"
#include "features/connection/cell_walk.h"

namespace pondra {
namespace {

/// The points that have a record already. The straddlers' records come first, then those of one grid cell after
/// another; a line in one cell can only meet a record of the straddlers or of that same cell.
class RecordedPoints {
 public:
  // Every point goes into m_points; those of straddlers are also kept by slice, so that a grid
  // cell can later check one slice of them. The key is that of the slice cell, a different
  // division from the grid cells of the cell table.
  void Add(Point2D point, SliceCell cell) {
    m_points.push_back(point);
    m_anyRecord.set(cell.key());
    if (m_inGridCells) {
      m_ofGridCell.set(cell.key());
    } else {
      m_ofStraddler.set(cell.key());
      m_straddlerPoints[cell.kx].push_back(point);
    }
  }

  // Forgets which slice cells the previous grid cell touched, but keeps what is known of the
  // straddlers.
  void StartGridCell() {
    m_inGridCells = true;
    m_firstOfGridCell = m_points.size();
    m_ofGridCell.reset();
  }

  bool Holds(Point2D point, SliceCell cell) const {
    // No record in this slice cell means that no points need comparing.
    if (!m_anyRecord[cell.key()]) return false;
    const auto anyCoincides = [point](std::span<const Point2D> points) {
      return std::any_of(points.rbegin(), points.rend(), [point](Point2D held) { return PointsCoincide(held, point); });
    };
    // While the current grid cell has no record of its own, all points so far are compared, those
    // of earlier grid cells included.
    if (!m_inGridCells || m_firstOfGridCell == m_points.size()) return anyCoincides(m_points);
    // Otherwise two groups are enough, and each is scanned only if its bit for the slice cell is
    // set.
    return (m_ofGridCell[cell.key()] && anyCoincides(std::span(m_points).subspan(m_firstOfGridCell))) ||
           (m_ofStraddler[cell.key()] && anyCoincides(m_straddlerPoints[cell.kx]));
  }

 private:
  using Presence = std::bitset<SliceCell::c_numKeys>;

  std::vector<Point2D> m_points;
  std::array<std::vector<Point2D>, SliceCell::c_numSlices> m_straddlerPoints;  ///< By slice along x.
  bool m_inGridCells = false;
  // Where the points of the current grid cell begin in m_points.
  size_t m_firstOfGridCell = 0;
  // Covers the records of all rows and is not reset between grid cells.
  Presence m_anyRecord;
  Presence m_ofGridCell;
  Presence m_ofStraddler;
};

/// Makes the records of the listed features. Each pair of them is examined once, from the earlier one.
class ConnectionSearch {
 public:
  ConnectionSearch(Eng& eng, ConnectionMode mode, int32_t numListed)
      : m_eng(eng), m_mode(mode), m_numListed(numListed) {}

  void Run() {
    // The straddlers must come first: StartGridCell switches the bookkeeping over for good, and
    // later points are filed as those of a grid cell.
    SearchRow(c_straddlerRow);
    for (int32_t cell = 1; cell <= LastGridCell(m_eng); ++cell) {
      m_recorded.StartGridCell();
      SearchRow(cell);
    }
  }

 private:
  void SearchRow(int32_t row) {
    const FeatureCellRange filed = m_eng.obstacleGroups().m_ftrCellTable[row];
    // List positions count from 1, so a first position of 0 marks an empty row.
    if (filed.first == 0) return;
    for (int position = filed.first; position <= filed.last; ++position) {
      const int iftr = ListedFeature(m_eng, position);
      // Starting behind iftr is what keeps a pair from being examined twice. The list is replaced
      // for the next feature, so it has to be used up within this pass.
      CollectLaterNeighbours(iftr, position + 1, filed.last);
      if (!Neighbours().empty()) AddMeetingRecords(iftr);
      // Comes after the meeting records: if neighbours meet at the closing point, that record
      // exists by now and StartRecord refuses a second one.
      if (IsFeatureClosedTol(m_eng, iftr)) AddClosedFeatureRecord(iftr);
    }
  }

  /// `next` to `lastOfRow` are the list positions behind that of `iftr` in its row of the cell table.
  void CollectLaterNeighbours(int iftr, int next, int lastOfRow) {
    const int32_t key = FeatureGroupCode(m_eng, iftr);
    // The group code decides how far to look. Without one, the feature may meet anything further
    // on, so the search runs to the end of the whole list. One in a single cell needs only the
    // rest of its row of the table. One confined to a grid row or column needs two calls: for the
    // straddlers behind it, and for the cells along that row or column.
    switch (KindOfGroupCode(key)) {
      case GroupCodeKind::None:
        return CollectOverlappingFeaturesForConnection(m_eng, iftr, ListStart::Reset, next, m_numListed);
      case GroupCodeKind::Cell:
        return CollectOverlappingFeaturesForConnection(m_eng, iftr, ListStart::Reset, next, lastOfRow);
      case GroupCodeKind::Row:
        CollectOverlappingFeaturesByGroup(m_eng, iftr, GroupCodeRow(key), next, lastOfRow);
        return CollectOverlappingFeaturesInGridRow(m_eng, iftr, GroupCodeRow(key));
      case GroupCodeKind::Column:
        CollectOverlappingFeatures(m_eng, iftr, GroupCodeColumn(key), next, lastOfRow);
        return CollectOverlappingFeaturesInGridColumn(m_eng, iftr, GroupCodeColumn(key));
    }
  }

  std::span<const int32_t> Neighbours() const {
    const FeatureStore& store = m_eng.featureStore();
    // Only the first m_numNeighbours entries belong to the latest collection. The span looks into
    // the store and does not outlive the next one.
    return std::span(store.m_ftrNeighbours).first(store.m_numNeighbours);
  }

  void AddMeetingRecords(int iftr) {
    if (m_mode == ConnectionMode::AllVertices) return AddVertexRecords(iftr);
    AddEndRecord(iftr, 1);
    // The last point of a closed feature coincides with its first, which has just been tried.
    if (!IsFeatureClosedTol(m_eng, iftr)) AddEndRecord(iftr, FeaturePointCount(m_eng, iftr));
  }

  void AddEndRecord(int iftr, int vertex) {
    const auto endsThere = [&](int other) { return FindCoincidentEnd(m_eng, other, iftr, vertex) != FeatureEnd::None; };
    AddRecordIfMet(iftr, vertex, endsThere);
  }

  void AddVertexRecords(int iftr) {
    for (int vertex = 1; vertex <= FeaturePointCount(m_eng, iftr); ++vertex) {
      const Point2D point = FeatureVertex(m_eng, iftr, vertex);
      AddRecordIfMet(iftr, vertex, [&](int other) {
        return MayHaveVertexAt(m_eng, other, point) && FindCoincidentVertex(m_eng, iftr, vertex, other) != 0;
      });
    }
  }

  void AddClosedFeatureRecord(int iftr) {
    // The feature is entered twice because both of its ends meet here, so the record has two
    // members without any neighbour.
    if (ConnectionRecord* record = StartRecord(iftr, 1)) record->members = {{iftr}, {iftr}};
  }

  /// Makes a record of `iftr` and the neighbours that `meets` it at `vertex`, if there are any.
  template <typename Meets>
  void AddRecordIfMet(int iftr, int vertex, Meets meets) {
    // The record is started only at the first neighbour that meets the vertex, so a vertex where
    // nothing meets leaves none behind.
    ConnectionRecord* record = nullptr;
    for (const int other : Neighbours()) {
      if (!meets(other)) continue;
      if (!record) {
        record = StartRecord(iftr, vertex);
        // The point was recorded from an earlier vertex, so the other neighbours need no test.
        if (!record) return;
        AddMember(*record, iftr);
      }
      AddMember(*record, other);
    }
  }

  /// A new record without members; null when the point has one already.
  ConnectionRecord* StartRecord(int iftr, int vertex) {
    const Point2D point = FeatureVertex(m_eng, iftr, vertex);
    const SliceCell cell = SliceCellOf(m_eng, point);
    if (m_recorded.Holds(point, cell)) return nullptr;
    m_recorded.Add(point, cell);
    // The pointer leads into a vector that may move when it grows, so a record must be filled
    // before the next one is started.
    return &m_eng.connectionState().records.emplace_back(ConnectionRecord{{}, iftr, vertex, cell});
  }

  void AddMember(ConnectionRecord& record, int iftr) const {
    if (m_mode == ConnectionMode::EndsOnly) {
      // At ends only, the members carry no direction: an open feature is entered once, a closed
      // one twice.
      record.members.insert(record.members.end(), IsFeatureClosedTol(m_eng, iftr) ? 2 : 1, {iftr});
      return;
    }
    const Point2D point = ConnectionPoint(m_eng, record);
    if (!PointsCoincide(point, FeatureLastPoint(m_eng, iftr))) record.members.push_back({iftr});
    if (!PointsCoincide(point, FeatureFirstPoint(m_eng, iftr))) record.members.push_back({-iftr});
  }

  Eng& m_eng;
  ConnectionMode m_mode;
  int32_t m_numListed;
  RecordedPoints m_recorded;
};

}  // namespace

int32_t SelectConnectionFeatures(Eng& eng, PlacementKind kind, ConnectionMode mode) {
  const bool allVertices = mode == ConnectionMode::AllVertices;
  // Looking at all vertices brings in the lines besides the given kind; otherwise both kinds are
  // the same and the tests below reduce to one.
  const PlacementKind secondKind = allVertices ? PlacementKind::Line : kind;
  FeatureStore& store = eng.featureStore();
  if (store.m_numFtrsOfKind[kind] == 0 && store.m_numFtrsOfKind[secondKind] == 0) return 0;

  int32_t count = 0;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (!IsFeatureActive(eng, iftr) || FeaturePointCount(eng, iftr) < 2) continue;
    if (FeatureKind(eng, iftr) != kind && FeatureKind(eng, iftr) != secondKind) continue;
    // The count is raised before it is used as index, so the list starts at 1.
    store.m_ftrIndexList.GrowTo(++count) = iftr;
    store.m_ftrIndexListOn = true;
  }
  // The keys need the final count, and the table built next needs the keys. When all vertices
  // count, the whole envelope decides the cell, since an inner vertex may lie far from both ends.
  AssignFeatureCellKeys(eng, GridSizing::ByListedCount, count,
                        allVertices ? GridSelector::Envelope : GridSelector::EndPoints);
  BuildFeatureCellTable(eng, count);
  return count;
}

void FindConnectionCandidates(Eng& eng, PlacementKind kind, ConnectionMode mode) {
  // Cleared before the early return, so that a selection of nothing leaves no records of an
  // earlier search.
  eng.connectionState().records.clear();
  const int32_t numListed = SelectConnectionFeatures(eng, kind, mode);
  if (numListed == 0) return;
  ConnectionSearch(eng, mode, numListed).Run();
  IndexConnectionRecords(eng, mode);
}

}  // namespace pondra
