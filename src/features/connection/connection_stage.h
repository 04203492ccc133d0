#pragma once

namespace pondra {

class Eng;

/// The step that joins the pieces of streets, so that a street is labelled as one line. A first pass joins wherever one
/// piece plainly continues another; a second takes the straightest way through the junctions at which a street forks.
///
/// A pass that finds any junction replaces every labelled street by a new feature, and purges the pieces. Nothing is
/// done on a map with fewer than two streets or street labels.
void ICONNECT_FEATURES(Eng& eng);

}  // namespace pondra
