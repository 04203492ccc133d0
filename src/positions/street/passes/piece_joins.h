#pragma once

#include "engine/store/features/feature_queries.h"

// Short pieces of one street are joined late, once their labels have been measured: the joined street is a new
// feature, and its labels must catch up with what the earlier steps have done for all others.

namespace pondra {

class Eng;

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
