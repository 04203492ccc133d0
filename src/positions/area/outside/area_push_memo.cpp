/*
 * Keeps outlines, pushes and whole generations under exact keys, with the bytes of all three kinds
 * of key charged to one bound. The outline's number is part of a push's key, so it is asked for
 * first; at the end the store passes whole to the next search.
 */
#include "positions/area/outside/area_push_memo.h"

#include <utility>

namespace pondra {

int32_t AreaPushMemo::OutlineNumber(BitKey outline, Shortcuts shortcuts) {
  if (const int32_t* const number = m_kept.outlines.Find(outline, shortcuts)) return *number;
  if (shortcuts == Shortcuts::Bypass || !Holds(outline.HeldBytes())) return 0;
  m_kept.keyBytes += outline.HeldBytes();
  // Numbers start at 1, which leaves 0 free to mean none. The key's size is added above because
  // the key is moved away here.
  return *m_kept.outlines.Keep(std::move(outline), ++m_kept.lastOutline, shortcuts);
}

void AreaPushMemo::Keep(BitKey key, Push push, Shortcuts shortcuts) {
  if (shortcuts == Shortcuts::Bypass || !Holds(key.HeldBytes())) return;
  m_kept.keyBytes += key.HeldBytes();
  m_kept.pushes.Keep(std::move(key), std::move(push), shortcuts);
}

void AreaPushMemo::KeepGeneration(BitKey key, Generation generation, Shortcuts shortcuts) {
  if (shortcuts == Shortcuts::Bypass || !Holds(key.HeldBytes())) return;
  m_kept.keyBytes += key.HeldBytes();
  m_kept.generations.Keep(std::move(key), std::move(generation), shortcuts);
}

AreaPushMemo::HandedOn AreaPushMemo::HandOn() {
  m_kept.outlines.entries().HandOn();
  m_kept.pushes.entries().HandOn();
  m_kept.generations.entries().HandOn();
  // Entries may have been dropped, so the sum is taken afresh over what remains.
  size_t keyBytes = 0;
  const auto count = [&keyBytes](const auto& entry) { keyBytes += entry.key.HeldBytes(); };
  m_kept.outlines.entries().ForEach(count);
  m_kept.pushes.entries().ForEach(count);
  m_kept.generations.entries().ForEach(count);
  m_kept.keyBytes = keyBytes;
  return std::move(m_kept);
}

}  // namespace pondra
