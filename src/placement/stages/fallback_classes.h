#pragma once

namespace pondra {

class Eng;

class LabelClass;

// A line label that found no place may be tried again in the fallback classes of its class.

/// When the label's next class places it like an area label: adds a thin area round its line to the run, moves the
/// label into that class and onto that area, and takes the line out of the feature raster. Nothing changes when no part
/// of the area lies in the map.
void ConvertLineLabelToAreaLabel(Eng& eng, int ilab);

/// The first of the label's remaining fallback classes that places it on a line; null for none.
LabelClass* LineFallbackClass(const Eng& eng, int ilab);

/// Gives the label another class, and makes it a label of feature `iftr`. That feature leaves the feature raster, and
/// takes the placement kind of the class.
void SwitchLabelToSecondaryClass(Eng& eng, LabelClass& labelClass, int ilab, int iftr);

/// Takes the host's labels out of the fallback classes in which an earlier run has left them.
void RestoreHostLabelClasses(Eng& eng);

}  // namespace pondra
