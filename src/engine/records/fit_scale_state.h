#pragma once

namespace pondra {

inline constexpr double c_fullSizePercent = 100.0;

/// How far the label being fitted has been compressed and reduced.
struct FitScale {
  double m_widthPercent = c_fullSizePercent;  ///< The text's width and height, in percent of its full size.
  double m_heightPercent = c_fullSizePercent;
  double m_aspectPercent = c_fullSizePercent;  ///< The compression reached: width relative to height.
  double m_reducedTextSize = 0.0;              ///< The text height reached.

  /// By how much a label is too large for its area. The label shrinks by its class's fixed steps all the same.
  double m_compressionStepFactor = 1.0;
  double m_reductionStepFactor = 1.0;

  friend bool operator==(const FitScale&, const FitScale&) = default;

  /// Back to the full size.
  void Reset() {
    m_widthPercent = m_heightPercent = c_fullSizePercent;
    m_compressionStepFactor = m_reductionStepFactor = 1.0;
  }
};

}  // namespace pondra
