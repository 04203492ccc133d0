/*
 * Generates the trial positions of an area's label by the one method that its class's code
 * selects. A scope object first takes the area out of the feature raster, saves its coordinates
 * and adjusts the cell costs for spread text; the chosen generator then works in that state. When
 * the scope ends, all of this is undone and the working label state is reset, so generators may
 * change the geometry and the search mode without tidying up.
 */
#include "positions/area/inside/area_generation.h"

#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/store/features/feature_rotation.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "layout/path/base_path.h"
#include "model/features/area/prepared_areas.h"
#include "model/style/area_placement_properties.h"
#include "positions/area/area_generator.h"
#include "positions/area/curved/curved_generation.h"
#include "positions/area/curved/river_positions.h"
#include "positions/area/inside/uncurved_runs.h"
#include "positions/area/outside/around_outline.h"
#include "positions/area/outside/boundary_positions.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/features/feature_raster.h"
#include "support/scoped_restore.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

// Spread text reaches the outline wherever it stands, so its distance from the centre counts for more than its depth.
constexpr int32_t c_spreadLayerWeight = 1;
constexpr int32_t c_spreadDistanceWeight = 4;

/// The state that all area methods work in. The area is out of the raster, so as not to count against its own label.
class [[nodiscard]] AreaGenerationScope {
 public:
  // The cost table is copied in the initialiser list, before the body overwrites one of its
  // entries, so the copy holds the former weights.
  AreaGenerationScope(Eng& eng, int ilab, int iftr)
      : m_eng(eng),
        m_iftr(iftr),
        m_areaOut(eng, iftr, FeatureRasterMode::Erase),
        m_keepCosts(eng.localAreaGrid().m_areaGenTable) {
    SetWorkingLabelPosition(eng, 0);
    SaveFeatureCoords(eng, iftr);
    eng.preparedAreas().m_spareFtrGeometry.reset();
    if (iprm_rb_lab_stretch_chr_spc(eng, ilab)) {
      AreaCellCosts& costs = eng.localAreaGrid().m_areaGenTable[c_overrunningCosts];
      costs.layerWeight = c_spreadLayerWeight;
      costs.distanceWeight = c_spreadDistanceWeight;
    }
  }

  // This body runs before the members are destroyed, so the coordinates are back in place before
  // the cost table is restored and the raster guard ends. It also clears a search mode that a
  // generator left set, as the zone positions do.
  ~AreaGenerationScope() {
    m_eng.localAreaGrid().g_areaGenMode = c_areaSearchOff;
    m_eng.localAreaGrid().g_areaRasterReady = false;
    RestoreFeatureCoords(m_eng, m_iftr);
    m_eng.preparedAreas().ReleaseSlots();
    m_eng.workingPaths().ResetWorkingLabelState();
  }

 private:
  Eng& m_eng;
  int m_iftr;
  FeatureRasterOutGuard m_areaOut;
  ScopedRestore<AreaCostTable> m_keepCosts;
};

}  // namespace

void GenerateAreaLabelTrialPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded) {
  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  const AreaLabelPlacementProperties* const properties = Lab_AreaProperties(eng, ilab);
  // Returning here, ahead of the scope, leaves the raster and the feature's coordinates untouched.
  if (WorkingPathPointCount(eng, c_basePathSlot) < 2 || !properties) return;

  const int iftr = LabelFeatureIndex(eng, ilab);
  const AreaGenerationScope scope(eng, ilab, iftr);
  switch (AreaMethodOf(properties->code())) {
    case AreaMethod::Horizontal:
      RunAreaHorizontalGeneration(eng, ilab, iftr, recorded);
      break;
    case AreaMethod::Straight:
      RunAreaStraightGeneration(eng, ilab, iftr, recorded);
      break;
    case AreaMethod::Curved:
      if (properties->areaMode == AreaMode::River) {
        RunRiverGeneration(eng, ilab, recorded);
      } else {
        RunAreaCurvedGeneration(eng, ilab, iftr, recorded);
      }
      break;
    case AreaMethod::Boundary:
      RunAreaBoundaryGeneration(eng, ilab, mode, recorded);
      break;
    case AreaMethod::Outside:
      GenerateAreaPointTrialPositions(eng, ilab, AreaPointMethod::OfClass, recorded);
      // The scope does not reset this flag, so it is still true after the function returns.
      eng.featureStore().m_areaPointMode = true;
      break;
    case AreaMethod::CurvedOutside:
      // `recorded` is not passed on here, so it keeps the caller's value even when positions are
      // appended.
      GenerateAreaZonePositions(eng, ilab);
      break;
    case AreaMethod::None:
      break;
  }
}

}  // namespace pondra
