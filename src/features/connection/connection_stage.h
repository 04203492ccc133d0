#pragma once

namespace pondra {

class Eng;

/// The step that joins the pieces of streets.
void ICONNECT_FEATURES(Eng& eng);

}  // namespace pondra
