#pragma once

#include <iosfwd>

namespace pondra {

class RawLabel;

/// Writes a label's texts, its feature's kind and geometry, and the bounds of its trial positions.
std::ostream& DumpLabelTrialBounds(const RawLabel& label, std::ostream& out);

/// Writes every trial position of the label that is registered under this label's number.
std::ostream& WriteLabelPositionsReport(const RawLabel& label, std::ostream& out);

}  // namespace pondra
