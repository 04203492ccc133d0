/*
 * Chooses and runs the generator that adds trial positions to an area label.
 * `CreateTrialPositionGenerator` reduces the placement code to a method, and the label's
 * properties then select the class within that method. A generator's `Generate` calls its
 * `AppendPositions`, which passes the label and the fitting options on to the functions that do
 * the geometry. The generators that weigh curved against level text also compare position counts
 * to decide which form to try next.
 */
#include "positions/area/area_generator.h"

#include <typeinfo>

#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "model/style/feature_symbols.h"
#include "positions/area/curved/curved_positions.h"
#include "positions/area/curved/preferred_horizontal.h"
#include "positions/area/curved/river_positions.h"
#include "positions/area/inside/fixed_positions.h"
#include "positions/area/inside/horizontal_positions.h"
#include "positions/area/inside/straight_positions.h"
#include "positions/area/outside/boundary_positions.h"
#include "text/fitting/strategies.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

// Stands in where no method applies, so that callers get a generator in every case. It adds
// nothing and returns 0 even for a label that already has positions.
class TrialPositionNullGenerator final : public TrialPositionGeneration {
 public:
  using TrialPositionGeneration::TrialPositionGeneration;
  int Generate() override { return 0; }
};

/// The base of the generators that do make positions.
class AreaGenerator : public TrialPositionGeneration {
 public:
  using TrialPositionGeneration::TrialPositionGeneration;

  // Returns the label's total, not the number just added: with 3 positions before and 2 new ones,
  // the result is 5.
  int Generate() final {
    AppendPositions();
    return label().PositionCount();
  }

 protected:
  virtual void AppendPositions() = 0;

  int ilab() const { return label().ilab; }
  int iftr() const { return LabelFeatureIndex(eng(), ilab()); }
  OverrunStage stage() const { return options().overrunStage; }

  /// A label that shifts out of its area is tried with the offsets of the second stage.
  AreaOverrun freeOverrun() const { return {options().shift ? OverrunStage::Second : stage(), options().shift}; }
};

class TrialPositionAreaCntHorzGenerator final : public AreaGenerator {
  using AreaGenerator::AreaGenerator;
  void AppendPositions() override { GenerateAreaCntHorzPositions(eng(), ilab(), iftr(), freeOverrun()); }

  // A label that may shift out of its area is tried alike in every stage of overrun.
  std::optional<FittingState> OptionsAsRead() const override {
    if (IsPlainRun(eng())) return std::nullopt;
    // With the shift on, stages `None` and `First` both become `Second` here, so the options
    // reported for them are equal. They must come from `freeOverrun`, as that is what
    // `AppendPositions` works with.
    const AreaOverrun overrun = freeOverrun();
    return FittingState{.level = options().level, .overrunStage = overrun.stage, .shift = overrun.shift};
  }
};

class TrialPositionAreaCntStrtGenerator final : public AreaGenerator {
  using AreaGenerator::AreaGenerator;
  void AppendPositions() override { GenerateAreaCntStrtPositions(eng(), ilab(), freeOverrun()); }
};

class TrialPositionFixedAreaCntHorzGenerator final : public AreaGenerator {
  using AreaGenerator::AreaGenerator;
  void AppendPositions() override { GenerateFixedAreaCntPositions(eng(), ilab(), iftr(), stage()); }
};

class TrialPositionFixedAreaCntStrtGenerator final : public AreaGenerator {
  using AreaGenerator::AreaGenerator;
  void AppendPositions() override { GenerateFixedAreaCntStrtPositions(eng(), ilab(), iftr(), stage()); }
};

class TrialPositionRiverCntCrvGenerator final : public AreaGenerator {
  using AreaGenerator::AreaGenerator;
  void AppendPositions() override {
    // Does nothing in the later stages of overrun, where the label just keeps the positions it
    // has.
    if (stage() == OverrunStage::None) GenerateRiverCntCrvPositions(eng(), ilab());
  }
};

// Takes the box case from its creator and passes it on. Neither the overrun stage nor the shift
// has a part in boundary positions.
class TrialPositionAreaBoundaryGenerator final : public AreaGenerator {
 public:
  TrialPositionAreaBoundaryGenerator(Eng& eng, RawLabel& label, const FittingState& options, OutlineCase boxCase)
      : AreaGenerator(eng, label, options), m_boxCase(boxCase) {}

