#pragma once

namespace pondra {

/// Where the run stands, and the switches of its stages.
struct RunState {};

}  // namespace pondra
