#pragma once

#include <cstdint>

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "geometry/segment.h"
#include "support/per_item_vector.h"

// Small questions about the current geometry of a feature, by its number. Vertices count from 1, and segment k runs
// from vertex k to vertex k + 1. Points are "equal" when they are so exactly, and "coincide" within 0.01.

namespace pondra {

class Eng;
class Path;

// Vertices and segments.

/// The feature's current geometry, whose own indices count from 0.
const Path& FeatureCoordArrays(const Eng& eng, int iftr);

int32_t FeaturePointCount(const Eng& eng, int iftr);
Point2D FeatureVertex(const Eng& eng, int iftr, int vertex);
void SetFeatureVertex(Eng& eng, int iftr, int vertex, Point2D point);
Point2D FeatureFirstPoint(const Eng& eng, int iftr);
Point2D FeatureSecondPoint(const Eng& eng, int iftr);
Point2D FeatureLastPoint(const Eng& eng, int iftr);

Segment FeatureEndPoints(const Eng& eng, int iftr);
Segment FeatureSegment(const Eng& eng, int iftr, int segment);
double FeatureSegmentLength(const Eng& eng, int iftr, int segment);

/// In degrees in [0, 360); 0 for a segment of no length.
double FeatureSegmentAngle(const Eng& eng, int iftr, int segment);

enum class SegmentDirection { Forward = 1, Backward = 2 };

/// `Forward` when the segment runs to the right or straight up.
SegmentDirection SegmentDirectionClass(const Eng& eng, int iftr, int segment);

/// The length along the vertices, 0 for a single one. Also left in `m_lastFtrLength`.
double FeatureLength(const Eng& eng, int iftr);

/// Fills `lengths` with the distance of each vertex along the line, and returns the last.
double FeatureCumulativeLengths(const Eng& eng, int iftr, PerItemVector<double>& lengths);

/// Turns the order of the vertices round.
void ReverseFeature(Eng& eng, int iftr);

// The envelope; `FeatureEnvelope` gives it whole.

double FeatureWidth(const Eng& eng, int iftr);
double FeatureHeight(const Eng& eng, int iftr);

/// With a little favour for the horizontal: wider than 0.97 times its height.
bool IsFeatureWiderThanTall(const Eng& eng, int iftr);

/// Touching counts.
bool FeatureEnvelopesIntersect(const Eng& eng, int iftr, int other);

/// Whether the feature's ring meets the box.
bool FeatureIntersectsEnvelope(const Eng& eng, int iftr, const Envelope& box);

/// Makes the feature's envelope the store's `m_ftrWindow`. The working extent stays as it is.
void SetupMapExtent(Eng& eng, int iftr);

// Comparisons.

bool FeatureVerticesEqual(const Eng& eng, int iftr, int vertex, int other, int otherVertex);
bool FeatureVerticesCoincide(const Eng& eng, int iftr, int vertex, int other, int otherVertex);

/// The first vertex of `other` that equals, or coincides with, the given vertex of `iftr`; 0 for none.
int FindEqualVertex(const Eng& eng, int iftr, int vertex, int other);
int FindCoincidentVertex(const Eng& eng, int iftr, int vertex, int other);

/// A quick test by the envelope: when it fails, no vertex of the feature coincides with `point`.
bool MayHaveVertexAt(const Eng& eng, int iftr, Point2D point);

/// An end of a line.
enum class FeatureEnd { None = 0, First = 1, Last = 2 };

/// The number of the vertex at that end.
inline int EndVertex(const Eng& eng, int iftr, FeatureEnd end) {
  return end == FeatureEnd::First ? 1 : FeaturePointCount(eng, iftr);
}

/// The end of `iftr` that coincides with the given vertex of `other`; `First` when both do.
FeatureEnd FindCoincidentEnd(const Eng& eng, int iftr, int other, int otherVertex);

/// How many vertices of `iftr` equal some vertex of `other`.
int32_t CountSharedVertices(const Eng& eng, int iftr, int other);

/// Whether both have equal vertices in the same order.
bool FeaturesHaveEqualCoords(const Eng& eng, int iftr, int other);

/// The same bit for bit, so that 0.0 differs from -0.0.
bool FeatureGeometriesEqual(const Eng& eng, int iftr, int other);

/// Whether the first vertex equals, or coincides with, the last. A single point is closed.
bool IsClosedFeature(const Eng& eng, int iftr);
bool IsFeatureClosedTol(const Eng& eng, int iftr);

/// How many vertices equal the one before them.
int32_t CountRepeatedFeaturePoints(const Eng& eng, int iftr);

/// Whether the feature cannot carry a label: it repeats a vertex, has too few for its kind, or is no proper ring.
bool HasUnusableGeometry(const Eng& eng, int iftr);

}  // namespace pondra
