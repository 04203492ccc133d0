#include "positions/street/generate/street_generator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "engine/eng.h"
#include "engine/records/current_label_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "layout/layout_check_guard.h"
#include "layout/line_sides.h"
#include "layout/measures/label_measures.h"
#include "layout/offset_paths.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "layout/words/street_pieces.h"
#include "layout/words/word_measures.h"
#include "model/positions/trial_position.h"
#include "model/style/line_placement_properties.h"
#include "positions/common/label_generation.h"
#include "positions/common/part_distances.h"
#include "positions/street/adjust/by_bend.h"
#include "positions/street/adjust/by_overlap.h"
#include "positions/street/adjust/split_offsets.h"
#include "positions/street/generate/abbreviated_positions.h"
#include "positions/street/generate/along_line.h"
#include "positions/street/generate/line_end_room.h"
#include "positions/street/generate/sequence_script.h"
#include "positions/street/generate/spacing_stretch.h"
#include "positions/street/generate/step_search.h"
#include "positions/street/generate/step_table_setup.h"
#include "positions/street/generate/street_scores.h"
#include "positions/street/street_positions.h"
#include "positions/street/words/street_steps.h"
#include "positions/street/words/word_layout.h"
#include "positions/street/words/word_respacing.h"
#include "raster/cost/position_cost.h"
#include "raster/features/feature_raster.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

/// Street text of more words than this gets no positions.
constexpr int c_maxStreetWords = 6;

constexpr int c_numSplitLevels = 8;

// The pass minima, by their place in `g_stepMinimum`.
constexpr size_t c_abbreviationMinimum = 0;
constexpr size_t c_hyphenationMinimum = 1;
constexpr size_t c_splitMinimum = 2;
constexpr size_t c_lineEndMinimum = 3;
/// A pass minimum that the pass leaves as the step table has it.
constexpr int c_noMinimum = -1;

/// Of a base position of so many variants, variant 6 is the base on the other side of the street.
constexpr int c_mirroredVariantLimit = 10;
constexpr int c_mirroredVariant = 6;

/// Every fifth variant is laid, and the others only when the switches of the quality ask for them.
constexpr int c_variantStride = 5;

/// The bends, in degrees, that the abbreviation of a base position is raised against, in turn; and the bend of split
/// text above which a pass of a strong split gives up.
constexpr std::array c_abbreviationBends = {22.5, 45.0};
constexpr double c_splitBendLimit = 22.5;

/// The passes that a label of three words is given for a bend above these, in degrees.
constexpr double c_sharpBend = 22.5;
constexpr double c_sharperBend = 33.75;

/// A text of three words is split into three pieces in its own passes.
constexpr int c_threeWords = 3;

// The tags by which positions tell the passes that made them apart.
constexpr int c_firstPassTag = 0;
constexpr int c_phaseKeptTag = 1;
constexpr int c_phaseRejectedTag = 2;
constexpr int c_abbreviationRetryTagAlong = 3;
constexpr int c_abbreviationRetryTagBeside = 2;
constexpr int c_plainPassTag = 14;

/// Set when a base fails beside the street, so that the pass is not retried abbreviated.
constexpr int c_noAbbreviationRetry = 3;

/// The estimated length of a text is a hundredth of the width unit short, as its measured one is.
constexpr double c_lengthAllowance = 0.01;

/// Which pass a rung of the ladder runs, and when.
enum class RungCondition {
  Long,         ///< The text is longer than the second of the four widths, or the label bends sharply.
  Longer,       ///< The same with the third width.
  LongerStill,  ///< With the third and the fourth width.
  ThreeWords,   ///< Three words that bend sharply.
  ThreeWordsSharper,
};

struct LadderRung {
  int tag;
  int splitLevel;
  LineEndMode lineEndMode;
  int splitMinimum;
  int lineEndMinimum;
  RungCondition condition;
};

constexpr std::array c_ladderAlong = {
    LadderRung{4, 0, LineEndMode::None, c_noMinimum, c_noMinimum, RungCondition::Long},
    LadderRung{5, 0, LineEndMode::PastStart, c_noMinimum, 1, RungCondition::Long},
    LadderRung{6, 0, LineEndMode::PastFinish, c_noMinimum, 2, RungCondition::Long},
    LadderRung{7, 0, LineEndMode::PastBoth, c_noMinimum, 3, RungCondition::Long},
    LadderRung{8, 1, LineEndMode::None, 1, c_noMinimum, RungCondition::Longer},
    LadderRung{9, 1, LineEndMode::PastStart, 1, 1, RungCondition::Longer},
    LadderRung{10, 1, LineEndMode::PastFinish, 1, 2, RungCondition::Longer},
    LadderRung{10, 1, LineEndMode::PastBoth, 1, 3, RungCondition::Longer},  // The tag is 10 again.
    LadderRung{12, 2, LineEndMode::None, 2, c_noMinimum, RungCondition::ThreeWords},
    LadderRung{13, 3, LineEndMode::None, 3, c_noMinimum, RungCondition::ThreeWordsSharper},
};

