#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "model/positions/trial_position.h"
#include "positions/area/outside/area_point_frame.h"
#include "support/exact_memo.h"

namespace pondra {

/// Where the pushes of a label out of an area came to rest, for a search that lays the label round the area again
/// and again while nothing else on the map moves. A push is kept under all that decides it once the label has made its
/// first move: the outline that it is pushed out of, with its holes, the label as it is laid there, with every corner,
/// and the start and step of its moves, bit for bit, and compared whole. The tests of whether the label touches the
/// area are spared; and for a label that follows the graticule, which is laid out anew at each move, so is laying it
/// out where it came to rest on the map: what that gave its position, and the extent of its corners, are kept in place
/// of the corners.
///
/// A label that is moved as it is touches the area or not by its corners alone, so its pushes serve the search for the
/// next label as well: labels of the same text round areas of the same outline are pushed alike. One that follows the
/// graticule is laid out at each move by what it is, so its pushes are kept under its number too.
///
/// Each outline is kept once, and the pushes out of it under its number. The keys hold every corner of the label, so
/// a search keeps at most `c_mostKeyBytes` of keys; beyond that it keeps nothing new, and makes the rest of its pushes
/// and generations in full.
class AreaPushMemo {
 public:
  /// The multiples of the step that the label was moved to, in order.
  using Moves = std::vector<double>;
  /// A label that follows the graticule as it was laid out where its push left it on the map.
  struct Rest {
    Envelope extent;  ///< Of its corners, of which there were `corners`.
    int32_t corners = 0;
    Point2D cnt;
    float psnId = 0.0f;
    float angle = 0.0f;
    bool shiftOvlChrsRqd = false;
  };
  /// A label that is moved as it is where its push left it on the map: the extent of its corners there, and its search
  /// box as the moves left it. Its corners are not moved there again, since only its bounds are read of it there.
  struct MovedRest {
    Envelope extent;
    Envelope searchBox;
  };
  struct Push {
    Moves moves;
    std::optional<Rest> rest;
    std::optional<MovedRest> moved;
  };

  /// A search tries the same offset at several percentages of the offset range, and each at the same sizes of the
  /// label: a whole generation round the area is then made again from the same inputs. The searches for labels of
  /// the same class and text round areas of the same outline, as a line with many labels has, make the same ones. A
  /// generation is kept under all that it reads and that may change between them, bit for bit: the outline and the
  /// offset, the size and the measures of the label, its class and text, the centre of the area and the mode of the
  /// generation; for a label that had no positions before it.
  ///
  /// The positions as the pushes left them, before they were recorded or scored, and what the generation noted beside
  /// them: the box of the label's positions, which it grew from `boundsBefore`, and the split variants that it added.
  struct Generation {
    std::vector<TrialPosition> positions;
    Envelope boundsBefore;
    Envelope boundsAfter;
    uint64_t partMask = 0;
  };

  /// The keys that one search keeps at most: some thousands of pushes of a long text.
  static constexpr size_t c_mostKeyBytes = size_t{64} << 20;

  /// The number under which the pushes out of the outline of `outline`, a key of its rings, are kept; 0, for none,
  /// when the shortcuts are bypassed or the memo is full.
  int32_t OutlineNumber(BitKey outline, Shortcuts shortcuts);

  const Push* Find(const BitKey& key, Shortcuts shortcuts) { return m_kept.pushes.Find(key, shortcuts); }
  void Keep(BitKey key, Push push, Shortcuts shortcuts);

  const Generation* FindGeneration(const BitKey& key, Shortcuts shortcuts) {
    return m_kept.generations.Find(key, shortcuts);
  }
  void KeepGeneration(BitKey key, Generation generation, Shortcuts shortcuts);

  /// What one search hands on to the next.
  struct HandedOn {
    SearchMemo<int32_t> outlines;
    SearchMemo<Push> pushes;
    SearchMemo<Generation> generations;
    int32_t lastOutline = 0;
    size_t keyBytes = 0;
  };

  /// Starts with the generations and pushes that an earlier search handed on.
  void Take(HandedOn handedOn) { m_kept = std::move(handedOn); }
  /// Hands on those that this search made or used, which are all that the search for the next label of a line may
  /// need, and no more than one search keeps.
  HandedOn HandOn();

  OffsetRingMemo& rings() { return m_rings; }

 private:
  /// Whether a key of `bytes` more fits in the bound.
  bool Holds(size_t bytes) const { return m_kept.keyBytes + bytes <= c_mostKeyBytes; }

  HandedOn m_kept;
  OffsetRingMemo m_rings;
};

}  // namespace pondra
