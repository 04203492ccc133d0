#pragma once

#include <optional>

#include "text/fitting/strategies.h"

namespace pondra {

class Eng;
class RawLabel;

/// Makes the trial positions of one label by one method. It can run any number of times, and each run sees the
/// overrun that the fitting strategies have reached by then.
class TrialPositionGeneration {
 public:
  /// All three must outlive the generator.
  TrialPositionGeneration(Eng& eng, RawLabel& label, const FittingState& options)
      : m_eng(eng), m_label(label), m_options(options) {}
  TrialPositionGeneration(const TrialPositionGeneration&) = delete;
  TrialPositionGeneration& operator=(const TrialPositionGeneration&) = delete;
  virtual ~TrialPositionGeneration() = default;

  /// Appends positions to the label's list, and returns how many it holds then.
  virtual int Generate() = 0;

  /// Keep and put back what a generator remembers from run to run, around a run that must not count.
  virtual void Save() {}
  virtual void Restore() {}

  /// The options as a run reads them: two runs that read them alike make the same positions and leave the engine alike,
  /// as long as the label and the map stay as they are. Nothing where that is not known.
  virtual std::optional<FittingState> OptionsAsRead() const { return std::nullopt; }

  Eng& eng() const { return m_eng; }
  RawLabel& label() const { return m_label; }
  const FittingState& options() const { return m_options; }

 private:
  Eng& m_eng;
  RawLabel& m_label;
  const FittingState& m_options;
};

/// A generator as the fitting strategies get it, for the length of one label's generation.
struct GenerationRecord {
  TrialPositionGeneration& generator;
  bool probed = false;  ///< The label is known to fit in some form.

  /// Whether the label has any position as it is now. It is left without positions, also those that it had, and so
  /// without a chosen one.
  bool Probe() const;
};

}  // namespace pondra
