/*
 * Looks up a string of signs for the position's word count and `splId`, and writes 1 or -1 for
 * each word, numbered from 1.
 */
#include "text/line_directions.h"

#include <array>
#include <string_view>

#include "engine/records/laid_words.h"
#include "engine/store/position_accessors.h"

namespace pondra {
namespace {

/// By the number of words and by `splId`: '+' for a word along the path, '-' for one against it.
constexpr std::array<std::array<std::string_view, 4>, 9> c_directions{{
    {},
    {},
    {"+-", "++"},
    {"++-", "+-+", "++-", "+++"},
    {"++--", "+-+-"},
    {"+++--", "++-+-"},
    {"+++---", "++-++-"},
    {"++++---", "++--++-"},
    {"++++----", "++--++--"},
}};

// One word runs forward whatever its `splId`. Rows shorter than four entries are filled up with
// empty strings, so an unused `splId` ends like one out of range: the caller's loop does not run.
// Four words with `splId` 1 give "+-+-".
std::string_view DirectionsFor(int numWords, int splId) {
  if (numWords == 1) return "+";
  const bool listed =
      numWords >= 0 && numWords < std::ssize(c_directions) && splId >= 0 && splId < std::ssize(c_directions[0]);
  return listed ? c_directions[numWords][splId] : std::string_view{};
}

}  // namespace

void SetStackedLineDirections(Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  int word = 0;
  for (const char direction : DirectionsFor(position.layout->numWords, position.splId)) {
    eng.laidWords().StackedLineDirections.Set(++word, direction == '+' ? 1 : -1);
  }
}

}  // namespace pondra
