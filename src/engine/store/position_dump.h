#pragma once

#include <iosfwd>

namespace pondra {

struct TrialPosition;

/// Writes a position for the log as tab-separated names and values: one line for the record, one for each sub-record
/// and word that it has, and one for its bounds. Numbers take the stream's own format.
void WriteTrialPosition(std::ostream& out, const TrialPosition& position);

}  // namespace pondra