constexpr std::array c_ladderBeside = {
    LadderRung{3, 0, LineEndMode::None, c_noMinimum, c_noMinimum, RungCondition::Long},
    LadderRung{4, 0, LineEndMode::PastStart, c_noMinimum, 1, RungCondition::Long},
    LadderRung{5, 0, LineEndMode::PastFinish, c_noMinimum, 2, RungCondition::Long},
    LadderRung{6, 0, LineEndMode::PastBoth, c_noMinimum, 3, RungCondition::Long},
    LadderRung{7, 1, LineEndMode::None, 1, c_noMinimum, RungCondition::Longer},
    LadderRung{8, 1, LineEndMode::PastStart, 1, 1, RungCondition::LongerStill},
    LadderRung{9, 1, LineEndMode::PastFinish, 1, 2, RungCondition::LongerStill},
    LadderRung{10, 1, LineEndMode::PastBoth, 1, 3, RungCondition::LongerStill},
    LadderRung{11, 2, LineEndMode::None, 2, c_noMinimum, RungCondition::ThreeWords},
};

/// How a run of variants ended.
enum class VariantsEnd {
  PassOver,      ///< The pass is over, and its last position was kept.
  PassDropped,   ///< The pass is over, and its last position was not kept.
  LastKept,      ///< All variants were made; the last was kept.
  LastRejected,  ///< All variants were made; the last was not kept.
};

/// What the step appliers of one side are.
struct StepAppliers {
  void (*text)(Eng&, int, int);
  void (*size)(Eng&, int, int);
};

/// Gives the label its full text back when the street routines held it for a pass.
void ReleaseHeldText(Eng& eng, int ilab) {
  if (std::exchange(eng.abbreviation().g_textHoldLabel, 0) != 0) ResetLabelText(eng, ilab);
}

/// Releases the text also when a stop leaves it held.
class TextHoldRelease {
 public:
  TextHoldRelease(Eng& eng, int ilab) : m_eng(eng), m_ilab(ilab) {}
  TextHoldRelease(const TextHoldRelease&) = delete;
  TextHoldRelease& operator=(const TextHoldRelease&) = delete;
  ~TextHoldRelease() { ReleaseHeldText(m_eng, m_ilab); }

 private:
  Eng& m_eng;
  int m_ilab;
};

/// The making of one street label's positions: set-up, passes, the ladder of further passes, and the final checks.
class StreetGeneration {
 public:
  StreetGeneration(Eng& eng, int ilab, StreetSide side)
      : m_eng(eng),
        m_ilab(ilab),
        m_iftr(LabelFeatureIndex(eng, ilab)),
        m_side(side),
        m_steps(side == StreetSide::Along ? StepAppliers{ApplyTextStepAlong, ApplySizeStepAlong}
                                          : StepAppliers{ApplyTextStepBeside, ApplySizeStepBeside}),
        m_label(LabelObject(eng, ilab)) {}

  /// The positions along the street.
  void GenerateAlong(bool& recorded);

  /// The positions on the first side of the street, then on the second.
  void GenerateBeside(bool& recorded);

 private:
  bool IsAlong() const { return m_side == StreetSide::Along; }
  StreetPass& Pass() const { return m_eng.streetPass(); }
  std::array<int32_t, 4>& Minima() const { return m_eng.streetSteps().g_stepMinimum; }
  StreetStepTable& Table() const { return m_eng.streetSteps().table; }
  int PositionCount() const { return m_label.PositionCount(); }

  // Set-up.
  void PrepareLine();
  void MarkPassDone(int splitLevel, LineEndMode lineEndMode) { PassDone(splitLevel, lineEndMode) = true; }
  bool& PassDone(int splitLevel, LineEndMode lineEndMode) const {
    return Pass().g_passDone[static_cast<size_t>(lineEndMode)][splitLevel];
  }
  void MarkSplitLevelsDone();
  void MarkImpossiblePassesAlong();
  void MarkImpossiblePassesBeside();

