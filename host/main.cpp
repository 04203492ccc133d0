// pondra-host: a small map application. It labels a scene with libpondra.so and draws the result.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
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
// Shells report a program ended by a signal as 128 plus its number; SIGINT is 2, which gives 130.
constexpr int c_exitInterrupted = 128 + SIGINT;

// An empty optional means that the option was not given, which leaves the scene's quality as it
// is, writes no file or asks for no timed stop.
struct Arguments {
  std::string scene;
  std::optional<std::string> svg;
  std::optional<std::string> json;
  std::optional<std::string> quality;
  std::optional<double> cancelAfter;  ///< Seconds into the place call.
};

// Written by the signal handler and read by `wantsStop`; this is the type that the language lets a
// handler write.
volatile std::sig_atomic_t g_interrupted = 0;

/// Shows the progress on a terminal, and wipes it again.
class ProgressLine {
 public:
  // Goes back to the start of the line and erases to its end. It does so only if something was
  // shown, so a redirected error stream gets no control characters.
  ~ProgressLine() {
    if (m_shown) std::fputs("\r\033[K", stderr);
  }

  // The carriage return makes each call overwrite the last one, and the fixed width of three
  // digits keeps the line equally long from 0 to 100.
  void Show(int percent) {
    if (!isatty(STDERR_FILENO)) return;
    std::fprintf(stderr, "\rplacing labels: %3d%%", percent);
    m_shown = true;
  }

 private:
  bool m_shown = false;
};

/// A stop that the application asks for by itself, some time after the labels began to be placed: it shows how soon
/// the module obeys.
class TimedStop {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TimedStop(std::optional<double> seconds) : m_after(seconds) {}

  // Until this is called Due gives false, so the time spent loading the scene does not count.
  void Start() { m_start = Clock::now(); }

  // Asking has a side effect: the first true answer also marks the stop as answered, for Run to
  // see later. With 0.5 seconds asked for, a call 0.4 seconds after Start gives false and one at
  // 0.6 gives true.
  bool Due() {
    if (!m_after || !m_start || Clock::now() - *m_start < std::chrono::duration<double>(*m_after)) return false;
    m_answered = true;
    return true;
  }

  bool Asked() const { return m_after.has_value(); }
  double After() const { return m_after.value_or(0.0); }
  bool Answered() const { return m_answered; }

 private:
  std::optional<double> m_after;
  std::optional<Clock::time_point> m_start;
  bool m_answered = false;  ///< The module asked once the stop was due, and was told to stop.
};

// The order of the locals matters. They are destroyed in reverse, so the overposter goes first,
// then the progress line is wiped, and the host's classes go last. The handlers refer to `line`
// and `stop`, which must therefore outlive the run.
Labelling LabelWithProgress(const Scene& scene, TimedStop& stop) {
  const HostClasses classes;
  ProgressLine line;
  const auto overposter = CreateOverposter(ModuleBesideProgram());
  return LabelScene(
      *overposter, scene,
      {.wantsStop = [&] { return g_interrupted != 0 || stop.Due(); }, .show = [&](int percent) { line.Show(percent); }},
      [&] { stop.Start(); });
}

/// One line on how the module answered a timed stop.
void ReportTimedStop(const TimedStop& stop, const Labelling& labelling) {
  // Negative when placing ended before the stop was due: 1.4 seconds of placing against a stop
  // after 2.0 gives -0.6, and the module had nothing to answer. With 2.05 seconds the module took
  // 0.05 to return.
  const double late = labelling.placeSeconds - stop.After();
  if (late < 0.0) {
    std::printf("stop not asked: placing took %.3f seconds, less than %.3f\n", labelling.placeSeconds, stop.After());
    return;
  }
  // A run can pass the due time and still finish, if the module did not ask again before its end.
  std::printf(
      "stop asked after %.3f seconds; the place call returned %.3f seconds later, %s, result 0x%08X, %zu placed\n",
      stop.After(), late, stop.Answered() ? "stopped" : "finished", static_cast<uint32_t>(labelling.placeResult),
      labelling.placed.size());
}

int Run(const Arguments& arguments) {
  Scene scene = ReadScene(arguments.scene);
  // The command line admits just "best" and "fast", so whatever is not "best" is "fast".
  if (arguments.quality) scene.run.quality = *arguments.quality == "best" ? HostQuality::Best : HostQuality::Fast;

  // The handler does no more than set the flag. The run ends when the module next asks whether to
  // go on.
  std::signal(SIGINT, [](int) { g_interrupted = 1; });
  // Each holds an OutputFile only if a path was given. Both are made before the labelling, so an
  // exception from their constructors comes before the long work.
  std::optional<OutputFile> svg(arguments.svg);
  std::optional<OutputFile> json(arguments.json);

  TimedStop stop(arguments.cancelAfter);
  const Labelling labelling = LabelWithProgress(scene, stop);
  if (stop.Asked()) ReportTimedStop(stop, labelling);
  // A timed stop that was obeyed is the outcome asked for, so it exits with 0, but nothing is
  // committed to the output files.
  if (stop.Answered()) return 0;
  // A stopped run also returns success with no labels; without this test an empty map would be
  // written as if it were the result.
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
  app.add_option("--cancel-after", arguments.cancelAfter,
                 "Ask the module to stop this long after it began to place the labels, and say how soon it did")
      ->type_name("SECONDS")
      ->check(CLI::NonNegativeNumber);

  try {
    // Parsing throws for bad arguments and for --help, so Run starts only with arguments that
    // passed their checks.
    app.parse(argc, argv);
    return Run(arguments);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : c_exitFailure;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pondra-host: %s\n", error.what());
    return c_exitFailure;
  }
}
