#pragma once

#include "layout/label_geometry.h"
#include "layout/layout_check_guard.h"
#include "support/layout_fixture.h"

namespace pondra {

/// One curved label on a line. A cell of the test font reaches from 6 under its path to 4 above it.
class CurvedTextFixture : public LayoutFixture {
 protected:
  void MeasureLineLabel(const TestMap::Points& line, std::u16string_view text) {
    map.AddLine(line, text);
    Measure();
    SetLabelGeometry(line);
  }

  /// Appends a position whose text is centred at `percent` of the line, and returns its number.
  int AddCurvedPosition(float percent, int8_t splId = 0, int8_t justId = c_justifyCentre) {
    const int ipos = AddPosition();
    Position(ipos).crvId = 1;
    Position(ipos).psnId = percent;
    Position(ipos).splId = splId;
    Position(ipos).justId = justId;
    return ipos;
  }

  /// Lays the text out, and tells whether it fits.
  bool Lay(int ipos) {
    const LayoutCheckGuard check(eng);
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    return !eng.layout().g_geometryFailed;
  }
};

}  // namespace pondra