  // Passes.
  void RunPasses();
  void RunPassChain();
  void RunVariantLoop();
  VariantsEnd RunVariants();
  bool MakeBase();
  bool MakeVariant(int variant);
  std::optional<VariantsEnd> KeepPosition(int variant);
  std::optional<VariantsEnd> Reject(int variant);
  VariantsEnd EndPassDropped();
  bool IsVariantLaid(int variant) const;
  bool TryAbbreviationRetry();
  bool StartLadderPass();
  bool HoldsRung(const LadderRung& rung) const;
  bool RunStreetPass(const LadderRung& rung);
  bool StartPlainPass();
  void HoldText() { m_eng.abbreviation().g_textHoldLabel = m_ilab; }
  void ReleaseText() { ReleaseHeldText(m_eng, m_ilab); }
  void ScoreOnFeatures(int ipos) const;

  // The final block.
  void Finish(bool& recorded);
  void CheckCurvedTextMode();
  void CheckSideSplit();
  void CheckLeading();
  int FeatureCost(int ipos) const;

  Eng& m_eng;
  int m_ilab;
  int m_iftr;
  StreetSide m_side;
  StepAppliers m_steps;
  RawLabel& m_label;

  TrialPosition m_base;              ///< The base position as the step search found it.
  TrialPosition m_template;          ///< The base after its adjustment, of which the variants are copies.
  std::array<double, 4> m_widths{};  ///< Text widths above which further passes are tried.
  int m_offId = 0;                   ///< The side of the street of the base positions; 0 on it.
  bool m_anchored = false;           ///< Positions get a leader anchored on the street.

  // The last base position.
  int m_baseWords = 0;
  int m_baseSplId = 0;
  int m_baseOvrId = 0;
  int m_lastSplId = 0;  ///< Of the position that was made last.

  /// What only the passes of this generation read.
  struct PassFlags {
    bool g_plainPassDone = false;  ///< The pass without split and line ends is not to run.
    bool g_passKept = true;        ///< The last position of the pass was kept.
    int32_t g_abbRetries = 0;      ///< Abbreviation retries of the pass chain, or of the side.
  } m_flags;
};

// Set-up.

void StreetGeneration::PrepareLine() {
  Pass().g_repeatedFeature = GetFeatureLabelRepeatCount(m_eng, m_iftr) > 1;
  PrepareOffsetPaths(m_eng, m_ilab, m_iftr);
  m_widths = ScaleWorkingPathLength(m_eng, 1, m_side);
  MeanCharacterWidth(m_eng, m_ilab);
  for (int word = 1; word <= 8; ++word) m_eng.laidWords().StreetPartSwitches.Set(word, 1);
}

void StreetGeneration::MarkSplitLevelsDone() {
  for (int splitLevel = 1; splitLevel < c_numSplitLevels; ++splitLevel) {
    for (int mode = 0; mode < c_numLineEndModes; ++mode) MarkPassDone(splitLevel, static_cast<LineEndMode>(mode));
  }
}

void StreetGeneration::MarkImpossiblePassesAlong() {
  ClearPartFlagTable(m_eng);
  if (Table().Maximum(StreetStep::Split) == 0) MarkSplitLevelsDone();

  const int lineEnds = Table().Maximum(StreetStep::FreeEnds);
  // A free-line-end step that goes no higher than m leaves out the passes of mode m + 1.
  if (lineEnds <= 2) SetPartFlagRow(m_eng, static_cast<LineEndMode>(lineEnds + 1));
  const LineEnds& room = m_eng.lineEnds();
  const double startRoom = std::max(room.g_lineEndRoom.start, room.g_junctionRoom.start);
  const double finishRoom = std::max(room.g_lineEndRoom.finish, room.g_junctionRoom.finish);
  if (startRoom == 0.0) SetPartFlagRow(m_eng, LineEndMode::PastStart);
  if (finishRoom == 0.0) SetPartFlagRow(m_eng, LineEndMode::PastFinish);
  if (std::max(startRoom, finishRoom) == 0.0) SetPartFlagRow(m_eng, LineEndMode::PastBoth);
}

void StreetGeneration::MarkImpossiblePassesBeside() {
  ClearPartFlagTable(m_eng);
  if (Table().Maximum(StreetStep::Split) == 0) MarkSplitLevelsDone();

  const LineEnds& room = m_eng.lineEnds();
  if (room.g_lineEndRoom.start == 0.0) {
    SetPartFlagRow(m_eng, LineEndMode::PastStart);
    SetPartFlagRow(m_eng, LineEndMode::PastBoth);
  }
  if (room.g_lineEndRoom.finish == 0.0) {
    SetPartFlagRow(m_eng, LineEndMode::PastFinish);
    SetPartFlagRow(m_eng, LineEndMode::PastBoth);
  }
  const int lineEnds = Table().Maximum(StreetStep::FreeEnds);
  if (lineEnds <= 2) SetPartFlagRow(m_eng, LineEndMode::PastBoth);
  if (lineEnds <= 1) SetPartFlagRow(m_eng, LineEndMode::PastFinish);
  if (lineEnds == 0) SetPartFlagRow(m_eng, LineEndMode::PastStart);
}

