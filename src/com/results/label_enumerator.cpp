/*
 * Walks through the placed or the unplaced results of an overposter, converting each label only
 * when it is asked for. The position is kept by the engine and not here.
 */
#include "com/results/label_enumerator.h"

#include "com/results/label_conversion.h"
#include "com/results/placed_label_object.h"

namespace pondra {

ComPtr<IEnumPondraPlacedLabel> EnumPondraPlacedLabel::Make(PondraOverposter& overposter, ResultList list) {
  const auto labels = ComPtr<EnumPondraPlacedLabel>::Adopt(new EnumPondraPlacedLabel(nullptr));
  labels->m_overposter = &overposter;
  labels->m_list = list;
  // Rewinds the engine's cursors, so a new enumerator begins at the first result.
  labels->Reset();
  return labels;
}

HRESULT EnumPondraPlacedLabel::Next(IPondraPlacedLabel** label) {
  if (!label) return E_POINTER;
  if (!Engine()) return S_FALSE;
  return Guarded([&] {
    PondraEngine::PlacedLabel* const next =
        m_list == ResultList::Placed ? Engine()->NextPlacedLabel() : Engine()->NextUnplacedLabel();
    // Both at the end of the results and without an engine the caller gets `S_FALSE`, and `*label`
    // is left untouched.
    if (!next) return S_FALSE;
    *label = nullptr;
    *label = new PondraPlacedLabel(ConvertPlacedLabel(m_overposter->State(), *next));
    return S_OK;
  });
}

HRESULT EnumPondraPlacedLabel::Reset() {
  if (Engine()) Engine()->ResetResultCursors();
  return S_OK;
}

}  // namespace pondra
