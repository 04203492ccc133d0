#include "positions/street/prepare/street_preparation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/labels/label_marks.h"
#include "engine/labels/label_status.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "layout/label_work_record.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "model/features/placement_table.h"
#include "positions/street/passes/linked_pairs.h"
#include "positions/street/passes/short_pieces.h"
#include "positions/street/passes/word_ranges.h"
#include "positions/street/prepare/street_shapes.h"
#include "text/abbreviation/abbreviation_room.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/current_label.h"
#include "text/measure/label_dimensions.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

using enum StreetShapeCode;

/// "Bad label": a piece of a street could not be made.
constexpr int32_t c_pieceFailedError = 1;

/// The piece generations of street preparation.
constexpr uint8_t c_uncutStreet = 0;
constexpr uint8_t c_latestPiece = 1;
constexpr uint8_t c_earlierPiece = 2;

/// A fraction of a segment below this cuts at its vertex.
constexpr double c_leastFraction = 0.001;

/// A loop at the start or end of a self-touching street shorter than this share of the street carries no label.
constexpr double c_labelledLoopShare = 0.2;

/// A piece of a long run keeps the whole name unless its short piece is shorter than this many times the words.
constexpr double c_shortPieceWordShare = 1.5;

/// Whether preparation takes a copy of the label's abbreviation room for each piece itself, or leaves that to the end.
enum class AbbreviationRoom : bool { Later, Now };

bool IsStreet(const Eng& eng, int iftr) {
  return FeatureKind(eng, iftr) == PlacementKind::Street &&
         FeatureDelCode(eng, iftr) != EDelLabReason::AbsorbedByConnection;
}

bool IsEligibleStreet(const Eng& eng, int iftr) {
  return IsFeatureActive(eng, iftr) && FeatureKind(eng, iftr) == PlacementKind::Street &&
         FeatureLabelCount(eng, iftr) == 1;
}

void RetireStreet(Eng& eng, int iftr) {
  SetFeatureDelCode(eng, iftr, EDelLabReason::NotProcessed);
  DeleteFeatureLabels(eng, iftr, EDelLabReason::FeatureDeleted);
}

double Fraction(double position) {
  const double fraction = position - std::floor(position);
  return fraction < c_leastFraction ? 0.0 : std::min(fraction, 1.0);
}

/// Step 2 of making a piece: what a new piece of `parent` carries.
void MarkNewPiece(Eng& eng, int piece, int parent) {
  PackFeatureParameters(eng, piece);
  SetFeatureMark(eng, piece, 0);
  eng.featureStore().m_ftrFlags[piece].pieceGeneration = c_latestPiece;
  SetFeaturePackedValue(eng, piece, parent);
}

int AddPiece(Eng& eng, int iftr, LabelCopies labels, const LinePart& part) {
  const int piece = AddLineFeatureToTable(eng, iftr, labels, part);
  if (piece == 0) {
    SetEngineErrorCode(eng, c_pieceFailedError);
    return 0;
  }
  MarkNewPiece(eng, piece, iftr);
  return piece;
}

/// The part of street `iftr` from position `from` to position `to`, with a copy of its label. A position is a vertex
/// from 1 and the fraction of the segment behind it. 0 when the piece could not be made.
int MakeStreetPiece(Eng& eng, double from, double to, int iftr, AbbreviationRoom room) {
  const double startFraction = Fraction(from);
  const double endFraction = Fraction(to);
  const int endVertex = static_cast<int>(std::floor(to)) + (endFraction > 0.0 ? 1 : 0);
  const LinePart part{.firstVertex = static_cast<int>(std::floor(from)),
                      .lastVertex = endVertex,
                      .startPercent = startFraction * 100.0,
                      .endPercent = endFraction > 0.0 ? (1.0 - endFraction) * 100.0 : 0.0};
  const int piece = AddPiece(eng, iftr, LabelCopies::With, part);
  if (piece == 0) return 0;
  for (int place = 1; place <= FeatureLabelCount(eng, piece); ++place) {
    const int ilab = NthLabelOfFeature(eng, piece, place);
    CacheLabelFlags(eng, ilab);
    SetLabelMark(eng, ilab, 0);
    if (room == AbbreviationRoom::Now) ReserveRoomForCopiedLabel(eng, ilab);
    MeasureLabel(eng, ilab);
    ResetLabelPlacementState(eng, ilab);
  }
  return piece;
}

