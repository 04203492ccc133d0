#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "com/server/start_up.h"
#include "model/api/label_engine.h"
#include "pondra/classes.h"
#include "pondra/overposter.h"

namespace pondra {

class FontMetricsEx;

/// What the labels of one added feature share, and by which a result finds its way back to the host.
struct LabelTextRecord {
  /// The user values in which a label keeps its record and its class's index.
  static constexpr int c_recordSlot = 0;
  static constexpr int c_classSlot = 1;

  int32_t classIndex = 0;
  int32_t featureId = 0;
  ComPtr<HostTextSymbol> textSymbol;
  std::u16string hostText;  ///< As the host gave it.
  std::u16string text;      ///< Cleaned and on one line, with its tags. A formatted result's text is made from it.
};

/// What an overposter holds. The conversions between the host's objects and the engine's work on it.
struct OverposterState {
  // The engine points into these two, so they must outlive it.
  std::vector<std::shared_ptr<FontMetricsEx>> m_fontMetricsCache;  ///< One for each font and kerning switch.
  std::deque<LabelTextRecord> m_labelTextRecords;

  std::unique_ptr<PondraEngine::LabelEngine> m_engine;  ///< Null until the overposter is initialised.

  // Both by the class's index. The engine's is null where the host's could not be converted.
  std::vector<ComPtr<HostLabelClass>> m_hostLabelClasses;
  std::vector<PondraEngine::LabelClass*> m_engineLabelClasses;
  int32_t nextClassKey = 1;

  ComPtr<HostEnvelope> m_mapExtent;
  ComPtr<HostDisplay> m_display;
  ComPtr<IHostTransformation> m_displayTransformation;
  ComPtr<IUnknown> m_spatialReference;
  ComPtr<HostRunOptions> m_placementOptions = CreateObject<HostRunOptions>(c_clsidHostRunOptions);

  // The symbols of features that are added without one.
  ComPtr<HostSimpleMarkerSymbol> m_defaultMarkerSymbol = CreateObject<HostSimpleMarkerSymbol>(c_clsidHostMarkerSymbol);
  ComPtr<HostSimpleLineSymbol> m_defaultLineSymbol = CreateObject<HostSimpleLineSymbol>(c_clsidHostLineSymbol);
  ComPtr<HostFillSymbol> m_defaultFillSymbol = CreateObject<HostFillSymbol>(c_clsidHostFillSymbol);

  bool m_rotated = false;
  ComPtr<HostPlaneTransformation> m_rotationTransform;  ///< The display's rotation, when it has one.
  ComPtr<HostPoint> m_hostPoint = CreateObject<HostPoint>(c_clsidHostPoint);  ///< Carries a point through it.

  LanguageFlags language = ProcessLanguage();
  bool m_complexScript = false;  ///< The host measures every text from now on.

  /// Whether labels turn with a rotated display, as the options say now.
  bool KeepsDisplayRotation() const;
};

}  // namespace pondra