// Passes.

bool StreetGeneration::IsVariantLaid(int variant) const {
  const QualitySettings& quality = m_eng.quality();
  const std::array<int32_t, 4>& minima = Minima();
  return variant >= Pass().g_variantLimit || (variant - 1) % c_variantStride == 0 ||
         (quality.lqlt_stp_1 && minima[c_abbreviationMinimum] < 1 && minima[c_splitMinimum] < 1) ||
         (quality.lqlt_stp_2 && minima[c_lineEndMinimum] <= 2);
}

/// Lays base position `ipos` at the pass minima, by the word layout when the text may fit and otherwise, or when that
/// fails, by the step search. Returns whether a layout was found.
bool StreetGeneration::MakeBase() {
  const int ipos = PositionCount();
  TrlPsn_SetIds(m_eng, m_ilab, ipos,
                {.zoneId = 1,
                 .splId = c_unsplit,
                 .justification = 1,
                 .offId = m_offId,
                 .crvId = 1,
                 .shiftOvlChrsRqd = true,
                 .psnId = 1.0});
  SetPositionFtrAnchor(m_eng, m_ilab, ipos, m_anchored);
  SetStepValuesFromMinima(m_eng, m_ilab);
  m_steps.text(m_eng, m_ilab, ipos);
  m_steps.size(m_eng, m_ilab, ipos);

  TrialPosition& position = m_label.Position(ipos);
  TrialPositionTextLayout& layout = position.layout.Edit();
  layout.minorRpt = 1;
  layout.majorRpt = static_cast<uint8_t>(Pass().g_baseCount);
  layout.rptl = static_cast<uint8_t>(Pass().g_passTag);

  const double estimate = (PieceCharacterCount(m_eng, m_ilab, ipos) - position.layout->numWords * 0.5) *
                              m_eng.workRecord().m_meanCharWidth -
                          m_eng.currentLabel().block.widthUnit * c_lengthAllowance;
  bool found = TextFitsLine(m_eng, m_ilab, ipos, estimate) != LineFit::TooLong &&
               LayStreetLabelWithShiftSteps(m_eng, m_ilab, ipos, m_iftr);
  if (!found) found = RunStreetStepSearch(m_eng, m_ilab, ipos);
  m_base = position;

  m_baseWords = position.layout->numWords;
  m_baseSplId = position.splId;
  m_baseOvrId = position.layout->ovrId;
  SetVariantLimit(m_eng, m_baseSplId, m_baseWords);
  return found;
}

/// Makes variant `variant` of the template in the last position. Returns whether it can be built with its pieces a
/// word space apart.
bool StreetGeneration::MakeVariant(int variant) {
  const int ipos = PositionCount();
  TrialPosition& position = m_label.Position(ipos);
  position = m_template;
  position.shiftOvlChrsRqd = true;
  SetPositionFtrAnchor(m_eng, m_ilab, ipos, m_anchored);
  TrialPositionTextLayout& layout = position.layout.Edit();
  layout.minorRpt = static_cast<uint8_t>(variant);
  layout.majorRpt = static_cast<uint8_t>(Pass().g_baseCount);
  layout.rptl = static_cast<uint8_t>(Pass().g_passTag);

  if (variant == c_mirroredVariant && Pass().g_variantLimit == c_mirroredVariantLimit) {
    layout.off = -layout.off;
  } else {
    ClassifyPositionParts(m_eng, m_ilab, ipos);
    ShiftPiecesForVariant(m_eng, m_ilab, ipos);
    SavePartDist1(position);
    SavePartDist2(position);
  }

  const LayoutCheckGuard check(m_eng);
  BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, ipos);
  return !m_eng.layout().g_geometryFailed && PartsSeparatedEnough(m_eng, m_ilab, ipos);
}

VariantsEnd StreetGeneration::EndPassDropped() {
  m_flags.g_passKept = false;
  if (!IsAlong()) m_flags.g_abbRetries = c_noAbbreviationRetry;
  return VariantsEnd::PassDropped;
}

std::optional<VariantsEnd> StreetGeneration::Reject(int variant) {
  m_label.PopTrialPosition();
  if (m_baseSplId < 1 || variant < 2) return EndPassDropped();
  if (variant < Pass().g_variantLimit) return std::nullopt;
  return VariantsEnd::LastRejected;
}

