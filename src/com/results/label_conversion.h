#pragma once

#include <string>

#include "pondra/com_ptr.h"
#include "pondra/overposter.h"

namespace PondraEngine {
class PlacedLabel;
}

namespace pondra {

struct OverposterState;

/// A result in the host's terms; `IPondraPlacedLabel` says what the values mean. It does not refer to the engine.
struct PlacedLabelValues {
  int32_t m_userValue = 0;
  std::u16string m_text;
  ComPtr<HostGeometry> m_geometry;
  LabelGeometryKind m_geometryKind = LabelGeometryKind::Baseline;
  ComPtr<HostTextSymbol> m_textSymbol;
  int32_t m_featureId = 0;
  int32_t m_resultFlag = 0;
  int32_t m_labelClassIndex = 0;
  double m_fontSize = 0.0;
  double m_charWidthPercent = 0.0;
  double m_wordSpacingPercent = 0.0;
  double m_charSpacingPercent = 0.0;
  double m_leading = 0.0;
  LabelJustification m_justification = LabelJustification::Centre;
  ComPtr<HostPoint> m_anchorPoint;
  ComPtr<HostPolygon> m_boundingPolygon;
  VARIANT_BOOL m_verticalText = VARIANT_FALSE;
};

/// Says what the host must draw for one of the engine's results. A label that the overposter did not make gives the
/// starting values, and a geometry that the host cannot make stays null. In a right-to-left run the label's words are
/// reordered the first time it is converted; converting it again gives the same.
PlacedLabelValues ConvertPlacedLabel(const OverposterState& state, PondraEngine::PlacedLabel& label);

}  // namespace pondra
