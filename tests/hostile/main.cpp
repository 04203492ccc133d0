// Runs hostile scenes through the module. Usage: pondra-hostile FIRST COUNT [SECONDS_PER_SCENE] [SEED...]
// Runs scenes FIRST to FIRST + COUNT - 1 of the range, each from its own seed; with seeds after the time limit, runs
// those in place of the range. Prints each fault with its seed, which runs the scene again when given as a SEED; a
// scene that takes longer than the limit is a hang and ends the program. The limit counts the processor time of the
// program, not the time on the clock, so that a busy machine makes no hangs; a scene that waits for ten times the
// limit on the clock is a hang too. With HOSTILE_STOP_AFTER=SECONDS each run is also stopped after that much processor
// time, and a stop that takes more than two seconds to be obeyed is a fault. With HOSTILE_DIGEST set, prints for each
// scene "digest SEED HASH", a hash of every value of its labels, or "digest SEED stopped" when a stop was asked for,
// whose moment depends on the clock: two runs of a seed, one plain and one not, can be compared by these lines.

#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "hostile_scene.h"
#include "module.h"
#include "objects/host_classes.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// The undefined-behaviour checker keeps its own death callbacks, which the call above does not reach: it is made to
// abort instead of exiting, so that the handler of SIGABRT names the scene.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1"; }

namespace {

volatile uint64_t g_seed = 0;
volatile std::sig_atomic_t g_seedSaid = 0;  // A fault of the running scene has been reported.

/// Writes the seed of the scene that was running, with what async-signal-safe calls allow.
void SaySeed(const char* what) {
  char digits[24];
  int length = 0;
  uint64_t seed = g_seed;
  do {
    digits[length++] = static_cast<char>('0' + seed % 10);
    seed /= 10;
  } while (seed);
  char line[96] = "hostile: seed ";
  size_t at = std::strlen(line);
  while (length) line[at++] = digits[--length];
  line[at++] = ':';
  line[at++] = ' ';
  for (const char* c = what; *c && at < sizeof line - 2; ++c) line[at++] = *c;
  line[at++] = '\n';
  [[maybe_unused]] const auto written = write(STDERR_FILENO, line, at);
  g_seedSaid = 1;
}

void OnSignal(int signal) {
  const bool hang = signal == SIGPROF || signal == SIGALRM;
  // After a report of the address checker, which has named the scene already, its abort needs no line of its own.
  if (!g_seedSaid)
    SaySeed(hang ? "hang" : signal == SIGABRT ? "abort, from a sanitizer report or a failed check" : "crash");
  if (hang) _exit(3);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

/// Raises SIGPROF once the program has used `seconds` more of processor time, and SIGALRM after ten times that on the
/// clock; 0 for never.
void SetTimeLimit(unsigned seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = seconds;
  setitimer(ITIMER_PROF, &timer, nullptr);
  alarm(10 * seconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FIRST COUNT [SECONDS_PER_SCENE] [SEED...]\n", argv[0]);
    return 2;
  }
  const uint64_t first = std::strtoull(argv[1], nullptr, 10);
  const uint64_t count = std::strtoull(argv[2], nullptr, 10);
  const unsigned limit = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 60;
  std::vector<uint64_t> seeds;
  for (int i = 4; i < argc; ++i) seeds.push_back(std::strtoull(argv[i], nullptr, 10));
  if (seeds.empty())
    for (uint64_t number = first; number < first + count; ++number)
      seeds.push_back(pondra::host::hostile::SceneSeed(number));

  for (const int signal : {SIGPROF, SIGALRM, SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(signal, OnSignal);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback([] { SaySeed("sanitizer report"); });

  const pondra::host::HostClasses classes;
  const std::string module = pondra::host::ModuleBesideProgram().string();
  int passed = 0;
  int failed = 0;
  const bool describe = std::getenv("HOSTILE_DESCRIBE") != nullptr;
  const bool digest = std::getenv("HOSTILE_DIGEST") != nullptr;
  // A file that always holds the seed of the running scene and its place in the list, counted from 0.
  const char* const trace = std::getenv("HOSTILE_TRACE");
  for (size_t place = 0; place < seeds.size(); ++place) {
    const uint64_t seed = seeds[place];
    g_seed = seed;
    if (trace) {
      std::FILE* const file = std::fopen(trace, "w");
      if (file) std::fprintf(file, "%llu %zu\n", static_cast<unsigned long long>(seed), place);
      if (file) std::fclose(file);
    }
    if (describe)
      std::fputs(pondra::host::hostile::Describe(pondra::host::hostile::MakeHostileScene(seed)).c_str(), stdout);
    std::fflush(stdout);
    SetTimeLimit(limit);
    std::string fault;
    pondra::host::hostile::Outcome outcome;
    try {
      outcome = pondra::host::hostile::RunHostileScene(module, seed);
      fault = outcome.fault;
    } catch (const std::exception& error) {
      fault = std::string("exception: ") + error.what();
    }
    SetTimeLimit(0);
    if (digest && outcome.stopped)
      std::printf("digest %llu stopped\n", static_cast<unsigned long long>(seed));
    else if (digest)
      std::printf("digest %llu %016llx\n", static_cast<unsigned long long>(seed),
                  static_cast<unsigned long long>(outcome.digest));
    if (fault.empty()) {
      ++passed;
    } else {
      ++failed;
      std::printf("hostile: seed %llu: %s\n", static_cast<unsigned long long>(seed), fault.c_str());
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
