#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/point.h"
#include "model/api/labels.h"
#include "model/labels/label_splits.h"
#include "model/object.h"
#include "model/positions/position_list.h"

namespace pondra {

class Feature;
class Font;
class LabelClass;
class LabelMetrics;
class LabelPlacementProperties;

using PondraEngine::ResultStatus;

/// Control characters that have a meaning inside a label's text.
inline constexpr char16_t c_explicitBreak = u'\x0001';   ///< A line break that the host's text had.
inline constexpr char16_t c_guardCharacter = u'\x0003';  ///< Keeps a separator from being first or last.
inline constexpr char16_t c_runSpace = u'\x0004';        ///< A space inside a reversed run: no line breaks there.

/// A character together with the zero-width characters that attach to it, all as indices into the text as given.
struct CharacterCluster {
  int32_t base = 0;
  std::vector<int32_t> attached;
};

/// The vertical measures of one line of a label.
struct LineMetrics {
  double leading = 0.0;     ///< The gap above the line.
  double lineHeight = 0.0;  ///< The pitch: from the baseline before to this one.
  double textHeight = 0.0;  ///< The height of its capitals.
};

/// What the stages keep with a label so as not to work it out again. A copy of a label starts without it.
struct PackedLabelFlags {
  uint16_t maxWordCount = 0;  ///< The most words that the text falls into; 0 until positions are first made.
  int8_t rasterCount =
      0;  ///< Additions to the label raster less removals; below 0 while a label that is out is taken out.

  // Filled by `CacheLabelFlags`, and valid while `m_labelFlagsCached` is set.
  uint8_t alignment : 5 = 0;                 ///< `iprm_rb_lab_alg`
  uint8_t boxCode : 4 = 0;                   ///< `iprm_rb_lab_box`
  uint8_t abbreviation : 2 = 0;              ///< `iprm_rb_lab_abb`
  bool deleteWithFeature : 1 = false;        ///< `iprm_rb_lab_del_ftr`; `LabelAlgForKind5` reads it as "excluded".
  bool perpendicular : 1 = false;            ///< `iprm_rb_lab_alg_prp`
  bool offset : 1 = false;                   ///< `iprm_rb_lab_alg_off`
  bool stretchCharacterSpacing : 1 = false;  ///< `iprm_rb_lab_stretch_chr_spc`
  bool stretchWordSpacing : 1 = false;       ///< `iprm_rb_lab_stretch_wrd_spc`
  bool hyphenation : 1 = false;              ///< `iprm_rb_lab_hyp`
  bool alignFlag5 : 1 = false;               ///< `IsLabelAlignFlag5`
  bool canCompressOrReduce : 1 = false;      ///< `CanCompressOrReduceLabel`
};

/// How far the fitting strategies have got with a label.
struct LabelStrategyState {
  std::vector<double> firstTimeValues;  ///< A stack of the width and height percentages that were recorded.
  bool compressionApplied = false;      ///< The width percentage has been recorded.
  bool reductionApplied = false;        ///< The height percentage has been recorded.
  bool exhausted = false;               ///< No strategy applies any more.
};

/// What a label's deletion code says at the end of a run.
enum class ResultClass : int32_t { Active = 0, Excluded = 1, DeletedInPlacement = 2 };

/// The result list that a label is in.
enum class ResultKind : int32_t { None = 0, Placed = 1, Unplaced = 4 };

/// The point of the feature from which a label's leader line starts.
using AnchorPoint = Point2D;

/// What the end of a run notes in the label that it makes for the host.
struct LabelResult {
  ResultClass m_resultClass = ResultClass::Active;
  ResultStatus m_resultStatus = ResultStatus::Placed;
  ResultKind m_resultKind = ResultKind::None;
  int32_t m_chosenPosition = 0;  ///< 0 for none.
  std::optional<AnchorPoint> anchor;
};

/// One text of one feature, with all that the engine keeps for it while it places it. What the host gives is private;
/// what the stages work on is open to them. A copy has the same text, class and feature, but no trial positions, no
/// split and no packed flags.
class RawLabel : public Object, public TrialPositionOwner, public SplHelper, public virtual PondraEngine::RawLabel {
 public:
  static constexpr int32_t c_noId = -1;

  /// `id` is the host's number for the label's feature.
  explicit RawLabel(Eng& eng, std::u16string_view text = {}, int32_t id = c_noId);
  RawLabel(const RawLabel& source);

  /// Leaves this label's trial positions and split as they are, and clears `TrlPsnsBnds` and the packed flags.
  RawLabel& operator=(const RawLabel& source);

