/*
 * Makes up a scene as JSON text from a kind, a count and a seed: crowded places, or a grid of
 * named streets. All chance in a map comes from one Dice passed by reference, so the order of the
 * draws decides the result, and a draw added or moved changes what follows for the same seed.
 * Features gather as finished lines in GeneratedLayer, and SceneText joins layers and features
 * into one document.
 */
#include "scene/generated_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace pondra::host {
namespace {

using Json = nlohmann::ordered_json;

// Points: 200 to a square decimetre of paper, so crowded that about one in six finds no room for its label.
constexpr double c_pointScale = 1'000'000;
constexpr double c_pointsPerSquareMetreOfPaper = 20000;
constexpr int32_t c_oneCityIn = 10;
constexpr int32_t c_placeWeight = 100;  ///< Labels keep off the markers of other places.

// Streets: blocks of 120 metres at 1:10,000, in a grid five blocks wide for every four high.
constexpr double c_streetScale = 10'000;
constexpr double c_blockMetres = 120;
constexpr double c_columnsPerRow = 1.25;
constexpr int32_t c_oneAvenueIn = 5;
constexpr int32_t c_fewestBlocksPerName = 3;
constexpr int32_t c_moreBlocksPerName = 4;  ///< So a name holds for 3 to 6 blocks.

constexpr double c_coordinatesPerMetre = 10;  ///< Coordinates are written to the decimetre.

/// Deterministic and the same on every platform, unlike the standard distributions.
class Dice {
 public:
  explicit Dice(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  // The state moves on by an odd step and wraps at 64 bits, so it passes through all 2^64 values
  // before it repeats; the shifts and multiplications then scatter the bits of a copy. Changing a
  // constant here changes the maps that existing seeds give.
  uint64_t Next() {
    uint64_t value = (m_state += 0x9E3779B97F4A7C15ull);
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
  }

  /// From 0 to `count` - 1.
  int32_t Below(int32_t count) { return static_cast<int32_t>(Next() % static_cast<uint64_t>(count)); }

  // The upper 53 bits, as many as a double holds exactly, times 2 to the power of -53 give a
  // fraction from 0 to just below 1.
  double Between(double low, double high) { return low + (high - low) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  template <typename Value, size_t size>
  const Value& Pick(const std::array<Value, size>& values) {
    return values[Below(static_cast<int32_t>(size))];
  }

 private:
  uint64_t m_state;
};

// Names
// -----------------------------------------------------------------------------------------------------------------

constexpr std::array<std::string_view, 21> c_onsets = {"b", "br", "c", "d", "dr", "f",  "g", "gr", "h", "k", "l",
                                                       "m", "n",  "p", "r", "s",  "st", "t", "th", "v", "w"};
constexpr std::array<std::string_view, 8> c_vowels = {"a", "e", "i", "o", "u", "ai", "ea", "ou"};
// Pick draws evenly among the entries, so the three empty ones let about three syllables in ten
// end in their vowel.
constexpr std::array<std::string_view, 10> c_codas = {"", "", "", "n", "r", "l", "m", "s", "nd", "ck"};
constexpr std::array<std::string_view, 5> c_placePrefixes = {"New", "Old", "Upper", "Lower", "Port"};
constexpr std::array<std::string_view, 5> c_streetSuffixes = {"Street", "Lane", "Road", "Way", "Row"};
constexpr std::array<std::string_view, 2> c_avenueSuffixes = {"Avenue", "Boulevard"};
constexpr int32_t c_onePrefixIn = 8;
constexpr int32_t c_oneLongNameIn = 3;

/// A made-up word of two or three syllables, capitalised.
std::string Word(Dice& dice) {
  std::string word;
  const int syllables = dice.Below(c_oneLongNameIn) == 0 ? 3 : 2;
  for (int syllable = 0; syllable < syllables; ++syllable) {
    word += dice.Pick(c_onsets);
    word += dice.Pick(c_vowels);
    word += dice.Pick(c_codas);
  }
  // Works because every onset is lower-case ASCII and none is empty.
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

std::string PlaceName(Dice& dice) {
  if (dice.Below(c_onePrefixIn) != 0) return Word(dice);
  // Drawn in a statement of its own: C++ does not fix the order in which the operands of + are
  // evaluated, so a draw beside Word could come out differently between compilers.
  const std::string_view prefix = dice.Pick(c_placePrefixes);
  return std::string(prefix) + ' ' + Word(dice);
}

// Features
// --------------------------------------------------------------------------------------------------------------

double Rounded(double metres) { return std::round(metres * c_coordinatesPerMetre) / c_coordinatesPerMetre; }

Json Position(double x, double y) { return Json::array({Rounded(x), Rounded(y)}); }

std::string Feature(int32_t id, const std::string& text, std::string_view type, Json coordinates) {
  const Json feature = {{"type", "Feature"},
                        {"id", id},
                        {"properties", {{"text", text}}},
                        {"geometry", {{"type", type}, {"coordinates", std::move(coordinates)}}}};
  return feature.dump();
}

/// A layer's settings and its features, one a line.
struct GeneratedLayer {
  Json settings;
  std::vector<std::string> features;

  void Add(std::string_view type, const std::string& text, Json coordinates) {
    // Ids count from 1 within each layer, so they are not unique across the scene.
    features.push_back(Feature(static_cast<int32_t>(features.size()) + 1, text, type, std::move(coordinates)));
  }
};

// The list of pairs becomes a JSON object, because each pair starts with a string; callers add
// further keys to it.
Json Label(double size, int32_t priority, std::string_view method) {
  return {{"font", "DejaVu Sans"}, {"size", size}, {"priority", priority}, {"method", method}};
}

GeneratedLayer Layer(std::string_view name, std::string_view kind, Json symbol, Json label) {
  return {.settings = {{"name", name}, {"kind", kind}, {"symbol", std::move(symbol)}, {"label", std::move(label)}},
          .features = {}};
}

// Joined by hand so that each feature gets a line of its own, while the library still quotes and
// escapes the values.
std::string SceneText(const std::string& title, double scale, const std::array<double, 4>& extent,
                      const std::vector<GeneratedLayer>& layers) {
  std::string text = "{\n \"title\": " + Json(title).dump() + ",\n \"source\": \"made up by pondra-generate\",\n";
  text += " \"extent\": " + Json(extent).dump() + ",\n \"scale\": " + Json(scale).dump() + ",\n \"layers\": [\n";
  for (size_t index = 0; index < layers.size(); ++index) {
    std::string settings = layers[index].settings.dump();
    settings.pop_back();  // the closing brace, which follows the features
    text += "  " + settings + ", \"features\": [\n";
    for (size_t feature = 0; feature < layers[index].features.size(); ++feature) {
      text += layers[index].features[feature] + (feature + 1 < layers[index].features.size() ? ",\n" : "\n");
    }
    text += index + 1 < layers.size() ? "  ]},\n" : "  ]}\n";
  }
  return text + " ]\n}\n";
}

// Maps
// ------------------------------------------------------------------------------------------------------------------

std::string PointScene(int32_t count, uint64_t seed) {
  Dice dice(seed);
  // The side grows with the root of the count, so the crowding stays the same: 200 points take 0.1
  // m of paper, or 100,000 m on the ground.
  const double paperSide = std::sqrt(count / c_pointsPerSquareMetreOfPaper);
  const double side = paperSide * c_pointScale;

  GeneratedLayer cities = Layer("cities", "point", {{"size", 4}, {"color", "#333333"}}, Label(9, 1, "best"));
  cities.settings["weight"] = c_placeWeight;
  cities.settings["label"].update({{"offset", 1}, {"bold", true}});
  GeneratedLayer towns = Layer("towns", "point", {{"size", 2.5}, {"color", "#333333"}}, Label(7, 2, "best"));
  towns.settings["weight"] = c_placeWeight;
  towns.settings["label"]["offset"] = 1;

  for (int32_t point = 0; point < count; ++point) {
    GeneratedLayer& layer = dice.Below(c_oneCityIn) == 0 ? cities : towns;
    // Separate statements for x and y keep the order of the draws fixed: layer, x, y, name.
    const double x = dice.Between(0, side);
    const double y = dice.Between(0, side);
    layer.Add("Point", PlaceName(dice), Position(x, y));
  }
  const std::string title = "Generated: " + std::to_string(count) + " points, seed " + std::to_string(seed);
  return SceneText(title, c_pointScale, {0, 0, Rounded(side), Rounded(side)}, {cities, towns});
}

/// Names the pieces of one street in turn, with a new name every few blocks.
class StreetNamer {
 public:
  StreetNamer(Dice& dice, bool avenue) : m_dice(dice), m_avenue(avenue) {}

  // The result refers to m_name, which a later call may replace, so it must be used before then.
  const std::string& Next() {
    if (m_blocksLeft == 0) {
      // The street's end can cut a name short, as the next street has a namer of its own.
      m_blocksLeft = c_fewestBlocksPerName + m_dice.Below(c_moreBlocksPerName);
      const std::string_view suffix = m_avenue ? m_dice.Pick(c_avenueSuffixes) : m_dice.Pick(c_streetSuffixes);
      m_name = Word(m_dice) + ' ' + std::string(suffix);
    }
    --m_blocksLeft;
    return m_name;
  }

 private:
  Dice& m_dice;
  bool m_avenue;
  int32_t m_blocksLeft = 0;
  std::string m_name;
};

// The rows and the columns of streets run from the lower left, past the last crossing by one block, so that every piece
// ends at a crossing or at a street's open end.
std::string StreetScene(int32_t count, uint64_t seed) {
  Dice dice(seed);
  // Each crossing brings one piece of a row and one of a column, so there are 2 * rows * columns
  // pieces. A count of 1000 gives the root of 400, so 20 rows, and 1000 / 40 = 25 columns. At
  // least one row is kept, as the next line divides by it.
  const int32_t rows = std::max<int32_t>(1, std::lround(std::sqrt(count / (2 * c_columnsPerRow))));
  const int32_t columns = std::max<int32_t>(1, std::lround(count / (2.0 * rows)));

  GeneratedLayer minor =
      Layer("minor streets", "line", {{"size", 5}, {"color", "#e6e2da"}}, Label(6, 3, "centred-curved"));
  minor.settings["label"].update({{"street", true}, {"stack", true}, {"min_size", 5}});
  GeneratedLayer major =
      Layer("major streets", "line", {{"size", 7}, {"color", "#f7dfa5"}}, Label(7, 1, "centred-curved"));
  major.settings["label"]["street"] = true;

  // The index decides the layer: streets 0, 5, 10 and so on are avenues and go to the major
  // streets. The callable piece turns a block number into the two ends of that block.
  const auto addStreet = [&](int32_t index, int32_t pieces, auto piece) {
    const bool avenue = index % c_oneAvenueIn == 0;
    StreetNamer namer(dice, avenue);
    for (int32_t block = 0; block < pieces; ++block) {
      const auto [start, end] = piece(block);
      (avenue ? major : minor).Add("LineString", namer.Next(), Json::array({start, end}));
    }
  };
  for (int32_t row = 0; row < rows; ++row) {
    addStreet(row, columns, [&](int32_t block) {
      const double y = row * c_blockMetres;
      // Block 2 of row 1 runs from (240, 120) to (360, 120).
      return std::pair(Position(block * c_blockMetres, y), Position((block + 1) * c_blockMetres, y));
    });
  }
  for (int32_t column = 0; column < columns; ++column) {
    addStreet(column, rows, [&](int32_t block) {
      const double x = column * c_blockMetres;
      return std::pair(Position(x, block * c_blockMetres), Position(x, (block + 1) * c_blockMetres));
    });
  }

  // Counts the pieces made, which rounding can move off the count asked for: 250 gives 10 rows and
  // 13 columns, so 260 pieces.
  const std::string title =
      "Generated: a grid of " + std::to_string(2 * rows * columns) + " street pieces, seed " + std::to_string(seed);
  // Half a block all round: 10 rows and 13 columns span -60 to 1620 across and -60 to 1260 up.
  const double margin = c_blockMetres / 2;
  return SceneText(title, c_streetScale,
                   {-margin, -margin, columns * c_blockMetres + margin, rows * c_blockMetres + margin}, {minor, major});
}

}  // namespace

std::string GeneratedSceneJson(const MapRecipe& recipe) {
  // A count out of range is silently brought to the nearer limit, so the title can show another
  // number than the recipe.
  const int32_t count = std::clamp(recipe.count, c_minGeneratedCount, c_maxGeneratedCount);
  return recipe.kind == GeneratedKind::Streets ? StreetScene(count, recipe.seed) : PointScene(count, recipe.seed);
}

}  // namespace pondra::host
