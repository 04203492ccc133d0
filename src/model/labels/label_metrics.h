#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/api/labels.h"
#include "model/api/style.h"
#include "model/object.h"

namespace pondra {

using PondraEngine::CharacterMetrics;

/// What a host has measured of one text. The labels of that text prefer it to their font's metrics.
class LabelMetrics final : public PondraEngine::LabelMetrics, public virtual Object {
 public:
  using Line = PondraEngine::MeasuredText::Line;

  /// Characters that read against a mirrored map. A run without an end mark reaches up to the next run, or to the end.
  struct MarkedRun {
    PondraEngine::TextRange characters;
    bool closed = false;
  };

  /// Keeps no characters when the size or the width factor is not positive, since they could not be scaled.
  explicit LabelMetrics(const PondraEngine::MeasuredText& measured);

  /// Scales the lines. The characters are relative to the font size and stay as they are.
  void Transform(const MapTransform& transform) override;

  /// Character `index` for a font of size 1 and normal width; nothing when the host has not measured it.
  std::optional<CharacterMetrics> Character(int index) const;

  std::span<const Line> Lines() const { return m_lines; }
  bool HasClusters() const { return m_hasClusters; }

  /// The marked runs among the first `textLength` characters.
  std::vector<MarkedRun> MarkedRuns(int textLength) const;

  /// Reverses the characters within each closed run. Only the first call does, as labels share their metrics.
  void ReverseRunsOnce(std::span<const MarkedRun> runs);

 private:
  std::vector<std::optional<CharacterMetrics>> m_characters;
  std::vector<Line> m_lines;
  std::vector<uint8_t> m_runMarks;
  bool m_hasClusters = false;
  bool m_runsReversed = false;
};

}  // namespace pondra