int MakeUnlabelledStreetPiece(Eng& eng, int from, int to, int iftr) {
  return AddPiece(eng, iftr, LabelCopies::Without, {.firstVertex = from, .lastVertex = to});
}

void SetStreetPieceGeneration(Eng& eng, uint8_t generation) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsStreet(eng, iftr)) eng.featureStore().m_ftrFlags[iftr].pieceGeneration = generation;
  }
}

void SetStreetParentField(Eng& eng, int32_t parent) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsStreet(eng, iftr)) SetFeaturePackedValue(eng, iftr, parent);
  }
}

// Self-touching streets.

void SplitStreetAtSelfTouch(Eng& eng, int iftr, int vertex) {
  const double length = FeatureLength(eng, iftr);
  const int numVertices = FeaturePointCount(eng, iftr);
  const std::array<std::array<int, 2>, 2> pieces{{{1, vertex}, {vertex, numVertices}}};
  for (size_t piece = 0; piece < pieces.size(); ++piece) {
    const auto [from, to] = pieces[piece];
    double pieceLength = 0.0;
    for (int segment = from; segment < to; ++segment) pieceLength += FeatureSegmentLength(eng, iftr, segment);
    const bool labelled = pieceLength >= c_labelledLoopShare * length;
    if (labelled) {
      MakeStreetPiece(eng, from, to, iftr, AbbreviationRoom::Now);
    } else {
      MakeUnlabelledStreetPiece(eng, from, to, iftr);
    }
    // A street whose unlabelled tail failed is retired all the same.
    if ((piece == 0 || labelled) && IsEngineErrorSet(eng)) return;
  }
  RetireStreet(eng, iftr);
}

}  // namespace

void SplitSelfTouchingStreets(Eng& eng) {
  const int numFeatures = FeatureCount(eng);
  for (int iftr = 1; iftr <= numFeatures; ++iftr) {
    if (!IsEligibleStreet(eng, iftr)) continue;
    if (const std::optional<int> vertex = FindSelfTouchVertex(eng, iftr)) SplitStreetAtSelfTouch(eng, iftr, *vertex);
  }
}

namespace {

// Shape conversions.

/// Which words each piece of a cut street shows.
class WordDistribution {
 public:
  WordDistribution(Eng& eng, int numPieces, double wordWidth)
      : m_eng(eng),
        m_numPieces(numPieces),
        m_firstLabel(LabelCount(eng) - numPieces + 1),
        m_firstPiece(FeatureCount(eng) - numPieces + 1),
        wordWidth(wordWidth) {}

  double Length(int piece) const { return FeatureLength(m_eng, m_firstPiece + piece - 1); }

  void Words(int piece, int first, int last) const {
    if (piece <= m_numPieces) SelectNthWordRange(m_eng, m_firstLabel + piece - 1, first, last);
  }
  void Word(int piece, int word) const { Words(piece, word, word); }
  void Nothing(int piece) const { Words(piece, 0, 0); }

  void Link(int first, int second) const {
    if (second <= m_numPieces) LinkLabelPair(m_eng, m_firstLabel + first - 1, m_firstLabel + second - 1);
  }

 private:
  Eng& m_eng;
  int m_numPieces;
  int m_firstLabel;
  int m_firstPiece;

