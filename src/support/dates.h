#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

namespace pondra {

/// A date in the compiler's form ("Mar  7 2024") as the number YYYYMMDD; 0 for any other text.
int32_t ParseBuildDate(std::string_view text);

/// The day on which the engine was built, as YYYYMMDD.
int32_t BuildDate();

/// The local date and time now.
std::tm LocalTimeNow();

/// Today's local date as YYYYMMDD.
int32_t RunDateStamp();

}  // namespace pondra
