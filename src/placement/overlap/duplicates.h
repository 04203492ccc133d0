#pragma once

// Labels that show the same text must be as far apart as their class asks. Points are compared with points, lines with
// lines, streets with streets, and areas with areas wherever their labels stand.

namespace pondra {

class Eng;

bool AnyActiveLabelHasDuplicateRange(const Eng& eng);

/// Of each group of such labels, keeps the one of the widest point symbol or the longest feature and deletes those too
/// near to it; then does the same with the rest. Overwrites the marks of all labels.
void RemoveDuplicateLabels(Eng& eng);

}  // namespace pondra