 public:
  const double wordWidth;  ///< Of all words, without spaces.
};

constexpr int c_twoWords = 2;
constexpr int c_threeWords = 3;
constexpr int c_fourWords = 4;

/// By side code: the words of a four-word name on the left, top-left, top-right and right sides of a loop.
int WordOfLoopSide(int32_t sideCode, int numWords) {
  switch (sideCode) {
    case 7:
      return 1;
    case 8:
      return 2;
    case 6:
      return 3;
    case 5:
      return numWords == c_fourWords ? 4 : 0;
    default:
      return 0;
  }
}

void DistributeLoopWords(const WordDistribution& pieces, const StreetShape& shape, int numWords, double symbolWidth) {
  const double shortest = std::min({pieces.Length(1), pieces.Length(2), pieces.Length(3), pieces.Length(4)});
  if (pieces.wordWidth <= shortest - symbolWidth) return;
  if (numWords == c_threeWords || numWords == c_fourWords) {
    for (int piece = 1; piece <= 4; ++piece) pieces.Word(piece, WordOfLoopSide(shape.sideCodes[piece], numWords));
  } else if (numWords == c_twoWords) {
    // The words go on the longer pair of opposite sides, the first word on the upper one.
    const int side = pieces.Length(1) + pieces.Length(3) >= pieces.Length(2) + pieces.Length(4) ? 1 : 2;
    const int upper = shape.sideCodes[side] >= 7 ? 1 : 2;
    pieces.Word(side, upper);
    pieces.Nothing(side + 1);
    pieces.Word(side + 2, 3 - upper);
    pieces.Nothing(side == 1 ? 4 : 1);
    pieces.Link(side, side + 2);
  }
}

/// A U of two words takes one on each leg and none on its base; the word that reads first goes on the leg that comes
/// first.
void DistributeUWords(const WordDistribution& pieces, const StreetShape& shape, int numWords) {
  if (numWords != c_twoWords) return;
  const bool firstWordFirst = shape.code == UOpenAtBottom || shape.code == UOpenAtTop;
  pieces.Word(1, firstWordFirst ? 1 : 2);
  pieces.Nothing(2);
  pieces.Word(3, firstWordFirst ? 2 : 1);
  pieces.Link(1, 3);
}

/// A loop of two runs whose shorter run cannot hold the whole name shares two to four words between its runs.
void DistributeTwoRunWords(const WordDistribution& pieces, int numWords, double symbolWidth) {
  if (pieces.wordWidth <= std::min(pieces.Length(1), pieces.Length(2)) - symbolWidth) return;
  if (numWords == c_twoWords) {
    pieces.Word(1, 1);
    pieces.Word(2, 2);
  } else if (numWords == c_threeWords) {
    pieces.Words(1, 1, 2);
    pieces.Word(2, 3);
  } else if (numWords == c_fourWords) {
    pieces.Words(1, 1, 2);
    pieces.Words(2, 3, 4);
  } else {
    return;
  }
  pieces.Link(1, 2);
}

/// A long run keeps the name off its short piece when that is too short for the words.
void DistributeLongRunWords(const WordDistribution& pieces) {
  const double first = pieces.Length(1);
  const double second = pieces.Length(2);
  const double needed = c_shortPieceWordShare * pieces.wordWidth;
  if (first >= second && needed > second) pieces.Nothing(2);
  if (first < second && needed > first) pieces.Nothing(1);
}

void DistributeWords(const WordDistribution& pieces, const StreetShape& shape, int numWords, double symbolWidth) {
  switch (shape.code) {
    case UOpenAtBottom:
    case UOpenAtTop:
    case UOpenAtLeft:
    case UOpenAtRight:
      return DistributeUWords(pieces, shape, numWords);
    case ClosedQuadrilateral:
    case NearlyClosedQuadrilateral:
      return DistributeLoopWords(pieces, shape, numWords, symbolWidth);
    case TwoRunLoop:
      return DistributeTwoRunWords(pieces, numWords, symbolWidth);
    case LongRun:
      return DistributeLongRunWords(pieces);
    case HookAtEnd:
    case FourPointHookAtEnd:
      return pieces.Nothing(2);
    case HookAtStart:
    case FourPointHookAtStart:
      return pieces.Nothing(1);
    case HooksAtBothEnds:
      pieces.Nothing(1);
      pieces.Nothing(3);
      return;
    case None:
      return;
  }
}

/// Cuts the street at the vertices of its shape and shows each piece's share of the words. Returns the number of
/// pieces, 0 when none was cut.
int ApplyStreetShapeConversion(Eng& eng, int iftr, int ilab, const StreetShape& shape, int numWords) {
  const double symbolWidth = rprm_rb_ftr_sym_wid(eng, iftr);
  const int labelsBefore = LabelCount(eng);
  SelectCurrentLabel(eng, ilab);
  const double wordWidth = TotalWordWidth(eng, WordSpaces::Without);

  const int numVertices = FeaturePointCount(eng, iftr);
  int numPieces = 0;
  int start = 1;
  auto cut = shape.cuts.begin();
  for (int vertex = 2; vertex <= numVertices - 1; ++vertex) {
    if (cut == shape.cuts.end() || vertex != *cut) continue;
    ++cut;
    ++numPieces;
    MakeStreetPiece(eng, start, vertex, iftr, AbbreviationRoom::Later);
    if (IsEngineErrorSet(eng)) return numPieces;
    start = vertex;
  }
  if (numPieces == 0) return 0;
  ++numPieces;
  MakeStreetPiece(eng, start, numVertices, iftr, AbbreviationRoom::Later);
  if (IsEngineErrorSet(eng)) return numPieces;

  DistributeWords(WordDistribution(eng, numPieces, wordWidth), shape, numWords, symbolWidth);
  for (int added = labelsBefore + 1; added <= LabelCount(eng); ++added) ReserveRoomForCopiedLabel(eng, added);
  return numPieces;
}

enum class ConversionPass { Shapes, Hooks };

/// The shape tests of a pass, in order, on street `iftr`; the first that cuts it ends them. Returns the pieces made.
int ConvertStreet(Eng& eng, ConversionPass pass, int iftr, int ilab, int numWords) {
  const auto apply = [&](const std::optional<StreetShape>& shape) {
    return shape && shape->code != None ? ApplyStreetShapeConversion(eng, iftr, ilab, *shape, numWords) : 0;
  };
  if (pass == ConversionPass::Hooks) return apply(TestEndHooks(eng, iftr));

  int numPieces = apply(TestSmallStreetShape(eng, iftr));
  if (numPieces == 0 && !IsEngineErrorSet(eng)) numPieces = apply(TestTwoRunLoop(eng, iftr));
  if (numPieces == 0 && !IsEngineErrorSet(eng)) numPieces = apply(TestLongRun(eng, iftr));
  if (numPieces == 0 && !IsEngineErrorSet(eng) && !iprm_rb_ftr_dir(eng, iftr)) {
    // The long run may be the last one: try the street the other way round.
    const ScopedGeometry saved(FeatureObject(eng, iftr));
    ReverseFeature(eng, iftr);
    numPieces = apply(TestLongRun(eng, iftr));
  }
  return numPieces;
}

/// Returns false when the engine's error code has stopped it.
bool RunConversionPass(Eng& eng, ConversionPass pass) {
  SetAllLabelMarks(eng, 0);
  const int numFeatures = FeatureCount(eng);
  const int labelsBefore = LabelCount(eng);
  for (int iftr = 1; iftr <= numFeatures; ++iftr) {
    if (!IsEligibleStreet(eng, iftr)) continue;
    const int ilab = NthLabelOfFeature(eng, iftr, 1);
    SelectCurrentLabel(eng, ilab);
    FeatureLength(eng, iftr);
    LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing);
    const int numPieces = ConvertStreet(eng, pass, iftr, ilab, LabelWordCount(eng, ilab));
    if (IsEngineErrorSet(eng)) return false;
    if (numPieces >= 2) RetireStreet(eng, iftr);
  }
  // The pieces that show nothing take no part.
  if (LabelCount(eng) > labelsBefore) MarkFlaggedLabelsNotProcessed(eng);
  return true;
}

}  // namespace

