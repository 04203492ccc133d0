#pragma once

#include "model/api/callbacks.h"

namespace pondra {

struct OverposterState;

/// Finds the parallels of the map through the host's spatial reference. Where there is none, or it cannot convert a
/// point, a parallel runs horizontally.
class PondraGraticuleCalculator final : public PondraEngine::GraticuleCalculator {
 public:
  /// The overposter owns the engine, which owns this.
  explicit PondraGraticuleCalculator(const OverposterState& state) : m_state(state) {}

  ZtPoint GetGraticuleDirection(ZtPoint point) override;
  void GetGraticuleLine(ZtPoint point, double length, int32_t halfCount, Polyline& line) override;

 private:
  const OverposterState& m_state;
};

}  // namespace pondra
