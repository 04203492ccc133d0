#pragma once

// Operations on the engine's `LabelOutline`, the outline of the point symbol that is being labelled.

namespace pondra {

class Eng;

/// Puts the corners of an axis-parallel box into the order lower left, lower right, upper right, upper left, and closes
/// it. A box whose first corner has no vertical edge is left as it is.
void OrderOutlineCorners(Eng& eng);

/// Makes vertex 3 the midpoint of vertices 1 and 2.
void SetCircleOutlineCentre(Eng& eng);

/// Make vertex 5 the midpoint of vertices 2 and 3, or of 1 and 3.
void SetOutlineMidVertex23(Eng& eng);
void SetOutlineMidVertex13(Eng& eng);

}  // namespace pondra
