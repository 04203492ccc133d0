#pragma once

#include <cstdint>

#include "engine/records/current_label_state.h"

// Loads a label's font measures into `eng.currentLabel()`, which the measuring and the layouts work from.

namespace pondra {

class Eng;

/// The height of the label's capitals at full size; at least a millionth of the map's height, in rows of the map's
/// raster, even while the working extent is one feature's.
double GetLabelFontHeight(const Eng& eng, int ilab);

/// Makes the label the current one and loads its block, at full size, and its characters. Costs nothing when it is
/// current already. With a font of size 0 all that is relative to the width unit is 0.
void SelectCurrentLabel(Eng& eng, int ilab);

/// Works out the block's height ratio and diagonal again, after its width unit or its text height has changed. Nothing
/// while their stage switch is off.
void UpdateCharacterDiagonal(Eng& eng);

enum class ScaleMode : int8_t { Apply = 1, Restore = 2 };

/// Brings the block of the current label, `ilab`, to the size of `m_widthPercent` and `m_heightPercent`, or back to the
/// full size. Nothing happens in either mode while both are 100, or when the label cannot shrink: so restore the block
/// before the percentages are reset.
void ApplyLabelScaleFactors(Eng& eng, int ilab, ScaleMode mode);

/// Keeps the block of the current label, `ilab`, scaled for the length of a scope.
class [[nodiscard]] ScopedLabelScale {
 public:
  ScopedLabelScale(Eng& eng, int ilab) : m_eng(eng), m_ilab(ilab) {
    ApplyLabelScaleFactors(eng, ilab, ScaleMode::Apply);
  }
  ~ScopedLabelScale() { ApplyLabelScaleFactors(m_eng, m_ilab, ScaleMode::Restore); }

  ScopedLabelScale(const ScopedLabelScale&) = delete;
  ScopedLabelScale& operator=(const ScopedLabelScale&) = delete;

 private:
  Eng& m_eng;
  int m_ilab;
};

}  // namespace pondra
