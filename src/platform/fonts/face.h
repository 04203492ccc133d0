#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "pondra/fonts.h"

struct FT_FaceRec_;

namespace pondra {

/// One installed typeface. Faces are opened once and stay open; any thread may use them.
class Face {
 public:
  /// The face nearest to a description; null when no scalable font is installed.
  static Face* Find(const LOGFONTW& description);

  explicit Face(FT_FaceRec_* face);
  ~Face();

  /// The em, in the units of a font of that `lfHeight`.
  double EmFor(int32_t height) const;

  // The measures of a font whose em has that size.
  TEXTMETRICW TextMetrics(double em) const;
  std::optional<GLYPHMETRICS> GlyphMetrics(char16_t character, double em);
  const std::vector<KERNINGPAIR>& KerningPairs(double em);

 private:
  int32_t Scaled(long designUnits, double em) const;

  FT_FaceRec_* m_face;
  long m_ascent;  ///< These four are in the face's design units.
  long m_descent;
  long m_lineGap;
  long m_averageWidth;

  std::mutex m_mutex;
  std::map<double, std::vector<KERNINGPAIR>> m_kerningByEm;
};

}  // namespace pondra
