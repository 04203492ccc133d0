#pragma once

#include <span>
#include <string>

#include "model/api/labels.h"

namespace pondra {

/// A text with tags, with CR LF put in where the engine broke it. The breaks count the characters that are shown: tags
/// have none, and an entity such as "&amp;" is one. A break that lies outside the text is skipped. A text without tags
/// stays as it is, unless `evenWithoutTags`.
std::u16string InsertLineBreaks(std::u16string tagged, std::span<const PondraEngine::LineBreak> breaks,
                                bool evenWithoutTags);

}  // namespace pondra
