/*
 * Writes debug lines of a text, a tab and a value, and formats point lists for a stream that the
 * caller supplies.
 */
#include "engine/store/log_writers.h"

#include <ostream>
#include <string>

#include "engine/store/label_store.h"
#include "support/log.h"

namespace pondra {

void LogTextInt(std::string_view text, int32_t value) { LogLine(LogCategory::Debug, text, "\t", value); }

void LogTextReal(std::string_view text, double value) { LogLine(LogCategory::Debug, text, "\t", value); }

void LogTextLabel(const Eng& eng, std::string_view text, int ilab) {
  // Leaves before the text is gathered cell by cell when the category is not wanted.
  if (!SelectLogCategory(LogCategory::Debug)) return;
  const TextSpan span = GetLabelCharRange(eng, ilab);
  std::u16string characters;
  for (int cell = span.first; cell <= span.last; ++cell) characters += LabelChar(eng, cell);
  LogStream() << text << "\t'" << characters << "'";
}

std::ostream& WritePointVector(std::ostream& out, std::span<const Point2D> points) {
  // The separator follows the last point too: one point (1, 2) gives "vector(1) <", a tab, "(1,",
  // a tab, " 2)", a tab, a comma, a tab, ">" and a tab.
  out << "vector(" << points.size() << ") <\t";
  for (const Point2D point : points) out << '(' << point.x << ",\t " << point.y << ")\t,\t";
  return out << ">\t";
}

}  // namespace pondra
