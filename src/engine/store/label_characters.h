#pragma once

#include <span>

// Loads the font's measures of a label's characters. `records` has one entry for each character of its text.

namespace pondra {

class Eng;
struct LabelCharRecord;

/// Fills in each character's width and its lower and upper extent.
void LoadLabelCharMetrics(const Eng& eng, int ilab, std::span<LabelCharRecord> records);

/// Fills in the kerning of each character but the last with the next one, in percent; 0 for a font without metrics.
void LoadLabelKerning(const Eng& eng, int ilab, std::span<LabelCharRecord> records);

}  // namespace pondra