 private:
  void AppendPositions() override { GenerateBoundaryPositions(eng(), ilab(), m_boxCase); }

  OutlineCase m_boxCase;
};

class TrialPositionCntCrvGenerator final : public AreaGenerator {
  using AreaGenerator::AreaGenerator;
  void AppendPositions() override { GenerateCntCrvPositions(eng(), ilab(), stage()); }
};

/// The base of those that choose between curved and level text. Each step tells whether the label has more positions
/// than it had before this generation.
class PreferenceGenerator : public AreaGenerator {
 public:
  using AreaGenerator::AreaGenerator;

 protected:
  // Called once in each generation, after the count to compare with has been taken.
  virtual void AppendByPreference() = 0;

  bool AppendLevel() {
    GenerateCntCrvPreferPositions(eng(), ilab(), iftr(), stage(), false);
    return HasNewPositions();
  }

  // The stage is a parameter because the callers may go further than the current one, as when
  // `First` is tried during stage `None`.
  bool AppendCurved(OverrunStage overrun) {
    GenerateCntCrvPositions(eng(), ilab(), overrun);
    return HasNewPositions();
  }

  /// Only where the class allows it, and the map has weights that tell free ground from other areas.
  bool AppendShiftedLevel() {
    if (GetFeatureInteriorWeight(eng(), iftr()) <= 0 || GetLabelOverrunAllowance(eng(), ilab()) <= 0.0) return false;
    // Uses the first stage of overrun whatever the current one is, and the last argument is what
    // sets it apart from `AppendLevel`.
    GenerateCntCrvPreferPositions(eng(), ilab(), iftr(), OverrunStage::First, true);
    return HasNewPositions();
  }

 private:
  void AppendPositions() final {
    // Must come before any step, since `HasNewPositions` measures against it.
    m_countBefore = label().PositionCount();
    AppendByPreference();
  }

  // The count is taken once per generation, so a step also returns true for positions that an
  // earlier step of the same generation added.
  bool HasNewPositions() const { return label().PositionCount() > m_countBefore; }

  int m_countBefore = 0;
};

// Prefers level text and turns to curved text only if needed. In stage `None`, curved text is
// tried when level text gives nothing, and shifted level text when both give nothing. In later
// stages, level and curved text are both tried.
class TrialPositionCntCrvPreferHonzCrvIfNecGenerator final : public PreferenceGenerator {
  using PreferenceGenerator::PreferenceGenerator;

  void AppendByPreference() override {
    const bool hasLevel = AppendLevel();
    if (stage() != OverrunStage::None) {
      AppendCurved(stage());
    } else if (!hasLevel && !AppendCurved(OverrunStage::None)) {
      AppendShiftedLevel();
    }
  }
};

/// Once a form of text has given positions, it is not tried again in a later generation.
class TrialPositionCntCrvPreferCrvHonzIfNecGenerator final : public PreferenceGenerator {
 public:
  using PreferenceGenerator::PreferenceGenerator;

  // There is one saved state, and a second `Save` replaces it. Without `Restore`, a form found
  // after the save would still count as found and be left out of the next generation.
  void Save() override { m_saved = m_found; }
  void Restore() override { m_found = m_saved; }

 private:
  struct FoundForms {
    bool level = false;
    bool curved = false;
  };

  void AppendByPreference() override {
    if (!m_found.level) m_found.level = AppendLevel();
    if (!m_found.curved) m_found.curved = AppendCurved(stage());
    // Past this line, stage `None` has added nothing in this generation, though level text may
    // have been found in an earlier one.
    if (stage() != OverrunStage::None || m_found.curved) return;

    // If nothing has fitted so far, shifted level text is tried first and curved text with the
    // first stage of overrun after it. Level text found earlier rules out only the shifted try.
    if (!m_found.level) m_found.level = AppendShiftedLevel();
    m_found.curved = AppendCurved(OverrunStage::First);
  }

  FoundForms m_found;
  FoundForms m_saved;
};

using Generator = std::unique_ptr<TrialPositionGeneration>;

