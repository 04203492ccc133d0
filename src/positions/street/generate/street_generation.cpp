#include "positions/street/generate/street_generation.h"

#include <vector>

#include "engine/eng.h"
#include "engine/paths/working_paths.h"
#include "engine/records/fit_scale_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/path/base_path.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "positions/street/generate/along_line.h"
#include "positions/street/generate/beside_line.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/fitting/stacked_flag.h"
#include "text/fitting/strategy_list.h"
#include "text/line_label_predicates.h"
#include "text/measure/alignment.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

/// The position of a further copy of a street's name: in the middle of the street.
constexpr double c_middleOfStreet = 50.0;

/// What the settings of the strategies read when they are off.
constexpr double c_noOverrun = 0.0;
constexpr double c_noReduction = 0.0;  ///< A smallest font size of 0.
constexpr double c_noCompression = 100.0;

/// The settings of the five kinds of fitting strategy of one label, kept so that they can be switched off and on again.
/// The label's class is changed in place, so that every reader sees the settings in force; the destructor puts them
/// all back, also when a stop unwinds through the ladder.
class StrategySettingsSnapshot {
 public:
  StrategySettingsSnapshot(Eng& eng, int ilab)
      : m_eng(eng),
        m_label(LabelObject(eng, ilab)),
        m_properties(*m_label.properties()),
        m_abbLevels(eng.abbreviation().g_abbLevels),
        m_stacked(m_label.stacked),
        m_overrunMax(m_properties.maxOverrun),
        m_rdfMin(m_properties.minReduction),
        m_cmpMin(m_properties.compressionLimit),
        m_hasSeparators(CountLabelSeparatorChars(eng, ilab) != 0) {}
  ~StrategySettingsSnapshot() { Restore(); }

  StrategySettingsSnapshot(const StrategySettingsSnapshot&) = delete;
  StrategySettingsSnapshot& operator=(const StrategySettingsSnapshot&) = delete;

  void Restore() {
    EnableAbbreviation();
    EnableReduction();
    EnableCompression();
    EnableOverrun();
    EnableStacking();
  }

  /// Stacking stays as it is for a text that has separators, whose lines are given.
  void DisableAll() {
    DisableAbbreviation();
    DisableReduction();
    DisableCompression();
    DisableOverrun();
    DisableStacking();
  }

  void EnableKind(StrategyKind kind) {
    switch (kind) {
      case StrategyKind::Stacking:
        EnableStacking();
        break;
      case StrategyKind::Overrun:
        EnableOverrun();
        break;
      case StrategyKind::Compression:
        EnableCompression();
        break;
      case StrategyKind::Reduction:
        EnableReduction();
        break;
      case StrategyKind::Abbreviation:
        EnableAbbreviation();
        break;
    }
  }

  void EnableAbbreviation() { m_eng.abbreviation().g_abbLevels = m_abbLevels; }
  void DisableAbbreviation() { m_eng.abbreviation().g_abbLevels = {}; }
  void EnableReduction() { m_properties.SetMinReductionFactor(m_rdfMin); }
  void DisableReduction() { m_properties.SetMinReductionFactor(c_noReduction); }
  void EnableCompression() { m_properties.SetCompressionLimit(m_cmpMin); }
  void DisableCompression() { m_properties.SetCompressionLimit(c_noCompression); }
  void EnableOverrun() { m_properties.SetMaxOverrun(m_overrunMax); }
  void DisableOverrun() { m_properties.SetMaxOverrun(c_noOverrun); }
  void EnableStacking() { m_label.stacked = m_stacked; }
  void DisableStacking() {
    if (!m_hasSeparators) m_label.stacked = false;
  }

 private:
  Eng& m_eng;
  RawLabel& m_label;
  LabelPlacementProperties& m_properties;
  AbbreviationLevels m_abbLevels;
  bool m_stacked;
  double m_overrunMax;
  double m_rdfMin;  ///< The smallest font size, a length.
  double m_cmpMin;  ///< The narrowest width, in percent.
  bool m_hasSeparators;
};

/// Runs the generator of the label's street class.
void GenerateByStreetClass(Eng& eng, int ilab, bool& recorded) {
  const int streetClass = LabelAlgForKind5(eng, ilab);
  if (IsStreetOnLine(streetClass)) {
    GenerateStreetPositionsAlong(eng, ilab, recorded);
  } else if (IsStreetBesideLine(streetClass)) {
    GenerateStreetPositionsBeside(eng, ilab, recorded);
  } else if (IsUnrepeatedStreetLabel(eng, ilab)) {
    AddDefaultStreetPosition(eng, ilab);
  }
}

/// Runs the generator with the first kind of strategy of the label's class switched on, then the first two, and so on,
/// until one run gives the label a position.
void GenerateOnStrategyLadder(Eng& eng, int ilab, const std::vector<StrategyKind>& kinds, bool& recorded) {
  StrategySettingsSnapshot settings(eng, ilab);
  const int before = LabelPositionCount(eng, ilab);
  for (size_t rung = 1; rung <= kinds.size() && LabelPositionCount(eng, ilab) == before; ++rung) {
    settings.DisableAll();
    for (size_t kind = 0; kind < rung; ++kind) settings.EnableKind(kinds[kind]);
    eng.currentLabel().m_currentLabel = 0;
    SelectCurrentLabel(eng, ilab);
    GenerateByStreetClass(eng, ilab, recorded);
  }
}

}  // namespace

void GenerateStreetLabelPositions(Eng& eng, int ilab, bool& recorded) {
  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  if (WorkingPathPointCount(eng, c_basePathSlot) < 2) return;

  const RawLabel& label = LabelObject(eng, ilab);
  const LabelPlacementProperties* properties = label.properties();
  if (!properties || properties->strategies.strategyLadderOff) {
    GenerateByStreetClass(eng, ilab, recorded);
    return;
  }

  RebuildLabelWords(eng, ilab);
  const std::vector<StrategyKind> kinds = CollectStrategyKinds(label);
  // A class that names no strategy gives no order to follow: its settings apply as they stand.
  if (kinds.empty()) {
    GenerateByStreetClass(eng, ilab, recorded);
    return;
  }
  GenerateOnStrategyLadder(eng, ilab, kinds, recorded);
}

void AddDefaultStreetPosition(Eng& eng, int ilab) {
  const int ipos = LabelPositionCount(eng, ilab) + 1;
  AppendLabelTrialPosition(LabelObject(eng, ilab));
  TrlPsn_SetIds(eng, ilab, ipos,
                {.zoneId = 1,
                 .radId = 0,
                 .splId = c_unsplit,
                 .justification = 1,
                 .offId = 0,
                 .crvId = 1,
                 .shiftOvlChrsRqd = true,
                 .psnId = c_middleOfStreet});
  const FitScale& scale = eng.fitScale();
  PositionAt(eng, ilab, ipos).rdcFactor = {static_cast<float>(scale.m_widthPercent),
                                           static_cast<float>(scale.m_heightPercent)};
}

}  // namespace pondra
