#pragma once

// How clean the result of a run is. Blanks never count, and an empty list gives 0. The offenders are named in the log.

namespace pondra {

class FileLabelList;

/// The share, 0 to 1, of the labels of which two characters overlap even when both are shrunk to 60 %.
double CountOverlappingCharacters(FileLabelList& labels);

/// The share, 0 to 1, of the labels that overlap one that starts farther right: an overlapping pair counts once.
/// Background labels overlap nothing, but count towards the whole.
double CountOverlappingLabels(FileLabelList& labels);

}  // namespace pondra
