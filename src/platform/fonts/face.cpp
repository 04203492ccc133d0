/*
 * Finds installed fonts through fontconfig, opens them with FreeType and measures them in design
 * units, which are scaled to the wanted em at the end. Face::Find goes to one library object that
 * keeps a face for each family, weight and slant asked for, whatever the height. One lock guards
 * that library; each face has its own for loading glyphs and for its kerning lists, which are
 * built once per em.
 */
#include "platform/fonts/face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "pondra/utf.h"

namespace pondra {
namespace {

/// The size of a font that gives none.
constexpr double c_defaultEm = 12.0;

/// Finds the files of fonts, and keeps their faces.
class FontLibrary {
 public:
  FontLibrary() : m_config(FcInitLoadConfigAndFonts()) { FT_Init_FreeType(&m_freeType); }

  ~FontLibrary() {
    // The faces go first, since closing one needs the FreeType library still alive.
    m_faces.clear();
    FT_Done_FreeType(m_freeType);
    if (m_config) FcConfigDestroy(m_config);
  }

  Face* Find(const LOGFONTW& description) {
    const std::lock_guard lock(m_mutex);
    const auto [entry, isNew] =
        m_faces.try_emplace({description.lfFaceName, description.lfWeight, description.lfItalic});
    // A failed search leaves a null entry, so the same description is not searched for again. The
    // lock also covers the opening, because FreeType needs the opening of faces on one library to
    // be serialised.
    if (isNew && m_config && m_freeType) entry->second = Open(description);
    return entry->second.get();
  }

 private:
  using Pattern = std::unique_ptr<FcPattern, decltype([](FcPattern* pattern) { FcPatternDestroy(pattern); })>;

  Pattern Match(const LOGFONTW& description) const {
    const Pattern wanted(FcPatternCreate());
    const int weight = description.lfWeight > 0 ? std::min(description.lfWeight, 1000) : LOGFONTW::c_normalWeight;
    FcPatternAddString(wanted.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(ToUtf8(description.lfFaceName).c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(wanted.get(), FC_SLANT, description.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    // Both substitutions have to precede the match: they apply the configured aliases and fill in
    // what the pattern leaves unset.
    FcConfigSubstitute(m_config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(m_config, wanted.get(), &result));
  }

  std::unique_ptr<Face> Open(const LOGFONTW& description) const {
    const Pattern match = Match(description);
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);

    FT_Face face = nullptr;
    if (FT_New_Face(m_freeType, reinterpret_cast<const char*>(file), index, &face) != 0) return nullptr;
    // Wrapped before the test, so that a face that is not scalable is closed by its destructor.
    auto opened = std::make_unique<Face>(face);
    return FT_IS_SCALABLE(face) ? std::move(opened) : nullptr;
  }

  std::mutex m_mutex;
  FcConfig* m_config;
  FT_Library m_freeType = nullptr;
  std::map<std::tuple<std::u16string, int32_t, bool>, std::unique_ptr<Face>> m_faces;
};

/// The glyph pairs that a face's kerning table lists. FreeType answers only pair by pair, and there are too many
/// pairs of characters to ask for each.
std::set<std::pair<FT_UInt, FT_UInt>> KernedGlyphs(FT_Face face) {
  constexpr size_t c_tableHeader = 4;
  constexpr size_t c_subtableHeader = 14;
  constexpr size_t c_pairSize = 6;

  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0) return {};
  std::vector<FT_Byte> table(length);
  FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length);
  // Reads a big-endian word, and yields 0 past the end, so that a table cut short is not read out
  // of bounds.
  const auto word = [&](size_t at) -> FT_UInt { return at + 1 < table.size() ? table[at] << 8 | table[at + 1] : 0; };

  std::set<std::pair<FT_UInt, FT_UInt>> pairs;
  size_t subtable = c_tableHeader;
  for (FT_UInt left = word(2); left > 0 && subtable < table.size(); --left, subtable += word(subtable + 2)) {
    const bool isPairList = word(subtable + 4) >> 8 == 0;
    for (size_t i = 0; isPairList && i < word(subtable + 6); ++i) {
      // The first subtable starts at byte 4, so its pairs lie at 4 + 14 = 18, then 24, 30 and so
      // on. Only the two glyphs are read; FT_Get_Kerning gives the amount later.
      const size_t pair = subtable + c_subtableHeader + i * c_pairSize;
      pairs.emplace(word(pair), word(pair + 2));
    }
  }
  return pairs;
}

// Several characters may share a glyph, so each glyph maps to a string. Codes above 0xFFFF do not
// fit a char16_t; as codes come in rising order, the first such one ends the loop.
std::map<FT_UInt, std::u16string> CharactersByGlyph(FT_Face face) {
  std::map<FT_UInt, std::u16string> characters;
  FT_UInt glyph = 0;
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code <= 0xFFFF;
       code = FT_Get_Next_Char(face, code, &glyph)) {
    characters[glyph] += static_cast<char16_t>(code);
  }
  return characters;
}

}  // namespace

