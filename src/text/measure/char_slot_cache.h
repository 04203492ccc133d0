#pragma once

namespace pondra {

/// Remembers, for the label being worked on, where its text breaks and which corner cell each character gets.
struct CharSlotCache {
  bool m_charCacheValid1 = false;  ///< The drawn and dropped characters of the position in hand are known.
  bool m_charCacheValid2 = false;  ///< So are the character ranges of its lines.

  /// Forgets every cached answer and its owner.
  void Reset() { *this = {}; }
};

}  // namespace pondra
