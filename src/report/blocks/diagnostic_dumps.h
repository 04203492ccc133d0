#pragma once

#include <cstdint>

// Blocks of the run report for looking into single features, labels and positions. Labels without an object are passed
// over. Like the other blocks they are written only when someone calls them.

namespace pondra {

class Eng;

/// Every street that has not been joined into another, with the state of its first label and its points.
void ReportAreaLineFeatures(Eng& eng);
void ReportAreaLineLabels(Eng& eng);  ///< The same block.

/// Whether the label's text is `c_reportLabelText`.
bool MatchesReportLabelText(const Eng& eng, int ilab);

/// The features whose first label has that text.
void ReportLogFeatures(Eng& eng);

/// The engine gives no label a key, so this goes through all labels that are placed, with their positions and scores.
void ReportKeyNumbering(Eng& eng, int32_t featureClass);
void ReportKeyLabelCount(Eng& eng);

/// One trial position, under one of four headings.
void ReportLabelPosition(Eng& eng, int ilab, int ipos);
void ReportLabelPositionCb(Eng& eng, int ilab, int ipos);
void ReportLabelPositionBf(Eng& eng, int ilab, int ipos);
void ReportFeaturePosition(Eng& eng, int iftr, int ilab, int ipos);

/// The connection records and the lines that meet at each.
void ReportNodeLinks(Eng& eng);

/// The time of day, the times of the run and of the step, and how many labels are active.
void ReportTimingLine(Eng& eng);

/// The labels of the areas that other labels may not overlap.
void ReportOverlapDeletion(Eng& eng);

/// The working extent, and the points of the labelled features.
void ReportCodeSegments(Eng& eng);

/// Plain lines of the log: the distances of a street position's words, and after them the rest of its layout.
void ReportComponentDistances(const Eng& eng, int ilab, int ipos);
void ReportLabelLayoutFields(const Eng& eng, int ilab, int ipos);

// How many of a label's trial positions have a form; 0 without positions. The first three pass over the street labels
// that are laid word by word.
int32_t CountSplitPositions(const Eng& eng, int ilab);
int32_t CountOffsetPositions(const Eng& eng, int ilab);
int32_t CountCurvedPositions(const Eng& eng, int ilab);
int32_t CountSplitPositionsAll(const Eng& eng, int ilab);
int32_t CountOffsetPositionsAll(const Eng& eng, int ilab);
int32_t CountCurvedPositionsAll(const Eng& eng, int ilab);
int32_t CountAbbreviatedPositions(const Eng& eng, int ilab);
int32_t CountLayoutTopBitPositions(const Eng& eng, int ilab);  ///< Hyphenated.
int32_t CountFlaggedPositions(const Eng& eng, int ilab);       ///< May overrun the line's ends.
int32_t CountLayoutMarkedPositions(const Eng& eng, int ilab);  ///< With split lines that change sides.

}  // namespace pondra
