#pragma once

#include "engine/store/features/feature_queries.h"

namespace pondra {

class Eng;

/// Whether the working paths hold the label's street already.
enum class StreetPath : bool { Extracted, ToBeExtracted };

// How far a street label may run on past the ends of its line, as lengths in raster units. Each is 0 for a label
// without a maximum overrun, and for one linked to a label whose line has the same ends.

/// Sets one value of `g_lineEndRoom`: the free room straight on past `end` of the working path, in tenths of the font's
/// width unit, as far as the maximum overrun, the features of the raster and its window allow. 0 where the street
/// goes on into a junction. May take the street out of the feature raster, and does not put it back.
void MeasureLineEndRoom(Eng& eng, int ilab, FeatureEnd end, StreetPath path);

/// The same for text beside the street, which may pass over what lies within two and a half symbol widths of the end,
/// such as a crossing street, when it gets clear beyond it. Junctions do not matter.
void MeasureLineEndRoomBeside(Eng& eng, int ilab, FeatureEnd end, StreetPath path);

/// Sets both values of `g_junctionRoom`, for the first and the last vertex of the street: how far the text may reach
/// into a junction there of at least two ends, where no other labelled street just continues the line. The junction's
/// width is what the street's symbol is given beyond its own stroke, so mostly 0.
void MeasureJunctionRoom(Eng& eng, int ilab);

}  // namespace pondra
