#include "positions/street/words/word_respacing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/corner_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/street_pass_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "layout/words/street_pieces.h"
#include "layout/words/word_spans.h"
#include "model/positions/trial_position.h"
#include "positions/common/part_distances.h"
#include "positions/street/words/recorded_build.h"
#include "positions/street/words/word_distances.h"
#include "support/numeric.h"
#include "support/percent.h"
#include "text/line_directions.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

constexpr int c_fewestRespacedWords = 3;
constexpr int c_mostRespacedWords = 8;

/// Of these word counts, split text is left as it was laid.
constexpr int c_mostWordsWithoutSplitRespacing = 4;

/// The text of this many words takes its spans as base distances, with no correction removed.
constexpr int c_wordsWithoutRemovedCorrection = 8;

/// The street variants come in rounds of five: the first of each leaves the pieces where they are.
constexpr int32_t c_variantsPerRound = 5;
constexpr double c_quarter = 0.25;

/// The map's border is a barrier from this setting on; its milder form lets text reach beyond it.
constexpr int32_t c_borderAsBarrier = 1000;
constexpr int32_t c_milderBorder = 1001;

/// Text is pulled into the map by half its width unit at a time.
constexpr double c_pullShare = 0.5;

/// The re-spacing of one position, from the spans of its last build.
class Respacing {
 public:
  Respacing(Eng& eng, int numWords, int ilab, int ipos)
      : m_eng(eng), m_numWords(numWords), m_ilab(ilab), m_ipos(ipos) {}

  double Start(int word) const { return GetPartStartDistance(m_eng, word); }
  double End(int word) const { return GetPartEndDistance(m_eng, word); }
  double Width(int word) const { return WordWidth(m_eng, word); }
  double PathLength() const { return m_eng.workingPaths().workingLabel.g_workPathLength; }

  /// Writes `word` at `distance` from the end that it is measured from, which the build's span already corrected.
  void Place(int word, double distance) {
    double base = distance;
    if (m_numWords != c_wordsWithoutRemovedCorrection) {
      base -= PartOffsetCorrection(m_eng, m_ilab, m_ipos, word, distance, CorrectionForm::Forward);
    }
    WritePartAtBaseDist(m_eng, m_ilab, m_ipos, word, base);
  }

  /// Spaces the words after `before` and before `after` evenly between them: the first half of them from the start,
  /// the rest from the end.
  void SpaceBetween(int before, int after) {
    double widths = 0.0;
    for (int word = before + 1; word < after; ++word) widths += Width(word);
    const int numGaps = after - before;
    const double gap = (Start(after) - End(before) - widths) / numGaps;
    const int numInner = after - before - 1;
    const int fromStart = (numInner + 1) / 2;

    double distance = End(before) + gap;
    for (int word = before + 1; word <= before + fromStart; ++word) {
      Place(word, distance);
      distance += Width(word) + gap;
    }
    distance = PathLength() - Start(after) + gap;
    for (int word = after - 1; word > before + fromStart; --word) {
      Place(word, distance);
      distance += Width(word) + gap;
    }
  }

  /// Centres `word` between the ones before and after it, from the start.
  void Centre(int word) { Place(word, End(word - 1) + (Start(word + 1) - End(word - 1) - Width(word)) * 0.5); }

  void Build() { BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, m_ipos); }

  /// A second stage works from a build that must not fail.
  bool BuildForSecondStage() { return BuildRecordingFailure(m_eng, m_ilab, m_ipos); }

 private:
  Eng& m_eng;
  int m_numWords;
  int m_ilab;
  int m_ipos;
};

