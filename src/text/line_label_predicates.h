#pragma once

namespace pondra {

class Eng;

/// Whether the street routines handle the label: its feature is a street, and it is not excluded.
bool IsActiveStreetLabel(const Eng& eng, int ilab);

}  // namespace pondra
