#pragma once

namespace pondra {

/// The areas made ready for point tests.
struct PreparedAreas {};

}  // namespace pondra
