#pragma once

namespace pondra {

class Eng;

/// Builds position `ipos` for placing with failures recorded, and returns whether it could be built. Inside a scope
/// that records failures already, a failure before this build does not count for it, and one of this build still counts
/// for the scope.
bool BuildRecordingFailure(Eng& eng, int ilab, int ipos);

}  // namespace pondra
