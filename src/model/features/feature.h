#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "geometry/point.h"
#include "model/api/features.h"
#include "model/object.h"
#include "support/counted_ptr.h"
#include "support/plain_mode.h"

namespace pondra {

class Eng;
class LabelPlacementProperties;
class RawLabel;
class SymbolProperties;

/// What a feature is. How its labels are laid out is another matter: see `FeatureKind`.
enum class FeatureType : int8_t { Point = 1, Line = 2, Area = 3 };

/// The holes of an area, each a closed ring.
using RingSet = std::vector<Polyline>;

/// The ends of a feature's geometry.
struct FeatureEnds {
  Point2D first;
  Point2D last;
};

/// One map feature with its geometry, labels and symbol. Labels and symbol belong to the engine.
class Feature : public Object, public virtual PondraEngine::Feature {
 public:
  Feature(const Feature&) = delete;
  Feature& operator=(const Feature&) = delete;

  Eng& engine() const { return *m_engine; }
  FeatureType type() const { return m_type; }

  /// The order of acceptance in the input table, and `iftr` once a run has loaded the feature. 0 until it is added.
  int number() const { return m_number; }
  void SetNumber(int number) { m_number = number; }

  /// Whether the feature is the host's, as opposed to a copy that the engine made for itself and may edit freely.
  bool isInput() const { return m_isInput; }
  void SetInput(bool isInput) { m_isInput = isInput; }

  /// Gives the feature what every stage relies on; a table calls it for each that it is offered. A missing symbol, or
  /// one of another type, is replaced by one of the feature's type without size or code, but with the same weight and
  /// plot priority. Labels whose class lacks properties or a font are dropped.
  void MakeUsable();

  // The symbol.

  /// Null until set. A feature of a table always has a symbol of its own type.
  SymbolProperties* symbol() const { return m_symbol; }
  PondraEngine::SymbolProperties* SetSymbol(PondraEngine::SymbolProperties* symbol) override;

  /// How far the drawn symbol reaches from the geometry.
  virtual double GetSymbolRadius() const = 0;

  // The labels.

  const std::vector<RawLabel*>& labels() const { return m_labels; }
  int GetNumLabels() const { return static_cast<int>(m_labels.size()); }

  /// The label at `index`, counted from 0; null when the feature has no labels.
  RawLabel* GetLabel(int index) const { return m_labels.empty() ? nullptr : m_labels[index]; }

  /// The position of `label`, counted from 1; 0 when it is not one of the feature's.
  int IndexOfLabel(const RawLabel* label) const;

  void AddLabel(PondraEngine::RawLabel* label) override;
  void ClearLabels() { m_labels.clear(); }

  // The current geometry.

  /// The point, the line, or the outer ring of an area.
  const Path& geometry() const { return *m_geometry; }
  Path& geometry() { return *m_geometry; }

  /// The holes of the current geometry; empty for points and lines.
  const RingSet& holes() const { return m_holes; }
  RingSet& holes() { return m_holes; }

  const CountedPtr<Path>& GetGeometryHandle() const { return m_geometry; }
  void SetGeometry(Path path);

  /// Makes `path`, which must be set, the current geometry without copying it.
  void ShareGeometry(CountedPtr<Path> path) { m_geometry = std::move(path); }

  /// The geometry must have a vertex.
  FeatureEnds GetEndPoints() const;

  /// The end at the other side from `end`: the last vertex when `end` coincides with the first (so always on a closed
  /// line), the first when it coincides with the last, and nothing when it is neither.
  std::optional<Point2D> GetOppositeEnd(Point2D end) const;

  void Transform(const MapTransform& transform) override;

  /// Mirrors the feature left to right inside the map bounds. Rings change their orientation.
  void MirrorHorizontally();

  /// The same, unless an earlier run has done it: a feature stays mirrored.
  void MirrorOnce() {
    if (!m_isMirrored) MirrorHorizontally();
    m_isMirrored = true;
  }

  // Saved geometries. Pushes nest, and every stage pops what it pushed.

  /// Saves the geometry and the holes, so that a routine can work on a changed copy. Releases the prepared areas.
  void PushGeometry();

  /// Puts back what the newest push saved. Releases the prepared areas.
  void PopGeometry();

  /// Forgets the newest push, if any, and keeps the current geometry.
  void DiscardSavedGeometry();

  bool HasSavedGeometry() const { return !m_saved.empty(); }

