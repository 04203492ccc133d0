#include "placement/overlap/duplicates.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/labels/label_marks.h"
#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "layout/label_geometry.h"
#include "layout/label_quads.h"
#include "model/labels/raw_label.h"
#include "placement/overlap/overlap_steps.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/same_text.h"

namespace pondra {
namespace {

// The marks of the labels.
constexpr uint8_t c_unseen = 0;
constexpr uint8_t c_inGroup = 1;
constexpr uint8_t c_settled = 2;

double DuplicateRange(const Eng& eng, int ilab) { return GetLabelDuplicateRange(eng, ilab).value_or(0.0); }

bool AreKindsCompared(PlacementKind a, PlacementKind b) { return IsAreaKind(a) ? IsAreaKind(b) : a == b; }

bool ArePairedOnOneFeature(const Eng& eng, int ilab, int other) {
  return PairedLabel(eng, ilab) != 0 && PairedLabel(eng, other) != 0 &&
         LabelFeatureIndex(eng, ilab) == LabelFeatureIndex(eng, other);
}

/// The unseen labels that show one text.
struct DuplicateGroup {
  int count = 0;
  int last = 0;             ///< The highest number among them.
  std::vector<int> ranged;  ///< Those that have a duplicate range, by number. They are marked `c_inGroup`.
};

class DuplicateFilter {
 public:
  explicit DuplicateFilter(Eng& eng)
      : m_eng(eng),
        m_plain(IsPlainRun(eng)),
        m_firstCharKeys(static_cast<size_t>(LabelCount(eng)) + 1),
        m_keyed(static_cast<size_t>(LabelCount(eng)) + 1, false) {
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
      if (!IsLabelStanding(eng, ilab)) continue;
      const TextSpan text = GetLabelCharRange(eng, ilab);
      m_firstCharKeys[ilab] = text.length() > 0 ? LabelChar(eng, text.first) : u'\0';
      m_keyed[ilab] = true;
      if (!m_plain) m_labelsByKey[m_firstCharKeys[ilab]].push_back(ilab);
    }
    SetAllLabelMarks(eng, c_unseen);
  }

  void FilterKind(PlacementKind kind) {
    do {
      m_repeat = false;
      for (int ilab = 1; ilab <= LabelCount(m_eng); ++ilab) {
        if (!IsLabelStanding(m_eng, ilab) || LabelFeatureKind(m_eng, ilab) != kind) continue;
        if (!IsLabelMarked(m_eng, ilab) && DuplicateRange(m_eng, ilab) > 0.0) FilterGroupOf(ilab, kind);
      }
    } while (m_repeat);
  }

 private:
  void FilterGroupOf(int ilab, PlacementKind kind) {
    const DuplicateGroup group = CollectDuplicateLabels(ilab, kind);
    if (group.count >= 2 && (group.ranged.size() >= 2 || !iprm_rb_lab_xdel_ovl(m_eng, ilab))) {
      const double range = DuplicateRange(m_eng, ilab);
      if (IsAreaKind(kind)) {
        KeepOneDuplicateArea(group, range);
      } else {
        KeepOneDuplicate(group, range, kind == PlacementKind::Point ? rprm_rb_ftr_sym_wid : FeatureLength);
      }
    }
    PromoteLabelMarks(group);
  }

  /// Only labels whose texts begin with the same character are ever compared. They are kept by that character; a
  /// plain run finds them by going through all the labels.
  const std::vector<int>& LabelsWithKeyOf(int ilab) const {
    if (!m_plain) return m_labelsByKey.at(m_firstCharKeys[ilab]);
    m_scanned.clear();
    for (int other = 1; other <= LabelCount(m_eng); ++other) {
      if (m_keyed[other] && m_firstCharKeys[other] == m_firstCharKeys[ilab]) m_scanned.push_back(other);
    }
    return m_scanned;
  }

  DuplicateGroup CollectDuplicateLabels(int ilab, PlacementKind kind) {
    DuplicateGroup group;
    for (const int other : LabelsWithKeyOf(ilab)) {
      if (other != ilab && !IsUnseenTwin(ilab, other, kind)) continue;
      ++group.count;
      group.last = other;
      if (DuplicateRange(m_eng, other) <= 0.0) continue;
      SetLabelMark(m_eng, other, c_inGroup);
      group.ranged.push_back(other);
    }
    return group;
  }

  bool IsUnseenTwin(int ilab, int other, PlacementKind kind) const {
    return IsLabelActive(m_eng, other) && !IsLabelMarked(m_eng, other) &&
           AreKindsCompared(kind, LabelFeatureKind(m_eng, other)) && !ArePairedOnOneFeature(m_eng, ilab, other) &&
           LabelsHaveSameText(m_eng, ilab, other);
  }

  void PromoteLabelMarks(const DuplicateGroup& group) {
    for (const int ilab : group.ranged) {
      if (GetLabelMark(m_eng, ilab) == c_inGroup) SetLabelMark(m_eng, ilab, c_settled);
    }
  }

