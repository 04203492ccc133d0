/*
 * Works out how far a label's footprint reaches beyond its text, as the sum of a box part and a
 * buffer part. Both depend on the outline case, that is, on what the footprint is wanted for. The
 * results go into the current-label record, whose block must already describe `ilab`, since
 * nothing here selects it.
 */
#include "text/measure/box_extents.h"

#include <algorithm>

#include "engine/records/current_label_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/features/feature.h"
#include "model/labels/raw_label.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "model/style/symbol_properties.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

/// The most room that a label without a strict buffer would like, in diagonals of a character.
constexpr double c_maxFreeRoom = 0.25;

// The border counts by half its width: a buffer of 3 and a border of 1 give 3.5.
double BoxExtent(const Eng& eng, const RawLabel& label) {
  if (iprm_rb_lab_box(label) == 0) return 0.0;
  return rprm_rb_lab_box_buf_wid(eng, label.ilab) + 0.5 * rprm_rb_lab_box_brd_wid(eng, label.ilab);
}

double BufferExtent(const Eng& eng, const RawLabel& label, OutlineCase outline, int factor) {
  const CurrentLabelBlock& block = eng.currentLabel().block;
  const LabelPlacementProperties& properties = *label.properties();
  // This extent is added once, outside the product with `factor`, so it remains even in the plain
  // footprint.
  const double mask = label.font()->extraExtent();
  const double ownBuffer = block.bufferWeight * block.buffer * factor + mask;

  switch (outline) {
    case OutlineCase::Placing: {
      // Only the symbol's radius counts while placing, neither the buffer nor the font's extra
      // extent. Factor 0 leaves the radius out as well.
      const bool fromSymbol = factor != 0 && properties.offset.mode == OffsetMode::FromSymbolEdge;
      return fromSymbol ? label.GetFeature()->symbol()->GetRadius() : 0.0;
    }
    case OutlineCase::LabelRaster:
      return properties.background ? 0.0 : ownBuffer;
    case OutlineCase::Scoring:
      // The buffer mode is tested first, so it prevails over a background and over a label along a
      // street.
      if (properties.bufferMode) return ownBuffer;
      if (properties.background || IsLaidAlongStreet(eng, label.ilab)) return 0.0;
      // With a diagonal of 8 and factor 1, a `bufferFactor` of 0.1 gives 1.6 before the mask; 0.3
      // is capped and gives 2.
      return factor * block.diagonal * std::min(2.0 * block.bufferFactor, c_maxFreeRoom) + mask;
    default:
      return 0.0;
  }
}

}  // namespace

void GetLabelBoxExtents(Eng& eng, int ilab, OutlineCase outline, int factor) {
  const RawLabel& label = LabelObject(eng, ilab);
  CurrentLabel& current = eng.currentLabel();
  current.g_labelBoxExtent = IncludesLabelBox(outline) ? BoxExtent(eng, label) : 0.0;
  current.bufferExtent = BufferExtent(eng, label, outline, factor);
  current.g_labelBuffer = current.bufferExtent + current.g_labelBoxExtent;
}

}  // namespace pondra
