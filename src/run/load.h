#pragma once

namespace pondra {

class Eng;

/// Turns the host's features into the numbered features and labels of a run: mirrors them on a mirrored map, joins the
/// lines if the host asks for that, builds the placement table and loads it into an empty store. Without an input table
/// nothing is loaded. Polls for a stop.
void FortranLoad(Eng& eng);

}  // namespace pondra
