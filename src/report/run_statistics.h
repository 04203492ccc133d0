#pragma once

namespace pondra {

/// The counts that the stages leave for the report.
struct RunStatistics {};

}  // namespace pondra