void RespaceOnePiece(Respacing& respacing, int numWords) {
  constexpr int c_fiveWords = 5;
  // The first stage spaces the second and the last but one word between the outer words.
  {
    double widths = 0.0;
    for (int word = 2; word < numWords; ++word) widths += respacing.Width(word);
    const double gap = (respacing.Start(numWords) - respacing.End(1) - widths) / (numWords - 1);
    respacing.Place(2, respacing.End(1) + gap);
    if (numWords > c_fewestRespacedWords) {
      respacing.Place(numWords - 1, respacing.PathLength() - respacing.Start(numWords) + gap);
    }
  }
  if (numWords < c_fiveWords || !respacing.BuildForSecondStage()) return;

  if (numWords == c_fiveWords) {
    respacing.Centre(3);
  } else if (numWords < c_wordsWithoutRemovedCorrection) {
    // Seven words are spaced as six are, between the second and the fifth word.
    respacing.SpaceBetween(2, c_fiveWords);
  } else {
    respacing.SpaceBetween(2, numWords - 1);
  }
}

void RespaceTwoPieces(Respacing& respacing, int numWords) {
  constexpr int c_fiveWords = 5;
  respacing.Centre(2);
  if (numWords > c_fiveWords) respacing.Centre(5);
}

/// f: the move of a variant, in quarters of a width difference: -2, -1, +1, +2 for 1 to 4.
double VariantStepFactor(int32_t step) { return step <= 2 ? step - 3.0 : step - 2.0; }

void ShiftPiece(Eng& eng, int ilab, int ipos, NumberRange words, double offset) {
  ShiftPartDists(eng, ilab, ipos, words.first, words.last, offset, ShiftStart::Current);
}

bool CellOutsideMap(const CornerArrays& corners, int firstCorner, const Envelope& map) {
  double xmin = corners.g_xprm[firstCorner - 1];
  double xmax = xmin;
  double ymin = corners.g_yprm[firstCorner - 1];
  double ymax = ymin;
  for (int corner = firstCorner; corner < firstCorner + 4; ++corner) {
    xmin = std::min(xmin, corners.g_xprm[corner - 1]);
    xmax = std::max(xmax, corners.g_xprm[corner - 1]);
    ymin = std::min(ymin, corners.g_yprm[corner - 1]);
    ymax = std::max(ymax, corners.g_yprm[corner - 1]);
  }
  return xmin < map.xmin || ymin < map.ymin || xmax > map.xmax || ymax > map.ymax;
}

}  // namespace

void ScorePartLayout(Eng& eng, int numWords, int ilab, int ipos, WorkRecordLoad load) {
  if (numWords < c_fewestRespacedWords || numWords > c_mostRespacedWords) return;
  const int8_t splId = PositionAt(eng, ilab, ipos).splId;
  if (numWords <= c_mostWordsWithoutSplitRespacing && splId != c_unsplit) return;

  if (load == WorkRecordLoad::Reload) LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing, ipos);
  Respacing respacing(eng, numWords, ilab, ipos);
  respacing.Build();
  if (splId == c_unsplit) {
    RespaceOnePiece(respacing, numWords);
  } else if (splId == c_splitInHalves) {
    RespaceTwoPieces(respacing, numWords);
  }
}

void ScorePartLayout(Eng& eng, int ilab, int ipos) {
  ScorePartLayout(eng, PositionLayout(eng, ilab, ipos).numWords, ilab, ipos, WorkRecordLoad::Reload);
}

