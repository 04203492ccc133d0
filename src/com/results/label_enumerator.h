#pragma once

#include "com/overposter.h"

namespace pondra {

enum class ResultList { Placed = 0, Unplaced = 1 };

/// Walks one of an overposter's two lists of results, and keeps the overposter alive meanwhile.
class EnumPondraPlacedLabel final : public ComClass<IEnumPondraPlacedLabel> {
 public:
  static constexpr std::u16string_view c_className = u"EnumPondraPlacedLabel";

  /// Rewinds both lists.
  static ComPtr<IEnumPondraPlacedLabel> Make(PondraOverposter& overposter, ResultList list);

  /// An enumerator without an overposter: its list is empty.
  explicit EnumPondraPlacedLabel(IUnknown* outer) : ComClass(outer, c_className, c_clsidEnumPondraPlacedLabel) {}

  HRESULT Next(IPondraPlacedLabel** label) override;
  HRESULT Reset() override;

 private:
  PondraEngine::LabelEngine* Engine() const { return m_overposter ? m_overposter->State().m_engine.get() : nullptr; }

  ComPtr<PondraOverposter> m_overposter;
  ResultList m_list = ResultList::Placed;
};

}  // namespace pondra
