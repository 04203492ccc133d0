#pragma once

namespace pondra {

class Eng;

/// Straightens curved street position `ipos` when one of its parts bends by more than 11.25 degrees: moves the parts
/// along the line one by one, then the whole text, until no part does or the largest bend is clearly smaller. Returns
/// whether a part moved. An adjusted position is left laid out, with its distances as its baseline.
bool AdjustPartsByCount(Eng& eng, int ilab, int ipos);

}  // namespace pondra
