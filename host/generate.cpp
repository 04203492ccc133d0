// pondra-generate: writes a made-up map for measuring the engine, the same for the same seed.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>

#include "output/output_file.h"
#include "scene/generated_map.h"

int main(int argc, char** argv) {
  using namespace pondra::host;

  MapRecipe recipe;
  std::optional<std::string> output;
  CLI::App app("Writes a made-up scene: named points scattered evenly, or a grid of named streets.", "pondra-generate");
  // The transformer turns the word into the enum value that the recipe stores; a word that is not
  // in the map becomes a parse error.
  app.add_option("KIND", recipe.kind, "points or streets")
      ->required()
      ->transform(CLI::CheckedTransformer(std::map<std::string, GeneratedKind>{{"points", GeneratedKind::Points},
                                                                               {"streets", GeneratedKind::Streets}}));
  app.add_option("COUNT", recipe.count, "How many points, or street pieces")
      ->required()
      ->check(CLI::Range(c_minGeneratedCount, c_maxGeneratedCount));
  app.add_option("--seed", recipe.seed, "Another seed gives another map of the same kind and size")
      ->capture_default_str();
  app.add_option("--output", output, "Write the scene into this file, not to the standard output")->type_name("FILE");

  try {
    app.parse(argc, argv);
    // The whole scene is built in memory before an output is touched, so a failure here leaves an
    // existing file as it was.
    const std::string scene = GeneratedSceneJson(recipe);
    if (output) {
      OutputFile(*output).Commit(scene);
    } else if (std::fwrite(scene.data(), 1, scene.size(), stdout) != scene.size() || std::fflush(stdout) != 0) {
      throw std::runtime_error("cannot write the standard output");
    }
    return 0;
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help, where exit gives 0; its various error codes are all reduced to
    // 1.
    return app.exit(error) == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pondra-generate: %s\n", error.what());
    return 1;
  }
}
