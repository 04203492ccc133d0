#pragma once

namespace pondra {

/// A point as the application's core library passes it.
struct ZtPoint {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const ZtPoint&, const ZtPoint&) = default;
};

/// An axis-parallel rectangle as the application's core library passes it.
struct ZtEnvelope {
  double xmin = 0.0;
  double ymin = 0.0;
  double xmax = 0.0;
  double ymax = 0.0;

  friend bool operator==(const ZtEnvelope&, const ZtEnvelope&) = default;
};

}  // namespace pondra