void ConvertStreetShapes(Eng& eng) {
  if (RunConversionPass(eng, ConversionPass::Shapes)) RunConversionPass(eng, ConversionPass::Hooks);
}

namespace {

// Repetition.

/// Cuts the street into as many pieces of equal length as its label fits along it. Returns how many times it fits.
int SplitStreetForRepetition(Eng& eng, int iftr, int ilab, double length) {
  SelectCurrentLabel(eng, ilab);
  eng.featureStore().m_lastFtrLength = length;
  const int32_t repetitions = CountLabelRepetitions(eng, ilab);
  if (repetitions <= 1 || length == 0.0) return repetitions;

  double start = 1.0;
  for (const double cut :
       RepetitionCutPositions(eng.featureStore().g_featureCumLengths, FeaturePointCount(eng, iftr), repetitions)) {
    MakeStreetPiece(eng, start, cut, iftr, AbbreviationRoom::Now);
    if (IsEngineErrorSet(eng)) return repetitions;
    start = cut;
  }
  MakeStreetPiece(eng, start, FeaturePointCount(eng, iftr), iftr, AbbreviationRoom::Now);
  return repetitions;
}

}  // namespace

std::vector<double> RepetitionCutPositions(const PerItemVector<double>& along, int numVertices, int repetitions) {
  std::vector<double> cuts;
  if (repetitions <= 1 || numVertices < 2 || along[numVertices] <= 0.0) return cuts;
  const double step = along[numVertices] / repetitions;
  double target = step;
  double start = 1.0;
  for (int vertex = 2; vertex <= numVertices && static_cast<int>(cuts.size()) + 1 < repetitions; ++vertex) {
    if (along[vertex] <= target) continue;
    const double segment = along[vertex] - along[vertex - 1];
    double position = segment > 0.0 ? (vertex - 1) + (target - along[vertex - 1]) / segment : 0.0;
    // A target passed in an earlier segment is cut at the vertex that begins this one.
    if (!(position > start)) position = vertex - 1;
    cuts.push_back(position);
    target += step;
    start = position;
  }
  return cuts;
}

