#pragma once

#include <cstdint>

// When one street label is cut into pieces, each piece keeps the words that it is to carry.

namespace pondra {

class Eng;

/// Narrows the label's text to words `first`..`last`, counted from 1 and split at spaces only (a tab belongs to its
/// word), and measures it again. An end whose word the text does not have stays where it was. When either number is 0
/// the label carries nothing: it gets the drop mark, and its text stays as it is.
void SelectNthWordRange(Eng& eng, int ilab, int first, int last);

/// The most words that the label's text falls into, over its abbreviations too; worked out once and kept in the label.
int32_t CacheMaxLabelWordCount(Eng& eng, int ilab);

}  // namespace pondra