void ShiftPiecesForVariant(Eng& eng, int ilab, int ipos) {
  SetStackedLineDirections(eng, ilab, ipos);
  const int32_t variant = eng.streetPass().g_variantIndex - 1;
  const int32_t round = variant / c_variantsPerRound;
  const int32_t step = WrapIndex(variant, c_variantsPerRound);
  const bool threePieces = IsThreePieceSplit(eng, ilab, ipos);
  if (step == 0 && (!threePieces || round == 0)) return;

  // The outer pieces are measured afresh: what an adjuster left may be the middle piece of three.
  const int numWords = PositionLayout(eng, ilab, ipos).numWords;
  const int splId = PositionAt(eng, ilab, ipos).splId;
  LaidWords& laid = eng.laidWords();
  laid.g_pieceWidth1 = GetPartWidthA(eng, numWords, splId);
  laid.g_pieceWidth2 = GetPartWidthB(eng, numWords, splId);
  const double first = laid.g_pieceWidth1;
  const double last = laid.g_pieceWidth2;
  const NumberRange firstPiece = FirstPieceWordRange(eng, ilab, ipos);
  const NumberRange lastPiece = LastPieceWordRange(eng, ilab, ipos);

  if (!threePieces) {
    const double offset = VariantStepFactor(step) * std::abs(first - last) * c_quarter;
    ShiftPiece(eng, ilab, ipos, first <= last ? firstPiece : lastPiece, offset);
    return;
  }

  const NumberRange middlePiece = MiddlePieceWordRange(eng, ilab, ipos);
  const double middle = numWords == 3 ? WordWidth(eng, 2) : 0.0;
  const bool middleWidest = middle > std::max(first, last);
  const bool firstWidest = first >= std::max(middle, last);
  if (round >= 1) {
    const double factor = VariantStepFactor(round) * c_quarter;
    if (middleWidest) {
      ShiftPiece(eng, ilab, ipos, firstPiece, (middle - first) * factor);
    } else if (firstWidest) {
      ShiftPiece(eng, ilab, ipos, middlePiece, (first - middle) * factor);
    } else {
      ShiftPiece(eng, ilab, ipos, firstPiece, (last - first) * factor);
    }
  }
  if (step >= 1) {
    const double factor = VariantStepFactor(step) * c_quarter;
    if (middleWidest) {
      ShiftPiece(eng, ilab, ipos, lastPiece, (middle - last) * factor);
    } else if (firstWidest) {
      ShiftPiece(eng, ilab, ipos, lastPiece, (first - last) * factor);
    } else {
      ShiftPiece(eng, ilab, ipos, middlePiece, (last - middle) * factor);
    }
  }
}

void PullTextEndsIntoMap(Eng& eng, int ilab, int ipos) {
  const int32_t border = eng.options().m_overlapBorder;
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (border <= c_borderAsBarrier || border == c_milderBorder) return;
  if (position.splId != c_unsplit || position.splVariant != 0) return;

  const double step = FromPercent(position.rdcFactor.width) * Lab_FontWordSpacing(eng, ilab) * c_pullShare;
  const double pathLength = PolylineLength(WorkingPath(eng, 0));
  if (!(step > 0.0)) return;
  const int numWords = position.layout->numWords;
  const Envelope& map = eng.options().m_mapBounds;

  // A text that sticks out at one end and, a step later, at the other would swing for ever: a sum of the end words'
  // distances seen before ends it, as does a pass beyond what the path's length allows.
  const double mostPasses = 2.0 * pathLength / step;
  std::vector<double> sumsSeen;
  for (int pass = 0; pass <= mostPasses; ++pass) {
    const CornerArrays& corners = eng.corners();
    if (!BuildRecordingFailure(eng, ilab, ipos) || corners.Count() < 4) return;

    const double atStart = CellOutsideMap(corners, 1, map) ? step : 0.0;
    const double atEnd = CellOutsideMap(corners, corners.Count() - 3, map) ? step : 0.0;
    if (atStart + atEnd == 0.0) return;

    const double first = GetPartBaseDist(position, 1);
    const double last = GetPartBaseDist(position, numWords);
    const double sum = first + last;
    if (std::ranges::find(sumsSeen, sum) != sumsSeen.end()) return;
    sumsSeen.push_back(sum);

    if (atStart != 0.0 && first + atStart < pathLength)
      ShiftPartDists(eng, ilab, ipos, 1, 1, atStart, ShiftStart::Current);
    if (atEnd != 0.0 && last + atEnd < pathLength) {
      ShiftPartDists(eng, ilab, ipos, numWords, numWords, -atEnd, ShiftStart::Current);
    }
    ScorePartLayout(eng, ilab, ipos);
  }
}

}  // namespace pondra
