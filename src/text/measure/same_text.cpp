#include "text/measure/same_text.h"

#include <optional>

#include "engine/labels/label_pairs.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/style/font.h"

namespace pondra {
namespace {

/// The text of a street label and, behind one character that is not known, that of the label chained to it.
class ChainText {
 public:
  /// `partner` is 0 for a label that stands alone.
  ChainText(const Eng& eng, int ilab, int partner) : m_eng(eng), m_head(GetLabelCharRange(eng, ilab)) {
    if (partner != 0) m_tail = GetLabelCharRange(eng, partner);
  }

  int length() const { return m_head.length() + (m_tail ? 1 + m_tail->length() : 0); }

  /// The character at `index`, from 0; nothing at the joint.
  std::optional<char16_t> At(int index) const {
    if (index < m_head.length()) return LabelChar(m_eng, m_head.first + index);
    if (index == m_head.length()) return std::nullopt;
    return LabelChar(m_eng, m_tail->first + index - m_head.length() - 1);
  }

 private:
  const Eng& m_eng;
  TextSpan m_head;
  std::optional<TextSpan> m_tail;
};

bool MatchChains(const ChainText& one, const ChainText& other) {
  if (one.length() != other.length()) return false;
  for (int index = 0; index < one.length(); ++index) {
    const std::optional<char16_t> character = one.At(index);
    const std::optional<char16_t> counterpart = other.At(index);
    if (character && counterpart && character != counterpart) return false;
  }
  return true;
}

/// The label that continues a street label's text, or 0 when it stands alone. Nothing for a label of another kind, and
/// for one whose link is of another sort.
std::optional<int> ChainPartner(const Eng& eng, int ilab) {
  if (LabelFeatureKind(eng, ilab) != PlacementKind::Street) return std::nullopt;
  if (GetLabelLinkNumber(eng, ilab) == 0) return 0;
  const int partner = NextLabelInChain(eng, ilab);
  return partner != 0 ? std::optional(partner) : std::nullopt;
}

char16_t FoldAsciiCase(char16_t character) {
  return character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character - u'A' + u'a') : character;
}

bool MatchIgnoringCase(const Eng& eng, TextSpan one, TextSpan other) {
  if (one.length() != other.length()) return false;
  for (int index = 0; index < one.length(); ++index) {
    if (FoldAsciiCase(LabelChar(eng, one.first + index)) != FoldAsciiCase(LabelChar(eng, other.first + index)))
      return false;
  }
  return true;
}

}  // namespace

bool LabelsHaveSameText(const Eng& eng, int ilab, int other) {
  if (ilab == 0 || other == 0) return false;

  const std::optional<int> partner = ChainPartner(eng, ilab);
  const std::optional<int> otherPartner = ChainPartner(eng, other);
  if (partner && otherPartner && (*partner != 0 || *otherPartner != 0)) {
    return MatchChains(ChainText(eng, ilab, *partner), ChainText(eng, other, *otherPartner));
  }
  return Lab_Font(eng, ilab)->GetSize() == Lab_Font(eng, other)->GetSize() &&
         MatchIgnoringCase(eng, GetLabelCharRange(eng, ilab), GetLabelCharRange(eng, other));
}

}  // namespace pondra