void StreetGeneration::ScoreOnFeatures(int ipos) const {
  if (!IsAlong()) RasterScoreTrialPosition(m_eng, m_ilab, ipos, {.mode = ScoreMode::Features});
}

/// The adjustment of a position that was laid and kept; the end of the run of variants, when it is one.
std::optional<VariantsEnd> StreetGeneration::KeepPosition(int variant) {
  const int ipos = PositionCount();
  TrialPosition& position = m_label.Position(ipos);
  const bool isMirror = variant == c_mirroredVariant && Pass().g_variantLimit == c_mirroredVariantLimit;
  if (variant == 1 || isMirror) {
    AdjustPartsByCount(m_eng, m_ilab, ipos);
    if (m_eng.quality().lqlt_stp_6) {
      for (const double bend : c_abbreviationBends) RaiseAbbreviationForBend(m_eng, m_ilab, ipos, bend, m_template);
    }
    if (Minima()[c_splitMinimum] >= 2) {
      PartAngleTable(m_eng, 0, m_ilab, ipos);
      if (m_eng.partAngles().g_maxBendAngle > c_splitBendLimit) {
        m_label.PopTrialPosition();
        return EndPassDropped();
      }
    }
    m_template = position;
    if (HasEquivalentStreetPosition(m_eng, m_ilab, 1, ipos)) {
      m_label.PopTrialPosition();
      return EndPassDropped();
    }
  }

  AdjustSplitPartOffsets(m_eng, m_ilab, ipos);
  AdjustPartsByOverlap(m_eng, m_ilab, ipos);
  const int splId = IsAlong() ? m_baseSplId : position.splId;
  if (splId == c_unsplit) {
    if (m_baseOvrId == 0) m_flags.g_plainPassDone = true;
    StretchStreetCharSpacing(m_eng, m_ilab, ipos);
    PartAngleTable(m_eng, 0, m_ilab, ipos);
    ScoreOnFeatures(ipos);
    if (m_eng.quality().lqlt_stp_7) AddAbbreviatedStreetPositions(m_eng, m_ilab, m_base);
    return VariantsEnd::PassOver;
  }
  if (m_baseOvrId >= 1) Minima()[c_lineEndMinimum] = 0;
  PartAngleTable(m_eng, 0, m_ilab, ipos);
  ScoreOnFeatures(ipos);
  if (variant < Pass().g_variantLimit) return std::nullopt;
  return VariantsEnd::LastKept;
}

/// Makes the base position and its variants, as far as the pass lets it.
VariantsEnd StreetGeneration::RunVariants() {
  StreetPass& pass = Pass();
  for (int variant = 1;; ++variant) {
    pass.g_variantIndex = variant;
    if (variant == 1 || (variant == c_mirroredVariant && pass.g_variantLimit == c_mirroredVariantLimit)) {
      ++pass.g_baseCount;
    }
    if (!IsVariantLaid(variant)) continue;

    AppendLabelTrialPosition(m_label);
    const bool laid = variant == 1 ? MakeBase() : MakeVariant(variant);
    m_lastSplId = m_label.Position(PositionCount()).splId;
    const std::optional<VariantsEnd> end = laid ? KeepPosition(variant) : Reject(variant);
    if (end) return *end;
  }
}

/// Runs the variants again in the next phase of a split, as long as one follows.
void StreetGeneration::RunVariantLoop() {
  StreetPass& pass = Pass();
  pass.g_splitPhase = 0;
  for (;;) {
    const VariantsEnd end = RunVariants();
    if (end == VariantsEnd::PassOver) return;
    if (end == VariantsEnd::PassDropped) return;

    const bool kept = end == VariantsEnd::LastKept;
    bool nextPhase = false;
    if (Minima()[c_splitMinimum] <= 1) {
      if (IsAlong()) {
        if (m_baseSplId == c_splitInThree && pass.g_splitPhase == 0) {
          pass.g_splitPhase = 1;
          nextPhase = true;
        } else if (m_baseSplId == c_splitInHalves && pass.g_splitPhase == 1) {
          pass.g_splitPhase = 2;
          nextPhase = true;
        }
        if (nextPhase) pass.g_passTag = kept ? c_phaseKeptTag : c_phaseRejectedTag;
      } else if (m_baseWords == c_threeWords && m_lastSplId == c_splitInHalves && pass.g_splitPhase == 0) {
        pass.g_splitPhase = 2;
        pass.g_passTag = c_phaseKeptTag;
        nextPhase = true;
      }
    }
    if (!nextPhase) {
      if (!kept) EndPassDropped();
      return;
    }
  }
}

