#pragma once

namespace pondra {

/// The features that the host has added.
struct FeatureTables {};

}  // namespace pondra
