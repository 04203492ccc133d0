#include "positions/area/curved/preferred_horizontal.h"

#include <bitset>
#include <span>
#include <vector>

#include "engine/paths/working_paths.h"
#include "engine/run/quality_settings.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "positions/area/area_candidate.h"
#include "positions/area/area_size_checks.h"
#include "positions/area/curved/centre_line.h"
#include "positions/area/curved/curve_search.h"
#include "positions/area/curved/slide_search.h"
#include "positions/area/score_raises.h"
#include "raster/area/marked_cells.h"
#include "text/measure/alignment.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

/// How much of a cut each end of the run takes.
struct CutShares {
  double start;
  double end;
};

constexpr int c_coarseScheme = 3;
constexpr std::array<CutShares, 3> c_coarseCuts{{{1, 0}, {0, 1}, {1, 1}}};
constexpr std::array<CutShares, 9> c_fineCuts{
    {{1, 0}, {1, 0.25}, {1, 0.5}, {1, 0.75}, {0, 1}, {0.25, 1}, {0.5, 1}, {0.75, 1}, {1, 1}}};

/// Beyond this stretch a row is given up when the text is more than so many times as wide as its run.
constexpr double c_largeStretch = 10.0;
constexpr double c_hopelessWidthRatio = 105.0;

/// The pieces of a run in the order in which they are tried. Inside the area that is from the longest down.
std::vector<PercentPair> ListPieces(const CurveSearch& search) {
  if (search.overruns()) return {c_overrunPieces.begin(), c_overrunPieces.end()};

  const bool isCoarse = search.eng().quality().iqlt_ccp_2 == c_coarseScheme;
  const std::span<const CutShares> scheme = isCoarse ? std::span<const CutShares>(c_coarseCuts) : c_fineCuts;
  std::vector<PercentPair> pieces{{0.0, 100.0}};
  for (int cut = c_pieceStep; cut <= c_maxPieceCut; cut += c_pieceStep) {
    for (const CutShares shares : scheme) pieces.push_back({cut * shares.start, 100.0 - cut * shares.end});
  }
  return pieces;
}

/// Tries a label along every row of its area's local grid.
class LevelPositions {
 public:
  LevelPositions(Eng& eng, int ilab, OverrunStage stage, bool shift, ScanRange variants)
      : m_eng(eng),
        m_ilab(ilab),
        m_search(eng, ilab, stage, shift),
        m_shift(shift),
        m_followsGraticule(iprm_rb_lab_gtl(eng, ilab)),
        m_pieces(ListPieces(m_search)),
        m_variants(variants) {}

  void Generate() {
    while (TryOpenRows() && m_search.stage() == OverrunStage::First && m_stretch < c_maxStretch) {
      const int leastTries = m_eng.quality().iqlt_ccp_1;
      if (m_numTries >= leastTries) {
        // The split text fits at a smaller stretch, and must not use up the chances of the text on one line.
        if (m_variants.last != 0 || m_numUnsplitTries >= leastTries / 2) return;
        m_variants.first = 0;
      }
      m_stretch = NextStretch(m_stretch);
    }
  }

 private:
  /// False when every row was done already.
  bool TryOpenRows() {
    bool anyOpen = false;
    for (auto cell = FindTopmostMarkedCell(m_eng); cell; cell = NextMarkedCellBelowRow(m_eng, *cell)) {
      if (m_rowsDone[cell->row]) continue;
      anyOpen = true;
      if (TraceRow(*cell)) TryForms(cell->row);
    }
    return anyOpen;
  }

  /// Makes the row's line the centre line, and tells whether it is worth trying at the present stretch.
  bool TraceRow(GridCell cell) {
    if (!(m_followsGraticule ? TraceAreaCentreLine(m_eng, m_ilab, cell) : AreaRasterColumnSpan(m_eng, cell))) {
      m_rowsDone.set(cell.row);
      return false;
    }
    if (m_followsGraticule) return true;

    const double narrowestText = m_search.TextWidth(m_variants.first);
    if (m_stretch > c_largeStretch && narrowestText > LineLength() * c_hopelessWidthRatio) {
      m_rowsDone.set(cell.row);
      return false;
    }
    return narrowestText <= LineLength() * m_stretch * c_pieceAllowance;
  }

