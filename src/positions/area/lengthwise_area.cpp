#include "positions/area/lengthwise_area.h"

#include <exception>

#include "engine/engine_options.h"
#include "engine/store/features/feature_rotation.h"
#include "engine/store/position_accessors.h"
#include "model/features/area/area_feature.h"
#include "model/style/placement_properties.h"
#include "raster/area/turned_area.h"

namespace pondra {
namespace {

/// Takes the place of the map's tolerance for inverted text in a script that may run downwards.
constexpr double c_cjkReadingAngle = -45.0;

double TurnLengthwise(Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  const bool isCJK = label.properties()->isCJK;
  const double readingAngle = isCJK ? c_cjkReadingAngle : eng.options().m_invLabTolerance;
  const double angle = PrepareAreaLabelRaster(eng, LabelFeatureIndex(eng, ilab), isCJK, readingAngle);
  if (AreaFeature* const area = AsArea(*label.GetFeature())) area->SetAreaAngle(angle);
  return angle;
}

}  // namespace

LengthwiseArea::LengthwiseArea(Eng& eng, int ilab)
    : m_eng(eng),
      m_ilab(ilab),
      m_firstNewPosition(LabelPositionCount(eng, ilab) + 1),
      m_geometry(*LabelObject(eng, ilab).GetFeature()),
      m_angle(TurnLengthwise(eng, ilab)) {}

LengthwiseArea::~LengthwiseArea() noexcept(false) {
  // A run that is being abandoned needs only its geometry back, and may have no memory for more.
  if (std::uncaught_exceptions() > 0) return;
  UndoAreaLabelRotation(m_eng, LabelFeatureIndex(m_eng, m_ilab), m_ilab, m_angle, m_firstNewPosition,
                        LabelPositionCount(m_eng, m_ilab));
}

}  // namespace pondra
