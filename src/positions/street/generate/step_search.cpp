#include "positions/street/generate/step_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "engine/eng.h"
#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/street_step_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "layout/layout_check_guard.h"
#include "layout/offset_paths.h"
#include "layout/path/street_paths.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "layout/words/word_measures.h"
#include "layout/words/word_spans.h"
#include "positions/common/part_distances.h"
#include "positions/street/adjust/by_bend.h"
#include "positions/street/generate/sequence_script.h"
#include "positions/street/generate/step_table_setup.h"
#include "positions/street/street_positions.h"
#include "positions/street/words/street_steps.h"
#include "positions/street/words/word_layout.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// Text that is not split may bend this much, in degrees, before the search goes on for a straighter layout.
constexpr double c_maxUnsplitBend = 90.0;

/// A word may start this far before its path, in font widths, before the layout counts as overflowing the line.
constexpr double c_wordOverflowWidths = 0.1;

/// Words of a split text count as apart a little short of a whole word space.
constexpr double c_wordSpaceTolerance = 0.01;

/// The most words whose distances a layout keeps.
constexpr int c_maxTestedWords = 8;

/// The most entries that the search sequence has.
constexpr int c_maxSequenceEntries = 200;

/// The most words that a street text is laid in.
constexpr int c_maxLaidWords = 6;

enum class Side : bool { Along, Beside };

Side SideOf(const Eng& eng, int ilab) {
  const int streetClass = LabelAlgForKind5(eng, ilab);
  return IsStreetBesideLine(streetClass) ? Side::Beside : Side::Along;
}

void ApplyTextStep(Eng& eng, int ilab, int ipos, Side side) {
  if (side == Side::Beside) {
    ApplyTextStepBeside(eng, ilab, ipos);
  } else {
    ApplyTextStepAlong(eng, ilab, ipos);
  }
}

void ApplySizeStep(Eng& eng, int ilab, int ipos, Side side) {
  if (side == Side::Beside) {
    ApplySizeStepBeside(eng, ilab, ipos);
  } else {
    ApplySizeStepAlong(eng, ilab, ipos);
  }
}

void ReloadWorkRecord(Eng& eng, int ilab, int ipos) { LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing, ipos); }

/// Gives the position a layout that was kept, with the working paths to be built for its free ends.
void RestorePosition(Eng& eng, int ilab, int ipos, const TrialPosition& kept) {
  PositionAt(eng, ilab, ipos) = kept;
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  TrlPsn_SetFreeStart(eng, ilab, ipos, layout.freeStart);
  TrlPsn_SetFreeFinish(eng, ilab, ipos, layout.freeFinish);
  ReloadWorkRecord(eng, ilab, ipos);
  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
}

/// The values of each text step, and of the modes, that `g_stepVisited` keys: its slot counts through them as the
/// digits of a mixed radix, the mode fastest.
constexpr int32_t c_modeValues = 5;
constexpr int32_t c_abbreviationValues = 201;
constexpr int32_t c_splitValues = 4;
constexpr int32_t c_hyphenationValues = 2;
constexpr int32_t c_freeEndsValues = 4;
static_assert(c_modeValues * c_abbreviationValues * c_splitValues * c_hyphenationValues * c_freeEndsValues ==
              c_stepVisitedEntries);

/// The slot of `g_stepVisited` for text steps in one mode; none for steps beyond what the table keys.
std::optional<size_t> VisitedSlot(const StreetStepTable& table, SequenceMode mode) {
  const std::array<std::pair<int32_t, int32_t>, 5> digits{{
      {static_cast<int32_t>(mode), c_modeValues},
      {table.ValueInForce(StreetStep::Abbreviation), c_abbreviationValues},
      {table.ValueInForce(StreetStep::Split), c_splitValues},
      {table.ValueInForce(StreetStep::Hyphenation), c_hyphenationValues},
      {table.ValueInForce(StreetStep::FreeEnds), c_freeEndsValues},
  }};
  size_t slot = 0;
  size_t weight = 1;
  for (const auto& [value, values] : digits) {
    if (value < 0 || value >= values) return std::nullopt;
    slot += weight * static_cast<size_t>(value);
    weight *= static_cast<size_t>(values);
  }
  return slot;
}