bool StreetGeneration::TryAbbreviationRetry() {
  const QualitySettings& quality = m_eng.quality();
  const bool along = IsAlong();
  const bool wanted = quality.lqlt_stp_3 && (along ? m_flags.g_passKept : PositionCount() > 0) && m_baseSplId >= 1 &&
                      Minima()[c_splitMinimum] <= 1 && TotalWordWidth(m_eng, WordSpaces::Without) > m_widths[0];
  if (!wanted) return false;

  RebuildLabelWords(m_eng, m_ilab);
  const int levels = m_eng.abbreviation().g_abbLevels.dictionary;
  const bool abbreviable = PositionCount() > 0 && m_label.Position(PositionCount()).layout->abbId < levels;
  if (!abbreviable || m_flags.g_abbRetries >= 1) return false;

  ++m_flags.g_abbRetries;
  if (along) {
    RebuildLabelWords(m_eng, m_ilab);
    Minima()[c_abbreviationMinimum] = m_eng.abbreviation().g_abbLevels.dictionary;
    m_flags.g_plainPassDone = false;
  } else {
    Minima()[c_abbreviationMinimum] = CountLabelAbbreviationLevels(m_eng, m_ilab);
  }
  FillStreetStepTable(m_eng, StepTableFill::TextSteps, m_ilab);
  Pass().g_passTag = along ? c_abbreviationRetryTagAlong : c_abbreviationRetryTagBeside;
  HoldText();
  return true;
}

/// A pass from its start, with its abbreviation retry. Beside the street the retries are counted by side.
void StreetGeneration::RunPassChain() {
  if (IsAlong()) {
    m_flags.g_passKept = true;
    m_flags.g_abbRetries = 0;
  }
  for (;;) {
    RunVariantLoop();
    ReleaseText();
    if (Pass().g_repeatedFeature) return;
    LoadLabelWorkRecord(m_eng, m_ilab, OutlineCase::Placing);
    if (!TryAbbreviationRetry()) return;
  }
}

bool StreetGeneration::HoldsRung(const LadderRung& rung) const {
  const QualitySettings& quality = m_eng.quality();
  const double width = TotalWordWidth(m_eng, WordSpaces::Without);
  const double bend = SmallestCurvedDeviation(m_eng, m_ilab, LabelPositionRange(m_eng, m_ilab));
  const bool bends = quality.lqlt_stp_4 && bend > c_sharpBend;
  switch (rung.condition) {
    case RungCondition::Long:
      return quality.lqlt_stp_5 && (width > m_widths[1] || bends);
    case RungCondition::Longer:
      return quality.lqlt_stp_5 && (width > m_widths[2] || bends);
    case RungCondition::LongerStill:
      return quality.lqlt_stp_5 && (width > m_widths[2] || bends) && (width > m_widths[3] || bends);
    case RungCondition::ThreeWords:
    case RungCondition::ThreeWordsSharper: {
      const double least = rung.condition == RungCondition::ThreeWords ? c_sharpBend : c_sharperBend;
      // The bend is tested first: a label without positions has none.
      if (!quality.lqlt_stp_4 || !(bend > c_sharpBend && bend > least)) return false;
      const int words = IsAlong() ? PositionLayout(m_eng, m_ilab, PositionCount()).numWords : m_baseWords;
      return PositionCount() > 0 && words == c_threeWords;
    }
  }
  return false;
}

bool StreetGeneration::RunStreetPass(const LadderRung& rung) {
  bool& done = PassDone(rung.splitLevel, rung.lineEndMode);
  if (done) return false;
  std::array<int32_t, 4>& minima = Minima();
  minima[c_abbreviationMinimum] = 0;
  minima[c_hyphenationMinimum] = 0;
  m_flags.g_plainPassDone = false;
  minima[c_splitMinimum] = rung.splitMinimum;
  minima[c_lineEndMinimum] = rung.lineEndMinimum;
  FillStreetStepTable(m_eng, StepTableFill::TextSteps, m_ilab);
  done = true;
  Pass().g_passTag = rung.tag;
  HoldText();
  return true;
}

/// The first rung of the ladder whose pass is due and has not run starts it.
bool StreetGeneration::StartLadderPass() {
  const std::span<const LadderRung> ladder =
      IsAlong() ? std::span<const LadderRung>(c_ladderAlong) : std::span<const LadderRung>(c_ladderBeside);
  for (const LadderRung& rung : ladder) {
    if (HoldsRung(rung) && RunStreetPass(rung)) return true;
  }
  return IsAlong() && StartPlainPass();
}