  /// The other active labels `from` to `to` that have the label's text and class.
  int CountSameTextSameClass(int ilab, int from, int to) const {
    return static_cast<int>(std::ranges::count_if(LabelsWithKeyOf(ilab), [&](int other) {
      if (other == ilab || other < from || other > to || !IsLabelActive(m_eng, other)) return false;
      if (other == PairedLabel(m_eng, ilab) && ArePairedOnOneFeature(m_eng, ilab, other)) return false;
      return LabelObject(m_eng, other).labelClass() == LabelObject(m_eng, ilab).labelClass() &&
             LabelsHaveSameText(m_eng, ilab, other);
    }));
  }

  using FeatureSize = double (*)(const Eng&, int iftr);

  /// The first of those whose feature is the largest.
  int ChooseKeeper(const DuplicateGroup& group, FeatureSize size) const {
    return std::ranges::max(group.ranged, {}, [&](int ilab) { return size(m_eng, LabelFeatureIndex(m_eng, ilab)); });
  }

  /// For points and for lines. A label that is alone in having a range is tested against itself, and so gives way.
  void KeepOneDuplicate(const DuplicateGroup& group, double range, FeatureSize size) {
    const int keeper = ChooseKeeper(group, size);
    ThinAround(keeper, group, range, [&](int ilab) { return ilab != keeper || group.ranged.size() == 1; });
  }

  /// One of a pair of boundary labels is a duplicate only when its partner is one too.
  void KeepOneDuplicateArea(const DuplicateGroup& group, double range) {
    if (group.ranged.size() < 2) return;
    const int keeper = ChooseKeeper(group, FeatureLength);
    const int keeperPartner = PairedLabel(m_eng, keeper);
    ThinAround(keeper, group, range, [&](int ilab) {
      if (ilab == keeper) return false;
      const int partner = PairedLabel(m_eng, ilab);
      if (partner == 0) return true;
      return keeperPartner != 0 && ilab != keeperPartner &&
             LabelObject(m_eng, partner).CurrentText() == LabelObject(m_eng, keeperPartner).CurrentText();
    });
  }

  /// Deletes the tested labels that are within `range` of the keeper. The others are left for another sweep.
  template <class Predicate>
  void ThinAround(int keeper, const DuplicateGroup& group, double range, Predicate isTested) {
    BuildLabelGeometry(m_eng, keeper, OutlineCase::Placing, ChosenPosition(m_eng, keeper));
    const std::vector<Quad> keeperCells = CurrentLabelQuads(m_eng);

    bool deleted = false;
    for (const int ilab : group.ranged) {
      if (!isTested(ilab)) continue;
      const bool isNear = LabelCornersWithinDistance(m_eng, ilab, range, keeperCells) < range;
      if (isNear && (!iprm_rb_lab_xdel_ovl(m_eng, ilab) || CountSameTextSameClass(ilab, ilab, group.last) > 0)) {
        DeleteLabelChain(m_eng, ilab, EDelLabReason::TooCloseToDuplicate);
        deleted = true;
      } else {
        SetLabelMark(m_eng, ilab, c_unseen);
        m_repeat = true;
      }
    }
    if (deleted && m_eng.quality().lqlt_grp && IsLabelActive(m_eng, keeper)) ReplaceKeeper(keeper);
  }

  /// The deletions may have made room for a better position.
  void ReplaceKeeper(int keeper) {
    const PairFeaturesOut featuresOut(m_eng, keeper);
    LiftLabelPair(m_eng, keeper, EraseRecord::Keep);
    MoveToBestValidPosition(m_eng, keeper, StopMode::AtFirstRank, m_eng.quality().num_pasx_gop);
    SetDownLabelPair(m_eng, keeper);
  }

  Eng& m_eng;
  bool m_plain;
  std::vector<char16_t> m_firstCharKeys;  ///< By label number.
  std::vector<bool> m_keyed;              ///< Whether a label has a key.
  std::unordered_map<char16_t, std::vector<int>> m_labelsByKey;
  mutable std::vector<int> m_scanned;  ///< Those with one key, as a plain run finds them.
  bool m_repeat = false;
};

}  // namespace

bool AnyActiveLabelHasDuplicateRange(const Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelActive(eng, ilab) && DuplicateRange(eng, ilab) > 0.0) return true;
  }
  return false;
}

void RemoveDuplicateLabels(Eng& eng) {
  TakeAreaInteriorsOut(eng);
  DuplicateFilter filter(eng);
  for (const PlacementKind kind : c_reportedKinds) {
    if (!HasLabelsOfKind(eng, kind)) continue;
    if (kind == PlacementKind::Area) PutAreaInteriorsBack(eng);
    filter.FilterKind(kind);
    if (kind == PlacementKind::Area) TakeAreaInteriorsOut(eng);
  }
  PutAreaInteriorsBack(eng);
}

}  // namespace pondra
