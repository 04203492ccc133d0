#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/label_store.h"

// How label objects get their numbers and rows: when their feature is loaded, and when a stage needs further copies.

namespace pondra {

class Feature;

/// Copies `text`, without leading and trailing spaces, behind the used part of `LabelCharArray`.
TextSpan AppendLabelText(Eng& eng, std::u16string_view text);

/// Gives a label of feature `iftr` the next number, a row and a copy of its text, and returns the number. The text of
/// a contour label also becomes the height of its line.
int RegisterLabel(Eng& eng, RawLabel& label, int iftr);

/// Registers the labels of a feature that has just become number `iftr`, and adds those that a line repeats.
void RegisterFeatureLabels(Eng& eng, Feature& feature, int iftr);

/// The most labels that one feature holds. No line reads better for more copies of its name, and each copy is a label
/// of its own, with its text, trial positions and footprints, that the feature's other copies are looked up among.
inline constexpr int32_t c_maxLabelsPerFeature = 1000;

/// How many times `label` fits along the line at its class's repeat interval, up to c_maxLabelsPerFeature; 0 when it is
/// not to be repeated.
int32_t CountLineLabelRepetitions(const RawLabel& label, const Feature& feature);

/// Registers copies of a loaded feature's first label until it has `wanted` labels, but no more than
/// c_maxLabelsPerFeature. Nothing when it has none.
void AddMissingFeatureLabels(Eng& eng, Feature& feature, int32_t wanted);

/// Adds a copy of label `model`, with its current text, to the same feature, and returns its number.
int CreateFeatureLabel(Eng& eng, int model);

}  // namespace pondra