Face* Face::Find(const LOGFONTW& description) {
  static FontLibrary library;
  return library.Find(description);
}

Face::Face(FT_Face face)
    : m_face(face), m_ascent(face->ascender), m_descent(-face->descender), m_averageWidth(face->units_per_EM / 2) {
  // Where a face says which cell holds all its glyphs, that is its cell.
  if (const auto* table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    if (table->usWinAscent > 0) std::tie(m_ascent, m_descent) = std::pair(table->usWinAscent, table->usWinDescent);
    if (table->xAvgCharWidth > 0) m_averageWidth = table->xAvgCharWidth;
  }
  m_lineGap = std::max(0L, face->height - m_ascent - m_descent);
}

Face::~Face() { FT_Done_Face(m_face); }

// With 2048 units per em, 512 units at an em of 16 give 4. The clamp to 2^29 leaves room for the
// sums in TextMetrics to fit 32 bits.
int32_t Face::Scaled(long designUnits, double em) const {
  constexpr double c_largest = 1 << 29;
  return static_cast<int32_t>(std::lround(std::clamp(designUnits * em / m_face->units_per_EM, -c_largest, c_largest)));
}

// A negative height is the em itself, a positive one the height of the whole cell: with 1000 units
// per em and a cell of 1250, -20 and 25 both give an em of 20.
double Face::EmFor(int32_t height) const {
  if (height <= 0) return height == 0 ? c_defaultEm : -static_cast<double>(height);
  return static_cast<double>(height) * m_face->units_per_EM / std::max(1L, m_ascent + m_descent);
}

TEXTMETRICW Face::TextMetrics(double em) const {
  TEXTMETRICW metrics{.tmAscent = Scaled(m_ascent, em), .tmDescent = Scaled(m_descent, em)};
  metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
  metrics.tmInternalLeading = metrics.tmHeight - Scaled(m_face->units_per_EM, em);
  metrics.tmExternalLeading = Scaled(m_lineGap, em);
  metrics.tmAveCharWidth = std::max(1, Scaled(m_averageWidth, em));
  return metrics;
}

std::optional<GLYPHMETRICS> Face::GlyphMetrics(char16_t character, double em) {
  // FreeType loads each glyph into the face's one slot, which is read until the return.
  const std::lock_guard lock(m_mutex);
  if (FT_Load_Char(m_face, character, FT_LOAD_NO_SCALE) != 0) return std::nullopt;
  const FT_Glyph_Metrics& glyph = m_face->glyph->metrics;
  return GLYPHMETRICS{Scaled(glyph.horiAdvance, em),
                      {Scaled(glyph.horiBearingX, em), Scaled(glyph.horiBearingY, em)},
                      Scaled(glyph.width, em),
                      Scaled(glyph.height, em)};
}

const std::vector<KERNINGPAIR>& Face::KerningPairs(double em) {
  const std::lock_guard lock(m_mutex);
  if (const auto known = m_kerningByEm.find(em); known != m_kerningByEm.end()) return known->second;

  std::vector<KERNINGPAIR> pairs;
  auto characters = CharactersByGlyph(m_face);
  for (const auto& [left, right] : KernedGlyphs(m_face)) {
    FT_Vector amount{};
    if (FT_Get_Kerning(m_face, left, right, FT_KERNING_UNSCALED, &amount) != 0 || amount.x == 0) continue;
    // A glyph without a character gets an empty string here and adds no pairs.
    for (const char16_t first : characters[left]) {
      for (const char16_t second : characters[right]) pairs.push_back({first, second, Scaled(amount.x, em)});
    }
  }
  std::ranges::sort(pairs, {}, [](const KERNINGPAIR& pair) { return std::pair(pair.wFirst, pair.wSecond); });
  // A map's entries do not move and none is erased, so the reference stays valid after the lock is
  // released.
  return m_kerningByEm[em] = std::move(pairs);
}

}  // namespace pondra
