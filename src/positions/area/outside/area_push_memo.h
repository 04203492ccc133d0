#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "positions/area/outside/area_point_frame.h"
#include "positions/common/trial_position.h"

namespace pondra {

/// Where the pushes of a label out of an area came to rest, for a search that lays the label round the area again
/// and again while nothing else on the map moves. A push is kept under all that decides it once the label has made its
/// first move: the outline that it is pushed out of, with its holes, the label as it is laid there, with every corner,
/// and the start and step of its moves, bit for bit. The tests of whether the label touches the area are spared; and
/// for a label that follows the graticule, which is laid out anew at each move, so is laying it out where it came to
/// rest on the map: what that gave its position, and the extent of its corners, are kept in place of the corners.
///
/// A label that is moved as it is touches the area or not by its corners alone, so its pushes serve the search for the
/// next label as well: labels of the same text round areas of the same outline are pushed alike. One that follows the
/// graticule is laid out at each move by what it is, so its pushes are kept under its number too.
class AreaPushMemo {
 public:
  using Key = std::array<uint64_t, 16>;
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
    bool used = false;  ///< By the present search.
  };
  using Pushes = std::map<Key, Push>;

  const Push* Find(const Key& key) {
    const auto found = m_pushes.find(key);
    if (found == m_pushes.end()) return nullptr;
    found->second.used = true;
    return &found->second;
  }
  void Keep(const Key& key, Push push) {
    push.used = true;
    m_pushes.emplace(key, std::move(push));
  }

  /// A search tries the same offset at several percentages of the offset range, and each at the same sizes of the
  /// label: a whole generation round the area is then made again from the same inputs. The searches for labels of
  /// the same class and text round areas of the same outline, as a line with many labels has, make the same ones. A
  /// generation is kept under all that it reads and that may change between them, bit for bit: the outline and the
  /// offset, the size and the measures of the label, its class and text, the centre of the area and the mode of the
  /// generation; for a label that had no positions before it.
  struct GenerationKey {
    const void* labelClass = nullptr;  ///< Compared for identity alone.
    std::array<uint64_t, 14> bits{};

    bool operator<(const GenerationKey& other) const {
      if (labelClass != other.labelClass) return std::less<const void*>()(labelClass, other.labelClass);
      return bits < other.bits;
    }
  };
  /// The positions as the pushes left them, before they were recorded or scored, and what the generation noted beside
  /// them: the box of the label's positions, which it grew from `boundsBefore`, and the split variants that it added.
  struct Generation {
    std::vector<TrialPosition> positions;
    Envelope boundsBefore;
    Envelope boundsAfter;
    uint64_t partMask = 0;
    bool used = false;  ///< By the present search.
  };
  using Generations = std::map<GenerationKey, Generation>;

  const Generation* FindGeneration(const GenerationKey& key) {
    const auto found = m_generations.find(key);
    if (found == m_generations.end()) return nullptr;
    found->second.used = true;
    return &found->second;
  }
  void KeepGeneration(const GenerationKey& key, Generation generation) {
    generation.used = true;
    m_generations.insert_or_assign(key, std::move(generation));
  }

  /// What one search hands on to the next.
  struct HandedOn {
    Generations generations;
    Pushes pushes;
  };

  /// Starts with the generations and pushes that an earlier search handed on.
  void Take(HandedOn handedOn) {
    m_generations = std::move(handedOn.generations);
    m_pushes = std::move(handedOn.pushes);
  }
  /// Hands on those that this search made or used, which are all that the search for the next label of a line may
  /// need, and no more than one search keeps.
  HandedOn HandOn() {
    const auto unused = [](const auto& entry) { return !entry.second.used; };
    std::erase_if(m_generations, unused);
    std::erase_if(m_pushes, unused);
    for (auto& [key, generation] : m_generations) generation.used = false;
    for (auto& [key, push] : m_pushes) push.used = false;
    return {std::move(m_generations), std::move(m_pushes)};
  }

  OffsetRingMemo& rings() { return m_rings; }

 private:
  Pushes m_pushes;
  Generations m_generations;
  OffsetRingMemo m_rings;
};

}  // namespace pondra
