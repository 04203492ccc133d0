#pragma once

// Whether two pieces of line may be taken for one street. Measures are alike when they differ by less than 0.01.

namespace pondra {

class Eng;

/// Whether the first labels of both features are duplicates of each other. False when either has none.
bool HaveSameName(const Eng& eng, int iftr, int other);

enum class SymbolMatch { Widths = 1, WidthsAndPlotPriority = 2 };

/// Compares the widths of the two symbols and of their casings.
bool SymbolsMatch(const Eng& eng, SymbolMatch match, int iftr, int other);

/// Compares the font measures, spacings and boxes of the first labels, which both features must have.
bool LabelsLookAlike(const Eng& eng, int iftr, int other);

}  // namespace pondra