  const char16_t* GetText() const override { return CurrentText().c_str(); }
  PondraEngine::LabelPlacementProperties* GetPlacementProperties() const override;
  void SetFeature(PondraEngine::Feature* feature) override;
  PondraEngine::Font* GetFont() const override;
  bool GetFormatted() const final { return m_given.formatted; }
  bool SetFormatted(bool formatted) final { return m_given.formatted = formatted; }
  bool GetMultiLine() const final { return m_given.multiLine; }
  bool SetMultiLine(bool multiLine) final { return m_given.multiLine = multiLine; }
  bool HasCharacterMetrics() const final;
  void SetLabelMetrics(PondraEngine::LabelMetrics* metrics) final;
  void SetAngle(double angle) final { m_given.angle = angle; }
  void SetReferenceLine(int32_t line) final { m_given.referenceLine = line; }
  std::intptr_t GetUserValue(int index) const final;
  int SetUserValue(std::intptr_t value, int index) final;
  ResultStatus GetResultStatus() const final { return result.m_resultStatus; }
  bool SetLabelClass(PondraEngine::LabelClass* labelClass) final;
  bool IsStreetLabel() const final;

  /// Scales the line metrics that have been worked out so far.
  void Transform(const MapTransform& transform) override;

  // The engine's own view of what the interface gives. Each is null until it has been set.
  Feature* GetFeature() const { return m_given.feature; }
  LabelClass* labelClass() const { return m_given.labelClass; }
  LabelPlacementProperties* properties() const;
  virtual Font* font() const;
  LabelMetrics* GetLabelMetrics() const { return m_given.metrics; }

  int32_t id() const { return m_given.id; }
  double angle() const { return m_given.angle; }  ///< Radians.
  int32_t referenceLine() const { return m_given.referenceLine; }

  /// Whether the box of its class, standing `offset` from the feature, is led to the feature: false without a class
  /// or a box.
  bool LeadsToFeatureAt(double offset) const;

  /// Whether the label has a class with properties and a font. The engine accepts no other.
  bool IsComplete() const { return properties() != nullptr && font() != nullptr; }

  /// Whether the class places it as a line label, which a street label is not.
  bool IsLineType() const;

  /// False for street labels and for labels that stand on their line, whose lines follow no justification.
  bool NeedsJustificationCheck() const;

  /// The text as the host gave it, but with its runs reversed on a mirrored map.
  const std::u16string& OriginalText() const { return m_given.text; }

  /// The text in use: with the endings of the class's dictionary applied, and without attached characters.
  const std::u16string& CurrentText() const { return m_given.displayText; }

  /// The text for a trial position. Abbreviation works on the engine's character store, so all positions share one.
  const std::u16string& SelectTextForPosition(int /*ipos*/) const { return CurrentText(); }

  /// Character `index`, counted from 0. A registered label's are those of the store, where they may stand abbreviated.
  virtual char16_t CharacterAt(int index) const;

  bool HasSameText(const RawLabel& other) const { return CurrentText() == other.CurrentText(); }

  /// The width of the text on one line, by the font's metrics and without kerning. 0 without a font.
  double MeasureText() const;

  /// The measures of line `line`, counted from 0, which are kept once they are worked out. Needs a font.
  LineMetrics GetLineMetrics(int line) const;
  void ClearLineMetricsCache() { m_lineMetrics.clear(); }

  /// Whether the label has one split character, and whether it must be broken there.
  SplitSeparatorTest TestSplitSeparator() const;

  int32_t ilab = 0;           ///< The label's number in the engine; 0 until it is registered.
  int32_t alignmentCode = 0;  ///< The last answer of `iprm_rb_lab_alg`; 0 before the first.
  int32_t lineCode = 0;       ///< The line method, 0 to 4, that came with it for a line label.

  /// How many characters of the text lie before the label's first one in the character store. It is 0 except while a
  /// later line is measured alone, and lets that line find its own characters among the host's measures.
  int32_t skippedCharacters = 0;

  PackedLabelFlags flags;
  LabelStrategyState strategyState;
  LabelResult result;

  /// One for each character of the current text when `HasCharacterMetrics`; else empty.
  std::vector<CharacterCluster> clusters;

 private:
  /// What the host gave, as prepared for the label's class.
  struct Given {
    std::u16string text;
    std::u16string displayText;
    LabelClass* labelClass = nullptr;
    Feature* feature = nullptr;
    LabelMetrics* metrics = nullptr;
    std::array<std::intptr_t, c_userValueCount> userValues{};
    double angle = 0.0;
    int32_t id = c_noId;
    int32_t referenceLine = 0;
    bool formatted = false;
    bool multiLine = false;
    bool runsReversed = false;
  };

  /// Makes the text in use, and its clusters, from the text as given.
  void PrepareText();
  void BuildAbbreviationVariants();
  void ReverseRightToLeftRuns();
  void BuildCharacterClusters();

  Given m_given;
  mutable std::vector<LineMetrics> m_lineMetrics;
};

/// Whether the label's class has line properties that put it on its line: placement code 2 or 3.
bool IsLineLabelPlacementCode2or3(const RawLabel& label);

/// Appends a trial position, with the sub-records that the label's kind of placement uses. Every generator starts a
/// candidate with it.
TrialPosition& AppendLabelTrialPosition(RawLabel& label);

/// The alignment code for the placement kind of the label's feature. Works it out anew and keeps it in the label.
int iprm_rb_lab_alg(RawLabel& label);

/// 1 when a registered label has a box, else 0. Street labels have none.
int iprm_rb_lab_box(const RawLabel& label);

}  // namespace pondra
