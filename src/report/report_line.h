#pragma once

namespace pondra {

/// The line of the report that is being put together.
struct ReportLineBuffer {};

}  // namespace pondra
