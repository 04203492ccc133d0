/*
 * Clearing the label raster does nothing and returns, but adding or removing a label throws
 * std::logic_error.
 */
#include "raster/labels/label_raster.h"

#include "pending/pending.h"

namespace pondra {

void ClearLabelRaster(Eng&) {}

void Lab_AddToRaster(Eng&, int, int, int, int) { Pending("Lab_AddToRaster"); }
void Lab_RemoveFromRaster(Eng&, int, int, int, EraseRecord) { Pending("Lab_RemoveFromRaster"); }

}  // namespace pondra
