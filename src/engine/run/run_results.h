#pragma once

namespace pondra {

/// The labels of the last run.
struct RunResults {};

}  // namespace pondra
