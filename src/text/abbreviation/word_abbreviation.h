#pragma once

#include <string>
#include <string_view>

namespace pondra {

class Eng;
class LabelPlacementProperties;

/// The text with its word endings rewritten by the END table of the class's dictionary; unchanged without that table.
std::u16string AbbreviateForLabelClass(Eng& eng, const LabelPlacementProperties& properties, std::u16string_view text);

}  // namespace pondra
