/*
 * Builds a map with one labelled line and takes it to the point where line positions can be
 * generated, then hands out copies of the positions by percent. Properties are set first, Load
 * measures the line and its label, and Generate fills the positions; the short form of Generate
 * does both. Values that Load would set itself can be changed between the two.
 */
#pragma once

#include <vector>

#include "engine/paths/working_paths.h"
#include "engine/run/quality_settings.h"
#include "layout/label_work_record.h"
#include "layout/path/base_path.h"
#include "positions/line/line_dispatch.h"
#include "support/layout_fixture.h"

namespace pondra {

/// One line, kept as it is given, whose label is ready to get positions. "Road" is 24 wide and 8 high.
struct LineScene {
  explicit LineScene(LinePlacementCode code = LinePlacementCode::Straight) {
    eng.SetConnection(false);
    map.lineClass()->SetPlacementCode(code);
  }

  LineLabelPlacementProperties& properties() { return *map.lineClass().operator->(); }

  // The label is found by its text, since a test may have added other lines to the map before this
  // one.
  void Load(const TestMap::Points& line, std::u16string_view text = u"Road") {
    map.AddLine(line, text);
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    ilab = map.LabelNumber(text);
    LoadLabelWorkRecord(eng, ilab, OutlineCase::CharacterBoxes);
    ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  }

  void Generate() { GenerateLineLabelTrialPositions(eng, ilab, OutlineCase::CharacterBoxes, recorded); }

  void Generate(const TestMap::Points& line, std::u16string_view text = u"Road") {
    Load(line, text);
    Generate();
  }

  // Returns copies, which stay as they are when the label's positions are cleared or generated
  // again.
  std::vector<TrialPosition> Positions() const {
    std::vector<TrialPosition> positions;
    for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) positions.push_back(*position);
    return positions;
  }

  // One percent can have several positions, for both sides of the line or for different splits;
  // they keep their order.
  std::vector<TrialPosition> PositionsAt(int percent) const {
    std::vector<TrialPosition> positions = Positions();
    std::erase_if(positions, [&](const TrialPosition& position) { return position.psnId != percent; });
    return positions;
  }

  /// The first of them; throws when there is none.
  TrialPosition At(int percent) const { return PositionsAt(percent).at(0); }

  // Must stay above eng, which is bound to this map's engine: members are initialised in the order
  // of their declaration.
  TestMap map;
  Eng& eng = map.eng();
  int ilab = 0;
  bool recorded = false;
};

}  // namespace pondra
