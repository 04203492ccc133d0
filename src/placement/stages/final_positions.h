#pragma once

namespace pondra {

class Eng;

/// The step that labels the contours and gives deleted labels their last attempts.
void GET_FINAL_POSITIONS(Eng& eng);

}  // namespace pondra
