#pragma once

namespace pondra {

class Eng;

/// The label that is placed together with `ilab`, across a shared boundary; 0 for none.
int PairedLabel(const Eng& eng, int ilab);

}  // namespace pondra
