#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Taking features out of the feature raster and putting them back. A feature is in the raster while its reference count
// is 1 or more, so nested pairs cost nothing. The count may fall below 0. Erasing polls for a stop; putting back never
// does, so it is safe in a destructor.

namespace pondra {

class Eng;

/// How a feature is written. The full modes also do its street junctions and the second outline of an area. Pair
/// `Erase` with `Add`, and `EraseInFull` with `AddInFull`.
enum class FeatureRasterMode : int32_t { Add = 1, Erase = 2, AddInFull = 3, EraseInFull = 4 };

constexpr bool IsEraseMode(FeatureRasterMode mode) {
  return mode == FeatureRasterMode::Erase || mode == FeatureRasterMode::EraseInFull;
}

constexpr bool IsFullMode(FeatureRasterMode mode) {
  return mode == FeatureRasterMode::AddInFull || mode == FeatureRasterMode::EraseInFull;
}

/// What is added to a cell in order to write, or to erase, a weight.
constexpr int32_t SignedWeight(FeatureRasterMode mode, int32_t weight) { return IsEraseMode(mode) ? -weight : weight; }

/// Whether the erased cells are recorded, so that the feature can be put back without being drawn again. The record
/// lasts until any other feature is written or erased.
enum class EraseRecord : bool { None, Keep };

/// Adds one reference to a feature, writes it when that is the first, and returns how many it has.
int32_t RasteriseFeature(Eng& eng, int iftr, FeatureRasterMode mode);

/// Adds one reference to every active feature. Polls for a stop.
void RasteriseActiveFeatures(Eng& eng);

/// Drops one reference to a feature, erases it when that was the last, and returns how many are left.
int32_t DerasteriseFeature(Eng& eng, FeatureRasterMode mode, int iftr, EraseRecord record);

/// Takes a label's feature out of the raster, and that of its paired label unless `partnerFeature` is 0.
void DerasteriseLabelFeatures(Eng& eng, int iftr, FeatureRasterMode mode, int partnerFeature, EraseRecord record);

/// Puts them back.
void RerasteriseLabelFeatures(Eng& eng, int iftr, FeatureRasterMode mode, int partnerFeature);

/// Keeps a feature, and its partner unless that is 0, out of the raster for a scope. The erase is recorded.
class FeatureRasterOutGuard {
 public:
  FeatureRasterOutGuard(Eng& eng, int iftr, FeatureRasterMode eraseMode, int partnerFeature = 0);
  ~FeatureRasterOutGuard();

  FeatureRasterOutGuard(const FeatureRasterOutGuard&) = delete;
  FeatureRasterOutGuard& operator=(const FeatureRasterOutGuard&) = delete;

 private:
  Eng& m_eng;
  int m_iftr;
  int m_partnerFeature;
  FeatureRasterMode m_addMode;
};

/// Keeps a feature and its partner out of the raster, as `FeatureRasterOutGuard` does, for each of a series of scopes
/// that may take the same features out one after another. Putting them back only to take them out again at once would
/// leave the raster and its records as they were, at the cost of two passes over their cells: so they stay out from the
/// end of one such scope to the start of the next. In between, the caller neither reads nor writes the feature raster
/// or its references, and calls `PutBack` before it does.
class FeatureRasterOutHold {
 public:
  explicit FeatureRasterOutHold(Eng& eng) : m_eng(eng) {}
  ~FeatureRasterOutHold() { PutBack(); }

  FeatureRasterOutHold(const FeatureRasterOutHold&) = delete;
  FeatureRasterOutHold& operator=(const FeatureRasterOutHold&) = delete;

  /// Takes the features out in `eraseMode` and records the erase, after putting back any others; nothing when this
  /// scope has taken them out already. Features held out as the last scope left them count as taken out afresh, and
  /// this polls for a stop as the erase would.
  void TakeOut(int iftr, FeatureRasterMode eraseMode, int partnerFeature = 0);

  /// Ends a scope, whether or not it took features out. Those that are out stay out where taking them out again would
  /// do no more than undo putting them back: their erase writes cells and nothing else that lasts, and the scope has
  /// left their references and the record of their erase as the erase made them. Otherwise they go back.
  void EndScope();

  /// Puts whatever is held out back.
  void PutBack();

 private:
  /// The references of the features and the record of the erase, as the erase left them.
  struct EraseMark {
    int32_t references = 0;
    int32_t partnerReferences = 0;
    int32_t recordOwner = 0;
    int32_t recordPartner = 0;
    size_t recordedSpans = 0;
    bool recordSummed = false;

    friend bool operator==(const EraseMark&, const EraseMark&) = default;
  };
  EraseMark MarkOfErase() const;

  Eng& m_eng;
  std::optional<FeatureRasterOutGuard> m_out;
  bool m_heldOver = false;  ///< Out since a scope that has ended.
  int m_iftr = 0;
  int m_partnerFeature = 0;
  FeatureRasterMode m_eraseMode = FeatureRasterMode::Erase;
  EraseMark m_mark;
};

/// Takes the interiors of all active areas out of the raster, unless they are out; their outlines stay. Until they are
/// put back, writing or erasing one of these areas leaves its interior alone. Nothing happens without an active area.
void RemoveAreaLabelFeaturesFromRaster(Eng& eng);

/// Puts those interiors back, except of the areas that are erased now.
void AddAreaLabelFeaturesToRaster(Eng& eng);

/// Whether the interior of feature `iftr` is being kept out in this way.
bool IsAreaInteriorSwitchedOut(const Eng& eng, int iftr);

}  // namespace pondra
