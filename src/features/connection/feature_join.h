#pragma once

namespace pondra {

class Eng;

/// Adds the vertices of line `other` to line `iftr`, at the ends that are equal or else nearest. `iftr` keeps its
/// direction, and gets as many repeated labels as its new length holds. When either is no line, this sets the engine's
/// error code and returns false.
bool JoinFeatureGeometries(Eng& eng, int iftr, int other);

/// Sets the engine's error code for a join that found no room for the joined feature's points.
void ReportFailedJoin(Eng& eng);

}  // namespace pondra
