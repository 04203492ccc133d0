/*
 * Keeps a table of character measurements and kerning that fills on demand. A character missing
 * from it is asked of the source, if there is one, and stored, so later lookups stay in the table.
 */
#include "model/style/font_metrics.h"

namespace pondra {

void FontMetrics::AddCharacterMetrics(char16_t code, const CharacterMetrics& metrics) {
  // Replaces the whole record, so kerning pairs already held for this character go with it.
  m_characters[code] = {metrics, nullptr};
}

void FontMetrics::AddKerningPair(char16_t first, char16_t second, double amount) {
  CharacterRecord* const record = m_characters.Find(first);
  // A zero amount is not stored and leaves an earlier amount standing.
  if (amount == 0.0 || !record) return;
  if (!record->kerning) record->kerning = std::make_unique<CharCodeTable<double>>();
  (*record->kerning)[second] = amount;
}

void FontMetrics::SetHeightRatio(double ratio) {
  if (ratio > 0.0) m_heightRatio = ratio;
}

void FontMetrics::SetMetricsSource(FontMetricsHelper* source) {
  m_source = source;
  if (source) source->Initialise(*this);
}

CharacterMetrics FontMetrics::GetCharacterMetrics(char16_t code) {
  if (const CharacterRecord* record = m_characters.Find(code)) return record->metrics;
  if (!m_source) return {};
  const CharacterMetrics measured = m_source->GetCharacterMetrics(code);
  AddCharacterMetrics(code, measured);
  return measured;
}

double FontMetrics::GetKerning(char16_t first, char16_t second) {
  const CharacterRecord* const record = m_characters.Find(first);
  // Only a first character without a record sends the question to the source.
  if (!record) return m_source ? m_source->GetKerning(first, second) : 0.0;
  const double* const amount = record->kerning ? record->kerning->Find(second) : nullptr;
  return amount ? *amount : 0.0;
}

}  // namespace pondra
