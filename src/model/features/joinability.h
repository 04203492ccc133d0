#pragma once

// Whether two lines of a feature table look alike closely enough to be labelled as one.

namespace pondra {

class Feature;

/// Whether the half widths of two lines differ by less than 0.01 and their colours are the same.
bool HaveEqualSymbols(const Feature& a, const Feature& b);

/// Orders by plot priority, then the wider symbol first: -1 when `a` comes first, 1 when `b` does, else 0.
int CompareFeatureSymbols(const Feature& a, const Feature& b);

/// Whether the first labels use the same placement properties object, or neither feature has a label.
bool FeaturesShareLabelProperties(const Feature& a, const Feature& b);

/// Whether the features have the same label texts in the same order.
bool FeaturesHaveEqualLabels(const Feature& a, const Feature& b);

/// Whether both features are labelled, and their first labels are set in the same font at the same size.
bool HaveEqualLabelFonts(const Feature& a, const Feature& b);

/// Whether two lines are labelled, and have equal symbols, texts and fonts.
bool AreFeaturesJoinable(const Feature& a, const Feature& b);

/// False for a feature without labels.
bool FirstLabelIsStreetLabel(const Feature& feature);

}  // namespace pondra
