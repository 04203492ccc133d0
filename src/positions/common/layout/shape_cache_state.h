#pragma once

namespace pondra {

/// The shapes already laid out for one label, so that a further position only moves and turns one of them.
struct ShapeCache {
  bool m_workTableOn = false;  ///< The cache belongs to the label in hand.
};

}  // namespace pondra