/// Whether an entry's text steps were tried in its mode already; notes them when not.
bool WasVisited(Eng& eng, SequenceMode mode) {
  StreetSteps& steps = eng.streetSteps();
  const std::optional<size_t> slot = VisitedSlot(steps.table, mode);
  if (!slot) return false;
  if (steps.g_stepVisited.test(*slot)) return true;
  steps.g_stepVisited.set(*slot);
  return false;
}

/// The number of size variants of a mode, when it has any besides the entry's own.
int32_t VariantCount(const StreetStepTable& table, SequenceMode mode) {
  const int32_t compression = table.Maximum(StreetStep::Compression) + 1;
  const int32_t reduction = table.Maximum(StreetStep::Reduction) + 1;
  const int32_t shift = table.Maximum(StreetStep::Shift) + 1;
  const int32_t spacing = table.Maximum(StreetStep::Spacing) + 1;
  switch (mode) {
    case SequenceMode::TextOnly:
      return 0;
    case SequenceMode::CompressionAndReduction:
      return compression * reduction;
    case SequenceMode::ShiftAndSpacing:
      return shift * spacing;
    case SequenceMode::AllSizesCompressionFirst:
    case SequenceMode::AllSizesShiftFirst:
      return compression * reduction * shift * spacing;
  }
  return 0;
}

/// The size steps in force.
struct SizeSteps {
  int32_t compression = 0;
  int32_t reduction = 0;
  int32_t shift = 0;
  int32_t spacing = 0;

  static SizeSteps InForce(const StreetStepTable& table) {
    return {table.ValueInForce(StreetStep::Compression), table.ValueInForce(StreetStep::Reduction),
            table.ValueInForce(StreetStep::Shift), table.ValueInForce(StreetStep::Spacing)};
  }
  bool SameScale(const SizeSteps& other) const {
    return compression == other.compression && reduction == other.reduction;
  }
  friend bool operator==(const SizeSteps&, const SizeSteps&) = default;
};

bool IsMultipleOf(int32_t step, int32_t divisor) { return divisor <= 1 || step % divisor == 0; }

/// The search of one sequence entry, over the size variants its mode allows.
class EntrySearch {
 public:
  EntrySearch(Eng& eng, int ilab, int ipos, Side side)
      : m_eng(eng), m_ilab(ilab), m_ipos(ipos), m_side(side), m_table(eng.streetSteps().table) {}

  enum class Outcome { NotAccepted, Accepted };

  /// The least bent layout that passed every test but the bend, and its bend.
  struct BestLayout {
    std::optional<TrialPosition> position;
    double bend = 0.0;
  };

  Outcome Run(int entry, BestLayout& best) {
    const SequenceMode mode = ApplySequenceEntry(m_eng, m_ilab, entry);
    const SizeSteps entrySizes = SizeSteps::InForce(m_table);
    if (WasVisited(m_eng, mode)) return Outcome::NotAccepted;

    ApplyTextStep(m_eng, m_ilab, m_ipos, m_side);
    ApplySizeStep(m_eng, m_ilab, m_ipos, m_side);
    const TrialPosition& position = PositionAt(m_eng, m_ilab, m_ipos);
    m_words = position.layout->numWords;
    if (m_words > c_maxLaidWords) return Outcome::NotAccepted;
    m_split = position.splId;

    const int32_t first = mode == SequenceMode::TextOnly ? 0 : 1;
    const int32_t count = mode == SequenceMode::TextOnly ? 0 : VariantCount(m_table, mode);
    m_fit = LineFit::OnLine;
    if (first < count && !FitsAtSmallestSize(entrySizes)) return Outcome::NotAccepted;

    ClassifyPositionParts(m_eng, m_ilab, m_ipos);
    ReloadWorkRecord(m_eng, m_ilab, m_ipos);
    VariantWalk walk{.previous = entrySizes, .loaded = entrySizes};
    for (int32_t variant = first; variant <= count; ++variant) {
      if (variant > first && !EnterVariant(mode, variant - 1, walk)) continue;

      const VariantResult result = TryVariant(variant > first);
      if (result == VariantResult::Overflow) walk.overflow = true;
      if (result != VariantResult::Laid) continue;

      const double bend = m_eng.partAngles().g_maxBendAngle;
      if (bend <= c_maxUnsplitBend || m_split != 0) return Outcome::Accepted;
      if (!best.position || bend <= best.bend) {
        best.position = PositionAt(m_eng, m_ilab, m_ipos);
        best.bend = bend;
      }
    }
    return Outcome::NotAccepted;
  }