Generator CreateHorizontalGenerator(Eng& eng, RawLabel& label, const FittingState& options) {
  // An order of positions in the properties, not the placement code, is what makes the placement
  // fixed. The properties are used unchecked here and in the other two creators, which relies on
  // `CreateTrialPositionGenerator` having refused a label without them.
  if (LabelAreaProperties(label)->positionOrder.empty())
    return std::make_unique<TrialPositionAreaCntHorzGenerator>(eng, label, options);
  return std::make_unique<TrialPositionFixedAreaCntHorzGenerator>(eng, label, options);
}

Generator CreateStraightGenerator(Eng& eng, RawLabel& label, const FittingState& options) {
  const AreaLabelPlacementProperties& properties = *LabelAreaProperties(label);
  // Forced horizontal text overrides the straight method but still honours an order of positions,
  // as `CreateHorizontalGenerator` looks at that itself.
  if (properties.forceHorizontal) return CreateHorizontalGenerator(eng, label, options);
  if (properties.positionOrder.empty()) return std::make_unique<TrialPositionAreaCntStrtGenerator>(eng, label, options);
  return std::make_unique<TrialPositionFixedAreaCntStrtGenerator>(eng, label, options);
}

Generator CreateCurvedGenerator(Eng& eng, RawLabel& label, const FittingState& options) {
  // The river mode is tested first, so the label's curve preference has no effect on rivers.
  if (LabelAreaProperties(label)->areaMode == AreaMode::River) {
    return std::make_unique<TrialPositionRiverCntCrvGenerator>(eng, label, options);
  }
  switch (iprm_rb_lab_alg_cnt_crv(eng, label.ilab)) {
    case CentredCurveMode::PreferHorizontal:
      return std::make_unique<TrialPositionCntCrvPreferHonzCrvIfNecGenerator>(eng, label, options);
    case CentredCurveMode::PreferCurved:
      return std::make_unique<TrialPositionCntCrvPreferCrvHonzIfNecGenerator>(eng, label, options);
    case CentredCurveMode::CurvedOnly:
      return std::make_unique<TrialPositionCntCrvGenerator>(eng, label, options);
  }
  // Reached only for a mode that is none of the three above.
  return std::make_unique<TrialPositionNullGenerator>(eng, label, options);
}

}  // namespace

// Folds the variants of a placement into one method. What the fixed and the outside variants add
// is lost in the result, so a caller that needs it must look at the code or the properties.
AreaMethod AreaMethodOf(AreaPlacementCode code) {
  using enum AreaPlacementCode;
  switch (code) {
    case Horizontal:
    case HorizontalOrOutside:
    case FixedHorizontal:
    case FixedHorizontalOrOutside:
      return AreaMethod::Horizontal;
    case Straight:
    case StraightOrOutside:
    case FixedStraight:
    case FixedStraightOrOutside:
      return AreaMethod::Straight;
    case Curved:
    case CurvedOrOutside:
    case CurvedOnly:
      return AreaMethod::Curved;
    case Boundary:
      return AreaMethod::Boundary;
    case Outside:
      return AreaMethod::Outside;
    case CurvedOutside:
      return AreaMethod::CurvedOutside;
  }
  // Reached by a code that none of the cases lists.
  return AreaMethod::None;
}

Generator CreateTrialPositionGenerator(Eng& eng, RawLabel& label, OutlineCase boxCase, const FittingState& options) {
  const AreaLabelPlacementProperties* const properties = LabelAreaProperties(label);
  // A label without area properties is refused with an exception before any generator is made.
  if (!properties) throw std::bad_cast();
  switch (AreaMethodOf(properties->code())) {
    case AreaMethod::Horizontal:
      return CreateHorizontalGenerator(eng, label, options);
    case AreaMethod::Straight:
      return CreateStraightGenerator(eng, label, options);
    case AreaMethod::Curved:
      return CreateCurvedGenerator(eng, label, options);
    case AreaMethod::Boundary:
      return std::make_unique<TrialPositionAreaBoundaryGenerator>(eng, label, options, boxCase);
    // `Outside`, `CurvedOutside` and `None` all end here, so a label with one of these methods
    // gets no positions from its generator.
    default:
      return std::make_unique<TrialPositionNullGenerator>(eng, label, options);
  }
}

}  // namespace pondra
