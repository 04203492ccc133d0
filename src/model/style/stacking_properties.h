#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "model/api/style.h"
#include "model/object.h"

namespace pondra {

using PondraEngine::SeparatorFlags;
using PondraEngine::SeparatorType;
using PondraEngine::StackingRules;

/// Whether a line always breaks at such a character.
constexpr bool IsForcedSeparator(SeparatorType type) { return type >= SeparatorType::ForcedDropped; }

/// Whether a break at such a character takes it out of the text.
constexpr bool IsInvisibleSeparator(SeparatorType type) {
  return type == SeparatorType::Dropped || type == SeparatorType::ForcedDropped;
}

/// Where the labels of a class may be broken into lines. The limits are the host's, unchecked.
class StackingProperties final : public PondraEngine::StackingProperties, public Object, public StackingRules {
 public:
  explicit StackingProperties(const StackingRules& rules = {});

  void Reset() override;
  void AddSeparator(char16_t character, SeparatorFlags flags) override;
  SeparatorType GetSeparatorType(char16_t character) const override;
  SeparatorFlags GetSeparatorFlags(char16_t character) const override;

  /// The characters at which a line always breaks, in ascending order: a few, so that a long text is searched for
  /// them without a look-up for each of its characters.
  std::u16string ForcedSeparators() const;

  /// Exchanges left and right justification, for a mirrored map.
  void MirrorJustification();

 private:
  /// The characters below this are looked up in a table, since the type of each character of a long text is asked for
  /// each time it is laid out.
  static constexpr char16_t c_tabledCharacters = 128;

  std::map<char16_t, SeparatorFlags> m_separators;
  std::array<SeparatorType, c_tabledCharacters> m_tabledTypes{};  ///< The types that `m_separators` gives them.
};

/// How the lines of a stacked label are lined up.
enum class StackJustification : int32_t {
  BySide = 1,       ///< Flush towards the feature when beside it, centred when above or below it.
  LeftOrRight = 2,  ///< Flush towards the feature, never centred.
  Left = 3,
  Right = 4,
  Centre = 5,
};

/// The justification that the three flags of `stacking` ask for; Centre without stacking properties.
StackJustification SplitJustificationMode(const StackingProperties* stacking);

}  // namespace pondra
