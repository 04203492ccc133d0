#pragma once

namespace pondra {

/// Lets a distance search stop early.
struct DistanceCutoffs {
  double m_distCutoff = 0.0;         ///< A distance below this is answer enough.
  double g_obstacleClearance = 0.0;  ///< Beyond this the exact distance does not matter.
};

}  // namespace pondra
