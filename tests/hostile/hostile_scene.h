#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/scene.h"

// Scenes made to break the module: degenerate and enormous geometry, odd texts, codes out of range, host objects that
// fail, calls out of order and stops at any moment. Each comes from one seed, so that a failure can be run again.

namespace pondra::host::hostile {

/// Deterministic and the same on every platform, unlike the standard distributions.
class Dice {
 public:
  explicit Dice(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  uint64_t Next();
  /// From 0 to `count` - 1; 0 when `count` is 0.
  int32_t Below(int32_t count);
  /// True one time in `count`.
  bool OneIn(int32_t count) { return Below(count) == 0; }
  double Between(double low, double high);
  template <typename Value>
  const Value& Pick(const std::vector<Value>& values) {
    return values[Below(static_cast<int32_t>(values.size()))];
  }

 private:
  uint64_t m_state;
};

/// What the application does besides handing over the scene.
struct Mischief {
  int32_t stopAtPoll = 0;            ///< The poll, counted from 1, at which the user stops the run; 0 for never.
  bool progressFails = false;        ///< Asking whether to go on gives an error.
  int32_t transformFailsAfter = -1;  ///< The number of calls that the map's transformation answers; -1 for all.
  bool noDisplay = false;
  bool noExtent = false;
  bool noOptions = false;
  /// Calls made out of order at random moments: before the start, between features, after placing, twice.
  bool wrongOrder = false;
  bool reuseOverposter = false;  ///< Run the scene a second time on the same overposter.
  /// Now and then a feature's geometry fails every call, or names a type whose interfaces it lacks. Drawn from this
  /// seed, apart from the scene's, so that scenes stay as they were; 0 for never.
  uint64_t brokenGeometrySeed = 0;
};

struct HostileScene {
  Scene scene;
  Mischief mischief;
};

HostileScene MakeHostileScene(uint64_t seed);

/// The seed of scene `number` of a range. Dice of seeds n and n + 1 give the same draws shifted by one, so that
/// neighbouring seeds would make much the same scene; the numbers are mixed first.
uint64_t SceneSeed(uint64_t number);

/// The gist of a scene, for finding out why it failed.
std::string Describe(const HostileScene& hostile);

/// What one scene did. `fault` is empty when every call gave an error code or a sound result.
struct Outcome {
  std::string fault;
  int32_t placed = 0;
  int32_t unplaced = 0;
  int32_t failedCalls = 0;
  /// A hash of every value of every label read back, placed and unplaced, in their order, bit for bit.
  uint64_t digest = 0xCBF29CE484222325ull;
  /// The user asked for a stop, or the question whether to go on failed: when that happened depends on the clock, and
  /// so do the labels.
  bool stopped = false;
};

/// Runs a scene through a new overposter made from the module at `module`; `HostClasses` must be in force.
Outcome RunHostileScene(const std::string& module, uint64_t seed);

}  // namespace pondra::host::hostile