 private:
  /// What the search of one entry carries from one size variant to the next.
  struct VariantWalk {
    SizeSteps previous;  ///< The sizes of the variant before.
    SizeSteps loaded;    ///< Those at which the work record was last loaded.
    bool overflow = false;
  };

  /// Puts size variant `variant` of `mode` in force, and loads the work record again where its scale changes. False
  /// when the variant need not be tried: its sizes are off the quality level's grid, or a text that overflowed its
  /// free ends would overflow them again at the same size.
  bool EnterVariant(SequenceMode mode, int32_t variant, VariantWalk& walk) {
    SetSizeStepsFromVariant(m_eng, mode, variant);
    ApplySizeStep(m_eng, m_ilab, m_ipos, m_side);
    const SizeSteps sizes = SizeSteps::InForce(m_table);
    const bool changed = sizes != walk.previous;
    walk.previous = sizes;
    if (m_fit == LineFit::WithOverrun && m_words >= 2 && m_split == 0) {
      if (!changed && walk.overflow) return false;
      if (changed) walk.overflow = false;
    }
    const QualitySettings& quality = m_eng.quality();
    if (!IsMultipleOf(sizes.shift, quality.iqlt_sgn_1) || !IsMultipleOf(sizes.spacing, quality.iqlt_sgn_2)) {
      return false;
    }
    if (!sizes.SameScale(walk.loaded)) {
      ReloadWorkRecord(m_eng, m_ilab, m_ipos);
      walk.loaded = sizes;
    }
    return true;
  }

  enum class VariantResult { Rejected, Overflow, Laid };

  /// Whether the text can fit at the strongest compression and reduction; leaves the entry's sizes in force and notes
  /// how the text fits there.
  bool FitsAtSmallestSize(const SizeSteps& entrySizes) {
    if (TextFitsLine(m_eng, m_ilab, m_ipos, EstimateMinimumTextLength(m_eng, m_ilab, m_ipos)) == LineFit::TooLong) {
      return false;
    }
    m_table.SetValueInForce(StreetStep::Compression, m_table.Maximum(StreetStep::Compression));
    m_table.SetValueInForce(StreetStep::Reduction, m_table.Maximum(StreetStep::Reduction));
    ApplySizeStep(m_eng, m_ilab, m_ipos, m_side);
    ReloadWorkRecord(m_eng, m_ilab, m_ipos);
    m_fit = TextFitsLine(m_eng, m_ilab, m_ipos, RequiredTextLength(m_eng, m_ilab, m_ipos));
    if (m_fit == LineFit::TooLong) return false;
    m_table.SetValueInForce(StreetStep::Compression, entrySizes.compression);
    m_table.SetValueInForce(StreetStep::Reduction, entrySizes.reduction);
    ApplySizeStep(m_eng, m_ilab, m_ipos, m_side);
    return true;
  }

  /// Lays the words at the sizes in force and tests the layout; `sized` for a size variant past the entry's own.
  VariantResult TryVariant(bool sized) {
    BuildLineLabelWorkingPaths(m_eng, m_ilab, m_ipos);
    LayStreetLabelWords(m_eng, m_words, m_ilab, m_ipos);
    TrialPosition& position = PositionAt(m_eng, m_ilab, m_ipos);
    SavePartDist1(position);
    SavePartDist2(position);

    const double fontWidth = m_eng.currentLabel().block.widthUnit;
    const int tested = std::min(m_words, c_maxTestedWords);
    for (int word = 1; word <= tested; ++word) {
      if (GetPartBaseDist(position, word) < -c_wordOverflowWidths * fontWidth) return VariantResult::Overflow;
    }

    if (sized) {
      double slack = 0.0;
      if (m_split == 0 && m_words >= 2) {
        slack = std::max(0.0, GetPartBaseDist(position, 1) + GetPartBaseDist(position, tested));
      }
      const double length = RequiredTextLength(m_eng, m_ilab, m_ipos) + slack;
      if (TextFitsLine(m_eng, m_ilab, m_ipos, length) == LineFit::TooLong) return VariantResult::Rejected;
    }

    {
      const LayoutCheckGuard check(m_eng);
      m_eng.layout().g_geometryFailed = false;
      BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, m_ipos);
      if (m_eng.layout().g_geometryFailed) return VariantResult::Rejected;
    }

