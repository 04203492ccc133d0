#pragma once

#include <cstdint>
#include <optional>

#include "engine/records/generation_state.h"

// Small questions that the generators, the filters and the later stages ask about a label.

namespace pondra {

class Eng;

// Its form.

/// Whether the text follows a curve, so that its shape differs from one position to the next. Always so on a street.
bool IsLabelAlignFlag5(const Eng& eng, int ilab);

/// Whether its alignment code is one of those for straight text at an angle. Never so for a line's label.
bool IsRotatedAlignment(const Eng& eng, int ilab);

/// When a label's positions are ranked by the balance of their splits.
enum class ShiftClass : int8_t {
  Rigid = 1,     ///< Once, before the filters: it cannot shift at its point, or lies straight on a single segment.
  Shifting = 2,  ///< As a step of its filter chain.
};

ShiftClass GetLabelShiftClass(const Eng& eng, int ilab);

// Its distance from its feature, and from other labels.

/// Whether the label stands around its feature and may move away from it by more than 0.01. Never for the regeneration
/// of the point filter.
bool HasLabelOffsetRange(const Eng& eng, RegenerationMode mode, int ilab);

/// Whether the label has a box with a leader that starts within its largest offset.
bool BoxWithinMaxOffset(const Eng& eng, int ilab);

/// How far it must be from a label with the same text; nothing when its class does not mind.
std::optional<double> GetLabelDuplicateRange(const Eng& eng, int ilab);

// Its feature.

/// The number of labels that repeat along a line or a street; 1 when its labels do not repeat.
int32_t GetFeatureLabelRepeatCount(const Eng& eng, int iftr);

bool HasRepeatedFeatureLabels(const Eng& eng, int ilab);

/// `IsSpecialArea`, and `IsPointFeatureWithoutSymbol`, of the label's feature.
bool IsKind6Feature(const Eng& eng, int ilab);
bool HasNoPointSymbol(const Eng& eng, int ilab);

}  // namespace pondra