void SplitRepeatedStreetLabels(Eng& eng) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    uint8_t& generation = eng.featureStore().m_ftrFlags[iftr].pieceGeneration;
    if (IsStreet(eng, iftr) && generation >= c_latestPiece) generation = c_earlierPiece;
  }
  const int numFeatures = FeatureCount(eng);
  for (int iftr = 1; iftr <= numFeatures; ++iftr) {
    if (!IsEligibleStreet(eng, iftr)) continue;
    const int ilab = NthLabelOfFeature(eng, iftr, 1);
    FeatureStore& store = eng.featureStore();
    const double length = FeatureCumulativeLengths(eng, iftr, store.g_featureCumLengths);
    LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing);
    const int repetitions = SplitStreetForRepetition(eng, iftr, ilab, length);
    if (IsEngineErrorSet(eng)) return;
    if (repetitions >= 2) RetireStreet(eng, iftr);
  }
}

void PrepareLineNetwork(Eng& eng) {
  SetStreetPieceGeneration(eng, c_uncutStreet);
  SetStreetParentField(eng, 0);
  SplitSelfTouchingStreets(eng);
  if (IsEngineErrorSet(eng)) return;
  ConvertStreetShapes(eng);
  if (IsEngineErrorSet(eng)) return;
  SplitRepeatedStreetLabels(eng);
}

}  // namespace pondra
