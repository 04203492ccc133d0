#pragma once

namespace pondra {

class Eng;

/// Writes which labels are out of the run, and the trial positions of every label, when the log category
/// InfoTrialPosition is on.
void LogLabelStatus(const Eng& eng);

}  // namespace pondra
