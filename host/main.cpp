// pondra-host: a small map application. It labels a scene with libpondra.so and draws the result.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "labelling.h"
#include "module.h"
#include "objects/host_classes.h"
#include "output/json_writer.h"
#include "output/output_file.h"
#include "output/svg_writer.h"
#include "output/typesetter.h"
#include "scene/scene_reader.h"

namespace pondra::host {
namespace {

constexpr int c_exitFailure = 1;
constexpr int c_exitInterrupted = 128 + SIGINT;

struct Arguments {
  std::string scene;
  std::optional<std::string> svg;
  std::optional<std::string> json;
  std::optional<std::string> quality;
};

volatile std::sig_atomic_t g_interrupted = 0;

/// Shows the progress on a terminal, and wipes it again.
class ProgressLine {
 public:
  ~ProgressLine() {
    if (m_shown) std::fputs("\r\033[K", stderr);
  }

  void Show(int percent) {
    if (!isatty(STDERR_FILENO)) return;
    std::fprintf(stderr, "\rplacing labels: %3d%%", percent);
    m_shown = true;
  }

 private:
  bool m_shown = false;
};

Labelling LabelWithProgress(const Scene& scene) {
  const HostClasses classes;
  ProgressLine line;
  const auto overposter = CreateOverposter(ModuleBesideProgram());
  return LabelScene(*overposter, scene,
                    {.wantsStop = [] { return g_interrupted != 0; }, .show = [&](int percent) { line.Show(percent); }});
}

int Run(const Arguments& arguments) {
  Scene scene = ReadScene(arguments.scene);
  if (arguments.quality) scene.run.quality = *arguments.quality == "best" ? HostQuality::Best : HostQuality::Fast;

  std::signal(SIGINT, [](int) { g_interrupted = 1; });
  std::optional<OutputFile> svg(arguments.svg);
  std::optional<OutputFile> json(arguments.json);

  const Labelling labelling = LabelWithProgress(scene);
  if (g_interrupted) {
    std::fputs("pondra-host: cancelled\n", stderr);
    return c_exitInterrupted;
  }

  const std::vector<SetLabel> labels = Typeset(scene, labelling.placed);
  if (svg) svg->Commit(MapAsSvg(scene, labels, labelling.debugMarks));
  if (json) json->Commit(ResultAsJson(scene, labelling, labels));
  std::printf("%zu placed, %zu unplaced, %.2f seconds\n", labelling.placed.size(), labelling.unplaced.size(),
              labelling.placeSeconds);
  return 0;
}

}  // namespace
}  // namespace pondra::host

int main(int argc, char** argv) {
  using namespace pondra::host;

  Arguments arguments;
  CLI::App app("Places the labels of a map.", "pondra-host");
  app.add_option("SCENE", arguments.scene, "The map, as JSON")->required();
  app.add_option("--svg", arguments.svg, "Draw the labelled map into this file")->type_name("FILE");
  app.add_option("--json", arguments.json, "Write the labels into this file")->type_name("FILE");
  app.add_option("--quality", arguments.quality, "Override the scene's quality")
      ->check(CLI::IsMember({"best", "fast"}));

  try {
    app.parse(argc, argv);
    return Run(arguments);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : c_exitFailure;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pondra-host: %s\n", error.what());
    return c_exitFailure;
  }
}
