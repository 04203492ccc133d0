#include "engine/eng.h"

#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "engine/run/quality_settings.h"

namespace pondra {

std::unique_ptr<PondraEngine::LabelEngine> NewEng() { return std::make_unique<Eng>(); }

Eng::Eng() { ApplyQualityPreset(options().m_quality, quality()); }

Eng::~Eng() { objects().m_objects.Clear(); }

void Eng::SetMapBounds(double xmin, double ymin, double xmax, double ymax) {
  options().m_mapBounds = {xmin, ymin, xmax, ymax};
}

}  // namespace pondra
