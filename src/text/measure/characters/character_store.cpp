/*
 * Classifies how the labels' texts lie in the shared character array and rearranges them there.
 * CheckLabelCharRangesOrdered compares neighbours, and its answer decides what happens:
 * RepackLabelTexts acts on gaps, SeparateLabelTexts on shared or overlapping texts. Shared texts
 * are spread out in place from the top down, while overlapping ones go to the end. All of this
 * rests on two pieces of state, each label's cell range and the count of used cells.
 */
#include "text/measure/characters/character_store.h"

#include <algorithm>
#include <vector>

#include "engine/labels/label_marks.h"
#include "engine/run/run_state.h"
#include "engine/store/capacity_table.h"
#include "engine/store/label_char_array.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

/// The texts are in order, so those that are shared are shared by neighbours.
void GiveSharedTextsOwnCopies(Eng& eng) {
  SetAllLabelMarks(eng, 0);
  int32_t newLength = eng.labelStore().m_numLabChars;
  for (int ilab = 2; ilab <= LabelCount(eng); ++ilab) {
    const TextSpan text = GetLabelCharRange(eng, ilab);
    if (text != GetLabelCharRange(eng, ilab - 1)) continue;
    SetLabelMark(eng, ilab, 1);
    newLength += text.length();
  }

  // From the top down, so that no text is overwritten before it has moved.
  int32_t firstTaken = newLength + 1;
  // With texts at 1 to 3, 1 to 3 and 4 to 5, newLength is 8: label 3 goes to 7 to 8, label 2 to 4
  // to 6 and label 1 to 1 to 3.
  for (int ilab = LabelCount(eng); ilab >= 1; --ilab) {
    firstTaken -= GetLabelCharRange(eng, ilab).length();
    MoveLabelText(eng, ilab, firstTaken);
  }
  SetUsedLabelChars(eng, newLength);
}

/// A label whose text overlaps that of an earlier label, which keeps its cells.
struct Eviction {
  int keeper = 0;
  int ilab = 0;

  // Compares the keeper before the label because the members are declared in that order.
  friend auto operator<=>(const Eviction&, const Eviction&) = default;
};

/// By keeper, which is the first of them where there are several, and then by label.
std::vector<Eviction> FindEvictions(const Eng& eng) {
  constexpr int c_noKeeper = INT32_MAX;
  PerItemVector<int> keeperOfCell(eng.labelStore().LabelCharArray.size(), c_noKeeper);
  std::vector<Eviction> evictions;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    const TextSpan text = GetLabelCharRange(eng, ilab);
    int keeper = c_noKeeper;
    for (int cell = text.first; cell <= text.last; ++cell) keeper = std::min(keeper, keeperOfCell[cell]);
    if (keeper != c_noKeeper) {
      evictions.push_back({keeper, ilab});
    } else {
      // A label claims cells only if it stays. With texts at 1 to 4, 3 to 6 and 5 to 8, label 1
      // evicts label 2, and label 3 stays because nobody claimed cell 5.
      for (int cell = text.first; cell <= text.last; ++cell) keeperOfCell[cell] = ilab;
    }
  }
  std::ranges::sort(evictions);
  return evictions;
}

void SeparateOverlappingTexts(Eng& eng) {
  for (const Eviction& eviction : FindEvictions(eng)) {
    MoveLabelTextToEnd(eng, eviction.ilab);
    if (IsEngineErrorSet(eng)) {
      SetEngineErrorCode(eng, 0);
      eng.abbreviation().SwitchOff();
      return;
    }
  }
}

}  // namespace

void SetLabelRangeAndMeasure(Eng& eng, int ilab, TextSpan text, Remeasure remeasure) {
  // The range comes first, so that the measurement reads the new cells.
  SetLabelCharRange(eng, ilab, text);
  if (remeasure == Remeasure::Yes) MeasureLabel(eng, ilab);
}

TextOrder CheckLabelCharRangesOrdered(const Eng& eng) {
  if (LabelCount(eng) <= 1) return TextOrder::Packed;

  bool packed = GetLabelCharRange(eng, 1).first == 1;
  bool shared = false;
  for (int ilab = 2; ilab <= LabelCount(eng); ++ilab) {
    const TextSpan previous = GetLabelCharRange(eng, ilab - 1);
    const TextSpan text = GetLabelCharRange(eng, ilab);
    packed = packed && text.first == previous.last + 1;
    if (text == previous) {
      shared = true;
    } else if (previous.last >= text.first) {
      return TextOrder::Overlapping;
    }
  }
  if (packed) return TextOrder::Packed;
  // Sharing outranks gaps: 1 to 3, 1 to 3 and 6 to 8 count as Shared, so RepackLabelTexts leaves
  // them alone.
  return shared ? TextOrder::Shared : TextOrder::WithGaps;
}

void RepackLabelTexts(Eng& eng) {
  if (CheckLabelCharRangesOrdered(eng) != TextOrder::WithGaps) return;
  CountCapacityEvent(eng, CapacityItem::TotalLabelCharacters);
  SetUsedLabelChars(eng, 0);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    const TextSpan text = GetLabelCharRange(eng, ilab);
    // Texts at 1 to 3 and 5 to 6 end at 1 to 3 and 4 to 5. As the texts are in order, the used
    // count stays below the next text to be moved.
    if (text.first == eng.labelStore().m_numLabChars + 1) {
      SetUsedLabelChars(eng, text.last);
    } else {
      MoveLabelTextToEnd(eng, ilab);
    }
  }
}

void SeparateLabelTexts(Eng& eng) {
  const TextOrder order = CheckLabelCharRangesOrdered(eng);
  if (order == TextOrder::Shared) GiveSharedTextsOwnCopies(eng);
  if (order == TextOrder::Overlapping) SeparateOverlappingTexts(eng);
}

}  // namespace pondra
