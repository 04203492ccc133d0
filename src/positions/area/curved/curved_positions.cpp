#include "positions/area/curved/curved_positions.h"

#include <span>
#include <vector>

#include "engine/records/corner_state.h"
#include "engine/run/run_state.h"
#include "layout/corner_arrays.h"
#include "positions/area/area_candidate.h"
#include "positions/area/area_size_checks.h"
#include "positions/area/curved/centre_line.h"
#include "positions/area/curved/curve_search.h"
#include "positions/area/lengthwise_area.h"
#include "raster/area/local_grid_queries.h"
#include "support/scoped_restore.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

/// A text that is bent may be up to twice as large as the area's envelope.
constexpr double c_bentSizeShare = 0.5;

/// The whole centre line, shortened first at both ends, then at its start only, then at its end only.
std::vector<PercentPair> ListPiecesInsideArea() {
  std::vector<PercentPair> pieces;
  for (const auto& [startShare, endShare] : {std::pair{1.0, 1.0}, {1.0, 0.0}, {0.0, 1.0}}) {
    for (int cut = 0; cut <= c_maxPieceCut; cut += c_pieceStep)
      pieces.push_back({cut * startShare, 100.0 - cut * endShare});
  }
  return pieces;
}

/// Bends a label along the centre line of an area that has been turned by `turn` degrees.
class BentPositions {
 public:
  BentPositions(Eng& eng, int ilab, OverrunStage stage, double turn)
      : m_eng(eng), m_ilab(ilab), m_turn(turn), m_search(eng, ilab, stage) {}

  void Generate() {
    if (IsPlainRun(m_eng)) return GeneratePlainly();
    const std::optional<GridCell> start = FindLeastConnectedCell(m_eng);
    if (!start || !TraceAreaCentreLineByRows(m_eng, m_search.iftr(), *start)) return;

    while (!TryVariants() && m_search.stage() == OverrunStage::First && m_stretch < c_maxStretch) {
      // Beyond the first pass every piece is fitted, and a fit is cached with the stretch it was first made at: a pass
      // that fitted no piece anew laid out just what the pass before it did, and so will every pass after it.
      if (m_stretch > 1.0 && !m_fittedAnew) return;
      m_stretch = NextStretch(m_stretch);
    }
  }

 private:
  /// Every stretch pass finds its start and traces the centre line again, and the passes go on while none reaches the
  /// area's tests, to the largest stretch.
  void GeneratePlainly() {
    for (;;) {
      const std::optional<GridCell> start = FindLeastConnectedCell(m_eng);
      const bool traced = start && TraceAreaCentreLineByRows(m_eng, m_search.iftr(), *start);
      if (traced && TryVariants()) return;
      if (m_search.stage() != OverrunStage::First || m_stretch >= c_maxStretch) return;
      m_stretch = NextStretch(m_stretch);
    }
  }

  /// How far an attempt has come.
  enum class Progress { NotLaidOut, Rejected, Kept };

  /// Tells whether the text could be laid out in any of its forms.
  bool TryVariants() {
    m_fittedAnew = false;
    bool wasLaidOut = false;
    for (const int variant : SplitVariantsOf(m_eng, m_ilab)) {
      for (const int justification : JustificationsOfVariant(m_eng, m_ilab, variant)) {
        const Progress progress = TryPieces(variant, justification);
        wasLaidOut |= progress != Progress::NotLaidOut;
        // Another justification helps only a text that is short enough, but sticks out of the area.
        if (progress != Progress::Rejected) break;
      }
    }
    return wasLaidOut;
  }

  std::span<const PercentPair> Pieces() const {
    static const std::vector<PercentPair> c_piecesInsideArea = ListPiecesInsideArea();
    if (m_search.overruns()) return c_overrunPieces;
    return c_piecesInsideArea;
  }

  Progress TryPieces(int variant, int justification) {
    Progress best = Progress::NotLaidOut;
    for (const PercentPair piece : Pieces()) {
      best = std::max(best, TryPiece(variant, justification, piece));
      if (best == Progress::Kept) break;
    }
    return best;
  }

  Progress TryPiece(int variant, int justification, PercentPair piece) {
    if (m_stretch == 1.0 && !m_search.FitsPiece(variant, piece, m_stretch)) return Progress::NotLaidOut;
    m_fittedAnew |= !IsCentreLineFitCached(m_eng, piece);
    const std::optional<CentreLineFit> fit = FitCentreLineCurve(m_eng, piece, m_stretch);
    if (!fit) return Progress::NotLaidOut;

    AreaCandidate candidate(m_eng, m_ilab, CentreLineIds(CurveZone::Bent, variant, justification));
    if (!m_search.LayOut(candidate, *fit)) return Progress::NotLaidOut;
    if (!KeepsToArea(candidate)) return Progress::Rejected;

    candidate.SetAreaScore(AreaScoreOfPosition(m_eng, m_ilab, candidate.ipos(), justification));
    candidate.position().curve.Edit().ScoreParameter = static_cast<float>(fit->quality);
    StoreBoundsTurnedBack(candidate);
    candidate.Keep();
    return Progress::Kept;
  }

  bool KeepsToArea(const AreaCandidate& candidate) const {
    if (!m_search.overruns()) return m_search.LiesInArea(candidate);
    return IsLabelCentredInArea(m_eng, m_ilab) && IsLabelWithinOverrun(m_eng, m_ilab, m_search.overrunDistance());
  }

  void StoreBoundsTurnedBack(AreaCandidate& candidate) const {
    const ScopedRestore keepBox(m_eng.corners().g_searchBox);
    SetSearchBoxOfRotatedCorners(m_eng, m_turn);
    candidate.StoreBounds();
  }

  Eng& m_eng;
  int m_ilab;
  double m_turn;
  CurveSearch m_search;
  double m_stretch = 1.0;
  bool m_fittedAnew = false;  ///< In the pass in hand.
};

bool CheckBentTextFitsArea(Eng& eng, int ilab) {
  const double width = LabelDim(eng, ilab, DimX::TextWidth);
  return CheckSizeFitsArea(eng, ilab, width * c_bentSizeShare, GetLabelDimY1(eng, ilab) * c_bentSizeShare);
}

}  // namespace

void GenerateCntCrvPositions(Eng& eng, int ilab, OverrunStage stage) {
  if (stage == OverrunStage::None && !CheckBentTextFitsArea(eng, ilab)) return;
  const LengthwiseArea area(eng, ilab);
  if (!IsEngineErrorSet(eng)) BentPositions(eng, ilab, stage, area.angle()).Generate();
}

}  // namespace pondra
