#pragma once

namespace pondra {

class Eng;

/// Lists the settings of the run, of every feature and of every label that has an object, under the names of their
/// accessors. A name that the engine has no setting for shows 0. Changes the current label.
void ReportParameters(Eng& eng);

}  // namespace pondra
