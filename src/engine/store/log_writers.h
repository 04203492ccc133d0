#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "geometry/point.h"

namespace pondra {

class Eng;

/// Each writes one line to the log, category Debug: the text, a tab and the value.
void LogTextInt(std::string_view text, int32_t value);
void LogTextReal(std::string_view text, double value);

/// The value is the label's current text in single quotes.
void LogTextLabel(const Eng& eng, std::string_view text, int ilab);

/// Writes the number of points and then each of them, in the stream's own number format.
std::ostream& WritePointVector(std::ostream& out, std::span<const Point2D> points);

}  // namespace pondra