/// The pass without a split or the line ends, for a text that is still too long.
bool StreetGeneration::StartPlainPass() {
  const bool wanted = m_eng.quality().lqlt_stp_5 && !m_flags.g_plainPassDone &&
                      TotalWordWidth(m_eng, WordSpaces::Without) > m_widths[3];
  if (!wanted) return false;
  m_flags.g_plainPassDone = true;
  FillStreetStepTable(m_eng, StepTableFill::TextSteps, m_ilab);
  Table().SetMaximum(StreetStep::Split, 0);
  Table().SetMaximum(StreetStep::FreeEnds, 0);
  Pass().g_passTag = c_plainPassTag;
  HoldText();
  return true;
}

void StreetGeneration::RunPasses() {
  do {
    RunPassChain();
    if (Pass().g_repeatedFeature) return;
  } while (StartLadderPass());
}

// The final block.

int StreetGeneration::FeatureCost(int ipos) const {
  // The overlap scoring sums the features alone: their cost is what falls.
  return RasterScoreTrialPosition(m_eng, m_ilab, ipos, {.mode = ScoreMode::Features}).featureSum;
}

/// Split text that covers features may read better with its two lines changing sides.
void StreetGeneration::CheckCurvedTextMode() {
  for (int ipos = 1; ipos <= PositionCount(); ++ipos) {
    TrialPosition& position = m_label.Position(ipos);
    if (position.splId != c_splitInHalves) continue;
    const int cost = FeatureCost(ipos);
    if (cost == 0) continue;
    position.layout.Edit().crvTextMode = 1;
    if (FeatureCost(ipos) >= cost) position.layout.Edit().crvTextMode = 0;
  }
}

/// Split text beside the street that covers features may do better with both its lines on one side.
void StreetGeneration::CheckSideSplit() {
  for (int ipos = 1; ipos <= PositionCount(); ++ipos) {
    TrialPosition& position = m_label.Position(ipos);
    if (position.splId != c_splitInHalves || position.layout->ovrId != 0) continue;
    const int cost = FeatureCost(ipos);
    if (cost == 0) continue;

    TrialPositionTextLayout& layout = position.layout.Edit();
    const int8_t curvedTextMode = layout.crvTextMode;
    layout.crvTextMode = 0;
    layout.sSSplId = 1;
    const int firstSideCost = FeatureCost(ipos);
    position.layout.Edit().sSSplId = 2;
    const int secondSideCost = FeatureCost(ipos);
    position.layout.Edit().sSSplId = 0;
    position.layout.Edit().crvTextMode = curvedTextMode;

    if (firstSideCost < cost) {
      position.layout.Edit().sSSplId = 1;
      position.layout.Edit().crvTextMode = 0;
    }
    if (secondSideCost < std::min(cost, firstSideCost)) {
      position.layout.Edit().sSSplId = 2;
      position.layout.Edit().crvTextMode = 0;
    }
  }
}

void StreetGeneration::CheckLeading() {
  for (int ipos = 1; ipos <= PositionCount(); ++ipos) {
    TrialPosition& position = m_label.Position(ipos);
    if (position.splId == c_unsplit || position.layout->ovrId == 0) continue;
    position.layout.Edit().ReduceLeading = ReduceLeadingTest(m_eng, m_ilab, ipos);
  }
}

void StreetGeneration::Finish(bool& recorded) {
  const LineFlags noFlags;
  const LineLabelPlacementProperties* properties = Lab_LineProperties(m_eng, m_ilab);
  const LineFlags& flags = properties ? properties->lineFlags : noFlags;
  if (flags.curvedTextModeCheck) CheckCurvedTextMode();
  if (!IsAlong() && flags.sideSplitCheck) CheckSideSplit();
  if (flags.reduceLeadingCheck) CheckLeading();
  RecordLabelHasPositions(m_eng, m_ilab, recorded);
  if (PositionCount() >= 1) ScoreStreetPositions(m_eng, m_ilab);
  ReleaseText();
}

// The two generators.

void StreetGeneration::GenerateAlong(bool& recorded) {
  StartCompressionAndReduction(m_eng);
  if (LabelWordCount(m_eng, m_ilab) > c_maxStreetWords) return;

  StoreLineEndJunctions(m_eng, m_iftr);
  MeasureLineEndRoom(m_eng, m_ilab, FeatureEnd::First, StreetPath::Extracted);
  MeasureLineEndRoom(m_eng, m_ilab, FeatureEnd::Last, StreetPath::Extracted);
  if (m_eng.featureStore().m_ftrRasterRefs[m_iftr] == 0) RasteriseFeature(m_eng, m_iftr, FeatureRasterMode::Add);
  MeasureJunctionRoom(m_eng, m_ilab);
  const FeatureRasterOutGuard streetOut(m_eng, m_iftr, FeatureRasterMode::EraseInFull);

  LoadPositionSequenceScript(m_eng);
  PrepareLine();
  Minima() = {};
  m_flags.g_plainPassDone = false;
  FillStreetStepTable(m_eng, StepTableFill::Whole, m_ilab);
  MarkImpossiblePassesAlong();

  const TextHoldRelease textRelease(m_eng, m_ilab);
  HoldText();
  Pass().g_baseCount = 0;
  Pass().g_passTag = c_firstPassTag;
  RunPasses();
  Finish(recorded);
}

