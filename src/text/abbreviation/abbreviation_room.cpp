#include "text/abbreviation/abbreviation_room.h"

#include "engine/run/run_state.h"
#include "engine/store/label_char_array.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/label_flags.h"
#include "text/measure/text_markers.h"

namespace pondra {
namespace {

int32_t RoomNeeded(const Eng& eng, int ilab) {
  return IsLabelAbbreviable(eng, ilab) ? AbbreviationRoomSize(GetLabelCharRange(eng, ilab).length()) : 0;
}

void GrowUsedLabelChars(Eng& eng, int32_t count) {
  SetUsedLabelChars(eng, eng.labelStore().m_numLabChars + count);
  eng.labelStore().LabelCharArray.GrowTo(eng.labelStore().m_numLabChars);
}

/// Lays out the free cells behind a label's full text.
void MarkRoomAndSaveText(Eng& eng, int ilab) {
  ClearTextEndMarkers(eng, ilab);
  WriteTextEndMarkers(eng, ilab);
  if (const auto room = ScanTextEndMarkers(eng, ilab)) CopyLabelChars(eng, room->slot, room->saved.first);
}

void ReserveAbbreviationRoom(Eng& eng, int ilab) {
  MoveLabelTextToEnd(eng, ilab);
  if (!IsEngineErrorSet(eng)) GrowUsedLabelChars(eng, RoomNeeded(eng, ilab));
  if (IsEngineErrorSet(eng)) {
    SetEngineErrorCode(eng, 0);
    eng.abbreviation().SwitchOff();
    return;
  }
  MarkRoomAndSaveText(eng, ilab);
}

/// Moves a text so that it ends, with the room that it needs, in cell `top`. Returns the cell before it.
int32_t PlaceLabelTextUnderTop(Eng& eng, int ilab, int32_t top) {
  const int32_t room = RoomNeeded(eng, ilab);
  const int32_t newTop = top - room - GetLabelCharRange(eng, ilab).length();
  MoveLabelText(eng, ilab, newTop + 1);
  if (room > 0) MarkRoomAndSaveText(eng, ilab);
  return newTop;
}

}  // namespace

bool IsLabelAbbreviable(const Eng& eng, int ilab) {
  return eng.abbreviation().m_abbActive && iprm_rb_lab_abb(eng, ilab) != PondraEngine::AbbreviationMode::None;
}

void SetupAllLabelAbbreviations(Eng& eng) {
  int32_t extra = 0;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) extra += RoomNeeded(eng, ilab);
  if (extra == 0) return;
  GrowUsedLabelChars(eng, extra);

  // From the top down, so that no text is overwritten before it has moved.
  int32_t top = eng.labelStore().m_numLabChars;
  for (int ilab = LabelCount(eng); ilab >= 1; --ilab) top = PlaceLabelTextUnderTop(eng, ilab, top);
}

void PrepareAbbreviationRoom(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (RoomNeeded(eng, ilab) > 0) ReserveAbbreviationRoom(eng, ilab);
  }
}

void ReserveRoomForCopiedLabel(Eng& eng, int ilab) {
  if (RoomNeeded(eng, ilab) > 0) ReserveAbbreviationRoom(eng, ilab);
}

}  // namespace pondra
