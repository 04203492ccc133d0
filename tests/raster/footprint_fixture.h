#pragma once

#include <gmock/gmock.h>

#include "engine/engine_options.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "layout/box_rectangle.h"
#include "layout/label_geometry.h"
#include "raster/cell_weights.h"
#include "raster/cost/cell_sums.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster.h"
#include "raster/labels/label_raster_state.h"
#include "support/test_map.h"

namespace pondra {

/// Point labels with hand-made positions over empty rasters of 200 x 200 cells. Coordinate x lies in cell floor(x) + 1.
/// "Oslo" centred at (100, 100) has cells from x = 88 to 112 and y = 94 to 104, so each character covers 7 x 11 raster
/// cells, and neighbours share a column.
class FootprintFixture : public testing::Test {
 protected:
  static constexpr Point2D c_centre{100, 100};
  static constexpr CellRect c_window{1, 1, 200, 200};
  static constexpr CellRect c_osloCells{89, 95, 113, 105};
  static constexpr int32_t c_osloCellCount = 4 * 7 * 11;
  static constexpr int32_t c_labelWeight = 256;

  void Measure(std::initializer_list<std::u16string_view> texts = {u"Oslo"}) {
    for (const std::u16string_view text : texts) map.AddPoint({50, 50}, text);
    map.RunThrough(ProcessNumber::LabelDimensions);
    features().Clear();
    features().SetLevelShift(0);
    eng.featureRaster().rasterScoring = true;
  }

  /// Appends a position, chooses it and returns its number.
  int AddPosition(int ilab, Point2D centre = c_centre, float angle = 0.0f) {
    TrialPosition& position = LabelObject(eng, ilab).AddTrialPosition();
    position.cnt = centre;
    position.angle = angle;
    position.justId = c_justifyCentre;
    SetChosenPosition(eng, ilab, LabelPositionCount(eng, ilab));
    return ChosenPosition(eng, ilab);
  }

  /// Gives the point class a marker box with margins of 1, 2, 3 and 4 on the left, right, top and bottom, measures
  /// "Oslo", adds its centred position and gives back that position's box.
  Envelope AddMarkerWithFourMargins() {
    map.pointClass().SetBox(
        {.type = PondraEngine::BoxType::Marker, .leftMargin = 1, .rightMargin = 2, .topMargin = 3, .bottomMargin = 4});
    Measure();
    AddPosition(1);
    BuildLabelGeometry(eng, 1, OutlineCase::LabelRaster, 1);
    return BuildHorzBoxRect(eng, 1, 1);
  }

  void Add(int ilab) { Lab_AddToRaster(eng, ilab, ChosenPosition(eng, ilab), 0); }
  void Remove(int ilab, EraseRecord record = EraseRecord::None) {
    Lab_RemoveFromRaster(eng, ilab, ChosenPosition(eng, ilab), 0, record);
  }

  RasterGrid& features() { return eng.featureRaster().m_featureRaster; }
  /// For writing cells directly, which may then lie anywhere: the sums read the whole raster again.
  RasterGrid& labels() {
    LabelRaster& raster = eng.labelRaster();
    raster.written = {1, 1, raster.m_labelRaster.Columns(), raster.m_labelRaster.Rows()};
    return raster.m_labelRaster;
  }
  int32_t OccupiedCells(const CellRect& cells = c_window) {
    return Raster_CountNonZero(eng.labelRaster().m_labelRaster, cells);
  }

  TestMap map{{0, 0, 199, 199}};  ///< Its far edges have cells of their own.
  Eng& eng = map.eng();
};

}  // namespace pondra
