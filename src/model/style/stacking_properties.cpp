/*
 * Records at which characters a label may or must break, and how its lines are justified. The map
 * holds the flags of every separator, while a table repeats the resulting types for low
 * characters, so both must change together, as they do in Reset and AddSeparator.
 */
#include "model/style/stacking_properties.h"

#include <utility>

#include "model/labels/raw_label.h"

namespace pondra {
namespace {

// An invisible separator is dropped whatever breakAfter says. None is never returned, so it is
// left to mean that a character is no separator.
SeparatorType TypeOf(SeparatorFlags flags) {
  if (!flags.visible) return flags.forced ? SeparatorType::ForcedDropped : SeparatorType::Dropped;
  if (flags.breakAfter) return flags.forced ? SeparatorType::ForcedEndsLine : SeparatorType::EndsLine;
  return flags.forced ? SeparatorType::ForcedStartsLine : SeparatorType::StartsLine;
}

}  // namespace

// With no justification allowed, all three are, which SplitJustificationMode reads as BySide.
StackingProperties::StackingProperties(const StackingRules& rules) : StackingRules(rules) {
  if (!justifyLeft && !justifyCentre && !justifyRight) justifyLeft = justifyCentre = justifyRight = true;
  Reset();
}

void StackingProperties::Reset() {
  m_separators.clear();
  m_tabledTypes.fill(SeparatorType::None);
  AddSeparator(c_explicitBreak, {.forced = true, .visible = false, .breakAfter = true});
}

// Adding a character again replaces its flags, even those of c_explicitBreak.
void StackingProperties::AddSeparator(char16_t character, SeparatorFlags flags) {
  m_separators[character] = flags;
  if (character < c_tabledCharacters) m_tabledTypes[character] = TypeOf(flags);
}

SeparatorType StackingProperties::GetSeparatorType(char16_t character) const {
  if (character < c_tabledCharacters) return m_tabledTypes[character];
  const auto found = m_separators.find(character);
  return found == m_separators.end() ? SeparatorType::None : TypeOf(found->second);
}

// An unknown character gives default flags, so only GetSeparatorType tells whether it is a
// separator.
SeparatorFlags StackingProperties::GetSeparatorFlags(char16_t character) const {
  const auto found = m_separators.find(character);
  return found == m_separators.end() ? SeparatorFlags{} : found->second;
}

std::u16string StackingProperties::ForcedSeparators() const {
  std::u16string forced;
  for (const auto& [character, flags] : m_separators) {
    if (IsForcedSeparator(TypeOf(flags))) forced += character;
  }
  return forced;
}

void StackingProperties::MirrorJustification() { std::swap(justifyLeft, justifyRight); }

// When just one side is allowed, it wins and the centre flag is ignored: left with centre gives
// Left. Both sides without centre give LeftOrRight.
StackJustification SplitJustificationMode(const StackingProperties* stacking) {
  if (!stacking) return StackJustification::Centre;
  const bool left = stacking->justifyLeft;
  const bool centre = stacking->justifyCentre;
  if (left != stacking->justifyRight) return left ? StackJustification::Left : StackJustification::Right;
  if (left == centre) return StackJustification::BySide;
  return centre ? StackJustification::Centre : StackJustification::LeftOrRight;
}

}  // namespace pondra
