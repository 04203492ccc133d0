#pragma once

namespace pondra {

class Eng;

/// Whether the label's class lets it become narrower or smaller at all.
bool CanCompressOrReduceLabel(const Eng& eng, int ilab);

}  // namespace pondra
