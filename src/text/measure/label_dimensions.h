#pragma once

namespace pondra {

class Eng;

/// The step that packs the parameters of the features and the labels, and measures every label. It deletes none.
void LABEL_DIMENSIONS(Eng& eng);

/// Chooses the label's split, and fills its rows of `LabelDimX` and `LabelDimY` for the size of `m_widthPercent` and
/// `m_heightPercent`. Of a label that is laid along a street it writes only the width and the height. The label is
/// current afterwards, with its block at full size.
void MeasureLabel(Eng& eng, int ilab);

/// Keeps the last measuring of label `ilab` while it lives, so that measuring the label again with the very same
/// inputs, as the positions of one sweep do, writes what that one wrote without going over its characters again. An
/// inner scope, and label 0, keep nothing more.
class [[nodiscard]] KeptLabelMeasuresScope {
 public:
  KeptLabelMeasuresScope(Eng& eng, int ilab);
  ~KeptLabelMeasuresScope();
  KeptLabelMeasuresScope(const KeptLabelMeasuresScope&) = delete;
  KeptLabelMeasuresScope& operator=(const KeptLabelMeasuresScope&) = delete;

 private:
  Eng& m_eng;
  bool m_owns = false;
};

/// The width of the glyphs of one line of a split label, without spacing. Each loads the label afresh and leaves its
/// block scaled.
double MeasureFirstLinePart(Eng& eng, int ilab);
double MeasureSecondLinePart(Eng& eng, int ilab);

}  // namespace pondra