void StreetGeneration::GenerateBeside(bool& recorded) {
  StartCompressionAndReduction(m_eng);
  StoreLineEndJunctions(m_eng, m_iftr);
  MeasureLineEndRoomBeside(m_eng, m_ilab, FeatureEnd::First, StreetPath::Extracted);
  MeasureLineEndRoomBeside(m_eng, m_ilab, FeatureEnd::Last, StreetPath::Extracted);
  // The room in a junction is not measured beside the street, so none is left from an earlier street.
  m_eng.lineEnds().g_junctionRoom = {};
  if (m_eng.featureStore().m_ftrRasterRefs[m_iftr] == 0) RasteriseFeature(m_eng, m_iftr, FeatureRasterMode::Add);
  const FeatureRasterOutGuard streetOut(m_eng, m_iftr, FeatureRasterMode::EraseInFull);

  LoadPositionSequenceScript(m_eng);
  m_anchored = m_label.LeadsToFeatureAt(m_eng.currentLabel().block.minOffset);

  const TextHoldRelease textRelease(m_eng, m_ilab);
  for (const int side : {c_leftOfLine, c_rightOfLine}) {
    if (LabelWordCount(m_eng, m_ilab) > c_maxStreetWords) break;
    m_offId = side;
    PrepareLine();
    Minima() = {};
    FillStreetStepTable(m_eng, side == c_leftOfLine ? StepTableFill::Whole : StepTableFill::TextSteps, m_ilab);
    if (side == c_rightOfLine) Table().SetMaximum(StreetStep::Split, 0);  // The second side is never split.
    MarkImpossiblePassesBeside();

    HoldText();
    StreetPass& pass = Pass();
    pass.g_baseCount = 0;
    pass.g_passTag = c_firstPassTag;
    pass.g_splitPhase = 0;
    m_flags.g_abbRetries = 0;
    RunPasses();
    ReleaseText();
  }
  Finish(recorded);
}

}  // namespace

void GenerateStreetPositions(Eng& eng, int ilab, StreetSide side, bool& recorded) {
  StreetGeneration generation(eng, ilab, side);
  if (side == StreetSide::Along) {
    generation.GenerateAlong(recorded);
  } else {
    generation.GenerateBeside(recorded);
  }
}

void SetVariantLimit(Eng& eng, int splId, int numWords) {
  int32_t& limit = eng.streetPass().g_variantLimit;
  if (splId == c_unsplit) {
    limit = 1;
  } else if (numWords == c_threeWords) {
    if (splId == c_splitInHalves || splId == c_splitAfterFirstWord) limit = 10;
    if (splId == c_splitInThree) limit = 25;
  } else if ((numWords == 2 || numWords >= 4) && splId == c_splitInHalves) {
    limit = 10;
  }
}

bool ReduceLeadingTest(const Eng& eng, int ilab, int ipos) {
  const LineLabelPlacementProperties* properties = Lab_LineProperties(eng, ilab);
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const TrialPositionTextLayout& layout = *position.layout;
  const double freeStart = layout.freeStart;
  const double streetEnd = FeatureLength(eng, LabelFeatureIndex(eng, ilab)) + freeStart;

  const double firstStart = GetPartDist1(position, FirstPieceWordRange(eng, ilab, ipos).first);
  const double firstEnd = firstStart + GetPartWidthA(eng, layout.numWords, position.splId);
  const double lastStart = GetPartDist1(position, LastPieceWordRange(eng, ilab, ipos).first);
  const double lastEnd = lastStart + GetPartWidthB(eng, layout.numWords, position.splId);

  const bool chordPlaced = properties && (properties->code() == LinePlacementCode::Straight ||
                                          properties->code() == LinePlacementCode::Curved);
  if (chordPlaced && MiddlePieceWordRange(eng, ilab, ipos).last != 0) {
    return (firstStart > streetEnd && lastStart > streetEnd) || (firstEnd < freeStart && lastEnd < freeStart);
  }
  return lastStart > streetEnd || lastEnd < freeStart;
}

}  // namespace pondra