  void TryForms(int row) {
    for (const int variant : m_variants) {
      for (const int justification : JustificationsOfVariant(m_eng, m_ilab, variant)) {
        const std::optional<CentredLabel> found = TryPieces(row, variant, justification);
        if (found && m_shift && m_search.stage() == OverrunStage::First && !m_followsGraticule) {
          AppendSlidPositions(m_search, *found);
        }
      }
    }
  }

  /// The label on the first piece that takes it. It stays in the list unless it is only there to be shifted.
  std::optional<CentredLabel> TryPieces(int row, int variant, int justification) {
    for (const PercentPair piece : m_pieces) {
      if (!m_search.FitsPiece(variant, piece, m_stretch)) continue;
      const std::optional<CentreLineFit> fit = m_followsGraticule ? FitParabolaThroughPercents(m_eng, piece, m_stretch)
                                                                  : SetStraightCentreLineLabel(m_eng, piece, m_stretch);
      if (!fit) continue;

      AreaCandidate candidate(m_eng, m_ilab, CentreLineIds(CurveZone::Level, variant, justification));
      if (!m_search.LayOut(candidate, *fit)) continue;
      NoteTry(row, variant);
      if (!KeepsToArea(candidate)) continue;

      Score(candidate, justification);
      candidate.StoreBounds();
      const int32_t cost = FeatureCostOnMap(m_eng, m_ilab, candidate.ipos(), ScoreMode::Full, FeatureWeights::Unit);
      if (!m_shift) candidate.Keep();
      return CentredLabel{*fit, variant, justification, cost};
    }
    return std::nullopt;
  }

  void NoteTry(int row, int variant) {
    m_rowsDone.set(row);
    ++m_numTries;
    if (variant == 0) ++m_numUnsplitTries;
  }

  bool KeepsToArea(const AreaCandidate& candidate) const {
    if (!m_search.overruns()) return m_search.LiesInArea(candidate);
    if (!IsLabelCentredInArea(m_eng, m_ilab)) return false;

    // The second stage holds even a label that is shorter than its overrun to a limit.
    const double distance = m_search.stage() == OverrunStage::First ? m_search.overrunDistance() : 0.0;
    return m_shift || IsLabelWithinOverrun(m_eng, m_ilab, distance);
  }

  void Score(AreaCandidate& candidate, int justification) const {
    int32_t score = AreaScoreOfPosition(m_eng, m_ilab, candidate.ipos(), justification);
    if (!m_search.overruns()) {
      score = RaiseScoreOfSpreadText(m_eng, m_ilab, score);
      if (!m_search.hasMargin()) candidate.position().curve.Edit().ScoreParameter = static_cast<float>(LineLength());
    }
    candidate.SetAreaScore(score);
  }

  double LineLength() const { return PolylineLength(WorkingPath(m_eng, c_centreLineSlot)); }

  Eng& m_eng;
  int m_ilab;
  CurveSearch m_search;
  bool m_shift;
  bool m_followsGraticule;
  std::vector<PercentPair> m_pieces;
  ScanRange m_variants;

  double m_stretch = 1.0;
  std::bitset<AreaGrid::c_maxCells + 1> m_rowsDone;  ///< The text has been laid out on them, or never can be.
  int m_numTries = 0;                                ///< The layouts that were tested against the area.
  int m_numUnsplitTries = 0;
};

/// Nothing when the label is too large in all its forms.
std::optional<ScanRange> VariantsWorthTrying(Eng& eng, int ilab, OverrunStage stage) {
  const ScanRange variants = SplitVariantsOf(eng, ilab);
  if (stage != OverrunStage::None || iprm_rb_lab_gtl(eng, ilab)) return variants;
  if (!CheckSizeFitsArea(eng, ilab, GetLabelDimX2(eng, ilab), GetLabelDimY1(eng, ilab))) return std::nullopt;
  return SplitVariantsThatFitArea(eng, ilab, variants);
}

}  // namespace

void GenerateCntCrvPreferPositions(Eng& eng, int ilab, int iftr, OverrunStage stage, bool shift) {
  const ScopedGeometry geometry(FeatureObject(eng, iftr));
  if (const std::optional<ScanRange> variants = VariantsWorthTrying(eng, ilab, stage)) {
    LevelPositions(eng, ilab, stage, shift, *variants).Generate();
  }
}

}  // namespace pondra
