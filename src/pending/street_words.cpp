/*
 * Covers the placing of street label parts along a line: shifting and saving their distances,
 * measuring angles, estimating text length, laying words and scoring the result. Each routine
 * hands its own name to Pending, which throws std::logic_error, so none reads the engine or
 * changes a part first. Because Pending is [[noreturn]], the bodies with a result type need no
 * return statement.
 */
#include "pending/pending.h"
#include "positions/street/words/part_angles.h"
#include "positions/street/words/street_steps.h"
#include "positions/street/words/word_distances.h"
#include "positions/street/words/word_layout.h"
#include "positions/street/words/word_respacing.h"

namespace pondra {

// Const access to the engine marks this as a query, though it throws instead of returning a
// correction.
double PartOffsetCorrection(const Eng&, int, int, int, double, CorrectionForm) { Pending("PartOffsetCorrection"); }
void WritePartAtBaseDist(Eng&, int, int, int, double) { Pending("WritePartAtBaseDist"); }
void ShiftPartDists(Eng&, int, int, int, int, double, ShiftStart) { Pending("ShiftPartDists"); }
void ShiftPartDist(Eng&, int, int, int, double) { Pending("ShiftPartDist"); }
void PlacePartPair12(Eng&, int, int, double, double) { Pending("PlacePartPair12"); }
void PlacePartPair23(Eng&, int, int, double, double) { Pending("PlacePartPair23"); }
// Takes one more integer than RestorePartDist1Row, and reports a separate name, so a failed
// restore can be told apart.
void RestorePartDist1At(Eng&, int, int, int) { Pending("RestorePartDist1At"); }
void RestorePartDist2At(Eng&, int, int, int) { Pending("RestorePartDist2At"); }
void AddFreeRoomToPartDists(Eng&, int, int) { Pending("AddFreeRoomToPartDists"); }
// A save throws before it copies anything, so no saved row exists for the matching restore to use.
void SavePartDist1Row(Eng&, int, int) { Pending("SavePartDist1Row"); }
void SavePartDist2Row(Eng&, int, int) { Pending("SavePartDist2Row"); }
void RestorePartDist1Row(Eng&, int, int) { Pending("RestorePartDist1Row"); }
void RestorePartDist2Row(Eng&, int, int) { Pending("RestorePartDist2Row"); }
void SavePartDist3Row(Eng&, int, int) { Pending("SavePartDist3Row"); }
void SavePartDist4Row(Eng&, int, int) { Pending("SavePartDist4Row"); }
void RestorePartDist3Row(Eng&, int, int) { Pending("RestorePartDist3Row"); }
void RestorePartDist4Row(Eng&, int, int) { Pending("RestorePartDist4Row"); }
// Throws rather than answering false, so callers cannot read the outcome as parts lying outside
// the slice.
bool PartsWithinSlice(Eng&, int, int, double, double) { Pending("PartsWithinSlice"); }

// No angle is written to the table, and the default fill below does not act as a fallback because
// it throws too.
void PartAngleTable(Eng&, int, int, int) { Pending("PartAngleTable"); }
void MeasurePartBend(Eng&, int, int) { Pending("MeasurePartBend"); }
void FillAngleRowDefault(Eng&, int, int) { Pending("FillAngleRowDefault"); }

void ApplyTextStepAlong(Eng&, int, int) { Pending("ApplyTextStepAlong"); }
void ApplyTextStepBeside(Eng&, int, int) { Pending("ApplyTextStepBeside"); }
void ApplySizeStepAlong(Eng&, int, int) { Pending("ApplySizeStepAlong"); }
void ApplySizeStepBeside(Eng&, int, int) { Pending("ApplySizeStepBeside"); }
int PieceCharacterCount(Eng&, int, int) { Pending("PieceCharacterCount"); }
// No length is estimated, not even a lower bound, so a fitting decision cannot be based on this
// call.
double EstimateTextLengthAt(Eng&, int, int, double, double) { Pending("EstimateTextLengthAt"); }
double EstimateMinimumTextLength(Eng&, int, int) { Pending("EstimateMinimumTextLength"); }
double RequiredTextLength(const Eng&, int, int) { Pending("RequiredTextLength"); }
// The LineFit result is never produced; the exception leaves before text and line are compared.
LineFit TextFitsLine(Eng&, int, int, double) { Pending("TextFitsLine"); }

// A bool result would tell whether laying worked, but failure arrives here as an exception, not as
// false.
bool LayStreetLabelWithShiftSteps(Eng&, int, int, int) { Pending("LayStreetLabelWithShiftSteps"); }
void LayStreetLabelWords(Eng&, int, int, int) { Pending("LayStreetLabelWords"); }
void LayLabelPartsAlongLine(Eng&, int, int, int) { Pending("LayLabelPartsAlongLine"); }
void PlaceSinglePartAlongLine(Eng&, int, int) { Pending("PlaceSinglePartAlongLine"); }
void LayRepeatedLabelWords(Eng&, int, int) { Pending("LayRepeatedLabelWords"); }
WordSpread GetEvenWordSpread(Eng&, int, int) { Pending("GetEvenWordSpread"); }
void PlacePartsAlongLine(Eng&, int, int) { Pending("PlacePartsAlongLine"); }

// Both overloads pass the same name to Pending, so the message alone does not tell whether this
// one or the three-argument one was called.
void ScorePartLayout(Eng&, int, int, int, WorkRecordLoad) { Pending("ScorePartLayout"); }
void ScorePartLayout(Eng&, int, int) { Pending("ScorePartLayout"); }
void ShiftPiecesForVariant(Eng&, int, int) { Pending("ShiftPiecesForVariant"); }
// Text ends keep their place, since the throw comes before they are compared with the map.
void PullTextEndsIntoMap(Eng&, int, int) { Pending("PullTextEndsIntoMap"); }

}  // namespace pondra