  /// The geometry of the newest push, of which there must be one.
  const CountedPtr<Path>& LastSavedGeometry() const { return m_saved.back().path; }

  /// The feature's true geometry: that of the oldest push, or else the current one.
  const Path& BaseGeometry() const { return m_saved.empty() ? *m_geometry : *m_saved.front().path; }

  // Where a leader line ends; see `NearestPointOnFeature`.

  virtual Point2D NearestPoint(Point2D point, const LabelPlacementProperties* properties) const = 0;

  /// Whether a label with these properties wants the nearest point of the outline instead of `NearestPoint`.
  virtual bool RefinesNearestPoint(const LabelPlacementProperties*) const { return false; }

  // Outlines. Each is computed once for a distance, and kept through changes of the geometry until the next transform.

  /// Appends the line that labels follow: the vertices of the current geometry, or the centre line of an area.
  virtual void AppendGeometryTo(Polyline& line) const;

  /// The line of `AppendGeometryTo`, rid of the bends that are smaller than `scale`. `shortcuts` says how a missing
  /// outline is simplified and offset; either way gives the same outline.
  const Polyline& GetOffsetOutline(double scale, Shortcuts shortcuts) const;

  /// The current geometry moved `distance` to its left (negative: right) and smoothed `numSmoothings` times.
  const Polyline& GetOffsetOutlineFrom(double distance, int numSmoothings, Shortcuts shortcuts) const;

 protected:
  Feature(Eng& eng, FeatureType type, Path geometry);

  /// Takes over the number, symbol, labels, holes and outlines of `source`, and shares its geometry.
  void AssignFrom(const Feature& source);

  /// Replaces a shared geometry by a private copy.
  void CopyGeometry();

  /// Gives the feature copies of its labels in their place.
  void CopyLabels();

 private:
  struct SavedGeometry {
    CountedPtr<Path> path;
    RingSet holes;
  };
  using OutlineCache = std::map<double, Polyline>;

  bool IsInTable() const { return m_number != 0; }
  void EnsureSymbolOfOwnType();

  Eng* m_engine;
  FeatureType m_type;
  bool m_isInput = true;
  bool m_isMirrored = false;
  int m_number = 0;
  CountedPtr<Path> m_geometry;
  RingSet m_holes;
  std::vector<RawLabel*> m_labels;
  SymbolProperties* m_symbol = nullptr;
  std::vector<SavedGeometry> m_saved;  ///< Oldest first.
  mutable OutlineCache m_smoothedOutlines;
  mutable OutlineCache m_offsetOutlines;
};

/// Pushes a feature's geometry for the length of a scope, so that it is also put back when the run is stopped.
class ScopedGeometry {
 public:
  explicit ScopedGeometry(Feature& feature) : m_feature(feature) { m_feature.PushGeometry(); }
  ~ScopedGeometry() { m_feature.PopGeometry(); }
  ScopedGeometry(const ScopedGeometry&) = delete;
  ScopedGeometry& operator=(const ScopedGeometry&) = delete;

 private:
  Feature& m_feature;
};

/// The envelope of the current geometry. The path caches it.
inline const Envelope& FeatureEnvelope(const Feature& feature) { return feature.geometry().Envelope(); }

/// The envelope grown by the radius that the symbol reports.
Envelope FeatureEnvelopeWithSymbolSize(const Feature& feature);

/// The envelope grown by the symbol and by four times the reach of the labels: all the room that labelling may need.
Envelope FeatureEnvelopeWithSymbols(const Feature& feature);

/// How far the farthest label can extend from the feature: its largest offset plus the width of its text.
double FeatureLabelReach(const Feature& feature);

/// Whether `point` lies in one of the rings or on its edge.
bool IsPointInAnyRing(Point2D point, const RingSet& rings);

inline bool IsPointInFeatureHole(const Feature& feature, Point2D point) {
  return IsPointInAnyRing(point, feature.holes());
}

/// The point of the base geometry's line that is nearest to `point`; on the earlier segment when two are as near.
Point2D NearestPointOnPolyline(const Feature& feature, Point2D point);

/// Where on the feature a leader from `point` ends. For an area the anchor mode of the label's `properties` decides;
/// without area properties it is the centroid.
Point2D NearestPointOnFeature(const Feature& feature, Point2D point, const LabelPlacementProperties* properties);

}  // namespace pondra
