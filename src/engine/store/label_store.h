#pragma once

namespace pondra {

/// What the run holds for each label.
struct LabelStore {};

}  // namespace pondra