    const double separation = GetPartSeparation(m_eng, m_ilab, m_ipos);
    const double wordSpace = GetWordSpaceWidth(m_eng, m_ilab, m_ipos);
    if (!(separation >= wordSpace || separation > wordSpace - c_wordSpaceTolerance)) return VariantResult::Rejected;

    PartAngleTable(m_eng, 0, m_ilab, m_ipos);
    return VariantResult::Laid;
  }

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  Side m_side;
  StreetStepTable& m_table;
  int m_words = 0;
  int m_split = 0;
  LineFit m_fit = LineFit::OnLine;
};

}  // namespace

bool RunStreetStepSearch(Eng& eng, int ilab, int ipos) {
  const int entries = InterpretPositionSequence(eng, ilab);
  if (entries < 1 || entries > c_maxSequenceEntries) return false;

  const StreetStepTable& table = eng.streetSteps().table;
  SetLineWorkTableExtents(eng, table.Maximum(StreetStep::Compression), table.Maximum(StreetStep::Reduction),
                          table.Maximum(StreetStep::Shift), table.Maximum(StreetStep::Spacing));
  EntrySearch search(eng, ilab, ipos, SideOf(eng, ilab));
  EntrySearch::BestLayout best;
  for (int entry = 1; entry <= entries; ++entry) {
    if (search.Run(entry, best) == EntrySearch::Outcome::Accepted) return true;
  }
  if (best.position) RestorePosition(eng, ilab, ipos, *best.position);
  return false;
}

void RaiseAbbreviationForBend(Eng& eng, int ilab, int ipos, double limit, TrialPosition& saved) {
  PartAngleTable(eng, 0, ilab, ipos);
  const double bend = eng.partAngles().g_maxBendAngle;
  if (limit >= bend) return;

  saved = PositionAt(eng, ilab, ipos);
  const double target = std::min(limit, bend - 0.5 * limit);
  const Side side = SideOf(eng, ilab);
  StreetStepTable& table = eng.streetSteps().table;
  const int iftr = LabelFeatureIndex(eng, ilab);
  while (true) {
    const int32_t level = PositionLayout(eng, ilab, ipos).abbId;
    RebuildLabelWords(eng, ilab);
    if (level >= eng.abbreviation().g_abbLevels.Highest() || level + 1 > table.Maximum(StreetStep::Abbreviation)) {
      RestorePosition(eng, ilab, ipos, saved);
      return;
    }
    table.SetValueInForce(StreetStep::Abbreviation, level + 1);
    ApplyTextStep(eng, ilab, ipos, side);
    if (PositionLayout(eng, ilab, ipos).numWords > c_maxLaidWords) continue;
    ApplySizeStep(eng, ilab, ipos, side);

    static_cast<void>(LayStreetLabelWithShiftSteps(eng, ilab, ipos, iftr));
    static_cast<void>(AdjustPartsByCount(eng, ilab, ipos));
    PartAngleTable(eng, 0, ilab, ipos);
    if (target >= eng.partAngles().g_maxBendAngle) return;
  }
}

void MeasurePositionTurnAngle(Eng& eng, int ilab, int ipos) {
  double& sharpest = eng.partAngles().g_maxBendAngle;
  sharpest = 0.0;
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  const Polyline& path = WorkingPath(eng, PositionAt(eng, ilab, ipos).offId == 0 ? c_basePathSlot : 2);

  // The vertices count from 1; those beyond the path are left out.
  const int first = std::max(layout.crvIdStart, 1);
  const int last = std::min(layout.crvIdFinish + 1, path.Size());
  if (layout.crvIdFinish + 1 - layout.crvIdStart < 2) return;
  for (int vertex = first + 1; vertex < last; ++vertex) {
    const Point2D in = path[vertex - 1] - path[vertex - 2];
    const Point2D out = path[vertex] - path[vertex - 1];
    const double turn = std::abs(std::atan2(out.y, out.x) - std::atan2(in.y, in.x)) * 180.0 / std::numbers::pi;
    sharpest = std::max(sharpest, std::min(turn, 360.0 - turn));
  }
}

}  // namespace pondra
