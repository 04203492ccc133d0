#pragma once

#include "engine/store/features/feature_queries.h"

namespace pondra {

class Eng;

/// Adds the vertices of line `other` to line `iftr`, at the ends that are equal or else nearest. `iftr` keeps its
/// direction, and gets as many repeated labels as its new length holds. When either is no line, this sets the engine's
/// error code and returns false.
bool JoinFeatureGeometries(Eng& eng, int iftr, int other);

/// Adds a copy of street `head` as the last feature, with labels that are ready for trial positions, and joins `tail`
/// into it. The pieces themselves stay as they are. Fails as `JoinFeatureGeometries` does.
bool JoinFeatureCopy(Eng& eng, int head, int tail);

/// One end of one line.
struct LineEnd {
  int iftr = 0;
  FeatureEnd end = FeatureEnd::First;
};

/// `JoinFeatureCopy`, if the two ends coincide at a connection record. Returns that record; with 0 nothing has changed.
int JoinFeatureAtEnd(Eng& eng, LineEnd head, LineEnd tail);

}  // namespace pondra
