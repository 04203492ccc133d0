/*
 * Logs the state of slopes, contours, ladders and summits, and can overwrite characters of placed
 * labels for viewing on the map. Each dump first checks the log categories and then opens a
 * Banner, whose lifetime brackets all that is written after it. The slope and contour dumps share
 * LogLabels, which adds to running counts handed down by the caller, so totals are logged only
 * once the loops are done. The dumps take the engine as const; the marking functions at the end
 * change the label text in the store and do not look at the log categories.
 */
#include "placement/contour/contour_dumps.h"

#include <algorithm>
#include <string>

#include "engine/run/map_extent.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/log_writers.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "geometry/path/path.h"
#include "placement/contour/contour_lines.h"
#include "placement/contour/label_counts.h"
#include "placement/contour/ladder/ladder_search.h"
#include "placement/contour/uphill_orientation.h"
#include "support/log.h"
#include "support/numeric.h"

namespace pondra {
namespace {

// DebugContourLine alone is not enough: that category also serves shorter reports, so these long
// dumps need Debug as well.
bool IsDumping() {
  return IsLogCategoryEnabled(LogCategory::DebugContourLine) && IsLogCategoryEnabled(LogCategory::Debug);
}

/// Writes a dump's start banner now, and its finish banner at the end of the scope.
class Banner {
 public:
  // A caller must give the banner a name; an unnamed temporary would be destroyed at once and
  // write its finish before the contents.
  explicit Banner(std::string title, std::optional<int> stage = {}) : m_title(std::move(title)), m_stage(stage) {
    Write("ST");
  }
  ~Banner() { Write("FN"); }

 private:
  // The stage is shown as one digit repeated four times, so it has to lie in 0 to 9. Title SLOPES
  // with stage 1 gives "SLOPES[ST-1111]" at the start and "SLOPES[FN-1111]" at the end, between
  // two rows of 20 dollar signs. Without a stage the tag stands alone, as in "SLOPE[ST]".
  void Write(const std::string& tag) const {
    const std::string rule(20, '$');
    const std::string suffix = m_stage ? '-' + std::string(4, static_cast<char>('0' + *m_stage)) : "";
    const std::string banner = rule + "  " + m_title + '[' + tag + suffix + "]  " + rule;
    // The same line goes out twice to make the banner stand out; the number beside it is the
    // stage, or 0 when there is none.
    LogTextInt(banner, m_stage.value_or(0));
    LogTextInt(banner, m_stage.value_or(0));
  }

  std::string m_title;
  std::optional<int> m_stage;
};

// Works by the distance from the start of the vector, so `slope` must be a reference to an element
// of the engine's own slopes. A copy has an unrelated address and gives a meaningless index.
int IndexOf(const Eng& eng, const Slope& slope) {
  return static_cast<int>(&slope - eng.contourSlopes().m_slopes.data());
}

// `unit` stands between the name and the axis: "first point-" is logged as "first point-px:" and
// "first point-py:", while the bounds pass an empty unit and give "lower bound-x:".
void LogPoint(const Eng& eng, const std::string& name, Point2D point, const std::string& unit = "p") {
  LogTextReal(name + unit + "x:", ExtentPercentX(eng, point.x));
  LogTextReal(name + unit + "y:", ExtentPercentY(eng, point.y));
}

Envelope BoundsOf(const Eng& eng, int iftr) { return FeatureCoordArrays(eng, iftr).Envelope(); }

void LogVertices(const Eng& eng, int iftr) {
  const std::string rule(20, '-');
  LogTextInt(rule, iftr);
  // Vertices are numbered from 1, up to and including the count.
  for (int vertex = 1; vertex <= FeaturePointCount(eng, iftr); ++vertex) {
    LogTextInt("     ipnt:", vertex);
    LogPoint(eng, "     point-", FeatureVertex(eng, iftr, vertex));
  }
  LogTextInt(rule, iftr);
}

// Reads the chosen position without a check, so callers first make sure that the label is placed.
void LogPosition(const Eng& eng, int ilab) {
  const TrialPosition& position = PositionAt(eng, ilab, ChosenPosition(eng, ilab));
  LogTextInt("               lposm:", ChosenPosition(eng, ilab));
  LogTextInt("               ipos:", TruncateToInt(position.psnId));
  // The identifier is logged cut to a whole number, and then in full with the contour's adjustment
  // added: 40.0 with an adjustment of 0.5 gives 40 and 40.5.
  LogTextReal("         [adj]-ipos:", position.psnId + position.contourValue);
  LogPoint(eng, "               ", position.cnt);
  LogTextReal("               angleLabel:", position.angle);
  LogTextInt("               lscg2:", position.geomScore);
}

// Logs the reason as text with its numeric code beside it.
void LogReason(const Eng& eng, int ilab) {
  LogTextInt(DelReason(Lab_DelCode(eng, ilab)), static_cast<int32_t>(Lab_DelCode(eng, ilab)));
}

/// Returns how many are placed.
int32_t LogLabels(const Eng& eng, int iftr, ContourLabelCounts& counts, std::optional<int> slope = {}) {
  int32_t placed = 0;
  for (const int ilab : ContourLabels(eng, iftr)) {
    // A label that is inactive or has no valid chosen position counts as deleted here, and its
    // position is not read.
    if (!IsContourLabelPlaced(eng, ilab)) {
      ++counts.deleted;
      LogTextLabel(eng, "           [D] label:", ilab);
      LogReason(eng, ilab);
      continue;
    }
    ++placed;
    LogTextLabel(eng, "          [ND] label:", ilab);
    // Only the slope dumps know a slope; the contour dump leaves it out, since a contour can
    // belong to several.
    if (slope) LogTextInt("               slope:", *slope);
    LogPosition(eng, ilab);
  }
  // The counts run on over the caller's contours, while the result covers this contour alone.
  counts.placed += placed;
  return placed;
}

// WithBounds adds envelopes and rise directions for the dump of all slopes; Plain leaves them out
// for a single slope.
enum class Detail : bool { Plain, WithBounds };

/// Returns how many of its contours are labelled.
int32_t LogSlopeContours(const Eng& eng, const Slope& slope, Detail detail, ContourLabelCounts& counts) {
  LogTextInt("*****slope:", IndexOf(eng, slope));
  LogTextInt("     number of contours:", slope.Size());
  if (detail == Detail::WithBounds) {
    // Contour 0 is the innermost one. It is read without looking at the size, so a dump with
    // bounds needs slopes that hold at least one contour.
    LogPoint(eng, "START-center of inner contour-", EnvelopeCentre(BoundsOf(eng, slope.Contour(0))));
  }
  int32_t labelled = 0;
  for (int k = 0; k < slope.Size(); ++k) {
    const int iftr = slope.Contour(k);
    LogTextInt("**********contour:", k);
    LogTextInt("          iftrContour:", iftr);
    // A contour without labels gives 0, and the line is left out.
    if (const int first = FirstContourLabel(eng, iftr)) LogTextLabel(eng, "          label:", first);
    LogTextInt(IsClosedFeature(eng, iftr) ? "          CLOSED" : "          NOT CLOSED", iftr);
    LogVertices(eng, iftr);
    if (detail == Detail::WithBounds) {
      LogPoint(eng, "lower bound-", LowerLeft(BoundsOf(eng, iftr)), "");
      LogPoint(eng, "upper bound-", UpperRight(BoundsOf(eng, iftr)), "");
      LogPoint(eng, "center of inner contour-", EnvelopeCentre(BoundsOf(eng, iftr)));
      LogTextInt("          contourLabelDirection:", static_cast<int32_t>(ContourRiseDirection(eng, iftr)));
    }
    LogTextInt("          number of labels:", FeatureLabelCount(eng, iftr));
    const int32_t placed = LogLabels(eng, iftr, counts, IndexOf(eng, slope));
    LogTextInt("numLabelsNotDeleted:", placed);
    if (placed == 0) LogTextInt("          contour NOT labelled", iftr);
    // Adds one for a contour however many labels it has: with 3, 0 and 1 placed, `labelled` ends
    // at 2.
    labelled += placed > 0;
  }
  return labelled;
}

void LogContourShape(const Eng& eng, int iftr, RiseDirection rise) {
  LogTextInt(IsClosedFeature(eng, iftr) ? "*****CLOSED contour feature:" : "*****NOT CLOSED contour feature:", iftr);
  LogPoint(eng, "     first point-", FeatureFirstPoint(eng, iftr));
  LogPoint(eng, "     last point-", FeatureLastPoint(eng, iftr));
  LogVertices(eng, iftr);

  // Searches the points of each slope for this feature. A slope counts once, even if the contour
  // occurs in it more than once.
  const auto slopes = static_cast<int32_t>(std::ranges::count_if(eng.contourSlopes().m_slopes, [&](const Slope& slope) {
    return std::ranges::find(slope.points, iftr, &LadderPoint::m_ftrId) != slope.points.end();
  }));
  LogTextInt("     number of slopes feature belongs to:", slopes);
  // The rise belongs to the contour and not to a slope, so the whole count falls under one
  // direction and the others log 0. A contour on 2 slopes that rises inwards gives 0, 2, 0.
  for (const RiseDirection direction : {RiseDirection::Undecided, RiseDirection::Inwards, RiseDirection::Outwards}) {
    LogTextInt("       of which direction " + std::to_string(static_cast<int>(direction)) + ':',
               direction == rise ? slopes : 0);
  }
  LogTextInt("     contourLabelDirection:", static_cast<int32_t>(rise));
  LogTextInt("     number of labels:", FeatureLabelCount(eng, iftr));
}

// The first label supplies the repetition settings, so a contour without labels logs nothing here.
void LogRepetition(const Eng& eng, int iftr) {
  const int first = FirstContourLabel(eng, iftr);
  if (first == 0) return;
  LogTextReal("repetitionInterval:", ContourRepeatInterval(eng, first));
  LogTextReal("featureLength:", FeatureLength(eng, iftr));
  LogTextReal("pcntFeature:", ContourRepeatPercent(eng, first));
  // The percentage cut to a whole number: an interval of 50 on a length of 150 gives 33.
  LogTextInt("iposRange:", TruncateToInt(ContourRepeatPercent(eng, first)));
}

void LogEvaluation(const LadderEvaluation& evaluation, const LadderWeights& weights) {
  LogTextInt("numLadderLabelsNotDeleted:", evaluation.numLadderLabelsNotDeleted);
  LogTextInt("numLadderLabelsDeleted:", evaluation.numLadderLabelsDeleted);
  LogTextInt("numLadderLabelsDeletedOverlap:", evaluation.numLadderLabelsDeletedOverlap);
  LogTextInt("numLadderLabelsDeletedTooClose:", evaluation.numLadderLabelsDeletedTooClose);
  LogTextInt("numLadderLabelsDeletedAngleWithLadderTooGreat:",
             evaluation.numLadderLabelsDeletedAngleWithLadderTooGreat);
  LogTextInt("ladderScore:", evaluation.ladderScore);
  LogTextInt("ladderFeatureRasterScore:", evaluation.ladderFeatureRasterScore);
  // The number of weights bounds this loop, though it reads the scores, so both must have the same
  // parts. They are logged from 1, so part 0 appears as "ladderGeomScore1".
  for (size_t part = 0; part < weights.geom.size(); ++part) {
    LogTextInt("ladderGeomScore" + std::to_string(part + 1) + ':', evaluation.ladderGeomScores[part]);
  }
  LogTextReal("rwgtLadderFeatureRasterScore:", weights.featureRaster);
  for (size_t part = 0; part < weights.geom.size(); ++part) {
    LogTextReal("rwgtLadderGeomScore" + std::to_string(part + 1) + ':', weights.geom[part]);
  }
}

// `end` picks which end of the label's character range is overwritten. Both ends are used directly
// as indices into the store's character array, so `last` is the last character itself and not one
// past it. Label 0, which stands for a contour without labels, and labels with empty text are
// skipped, as they have no cell to write.
void MarkCell(Eng& eng, int ilab, int32_t TextSpan::*end, int mark) {
  if (ilab == 0 || GetLabelCharRange(eng, ilab).length() == 0) return;
  eng.labelStore().LabelCharArray[GetLabelCharRange(eng, ilab).*end] = static_cast<char16_t>(mark);
}

}  // namespace

void DumpSlopes(const Eng& eng, DumpStage stage) {
  if (!IsDumping()) return;
  const Banner banner("SLOPES", static_cast<int>(stage));
  LogTextInt("number of slopes:", static_cast<int32_t>(eng.contourSlopes().m_slopes.size()));
  ContourLabelCounts counts;
  int32_t contours = 0;
  int32_t labelled = 0;
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    // Totals are taken slope by slope, so a contour that lies on two slopes counts twice, and so
    // do its labels.
    contours += slope.Size();
    labelled += LogSlopeContours(eng, slope, Detail::WithBounds, counts);
  }
  LogTextInt("all slopes-numSlopeLabelsNotDeleted:", counts.placed);
  LogTextInt("all slopes-numSlopeLabelsDeleted:", counts.deleted);
  LogTextInt("numContoursLabelled:", labelled);
  LogTextInt("numContoursNotLabelled:", contours - labelled);
}

// Goes through the features themselves, so contours outside any slope are included and each counts
// once. That is why its label totals can differ from those of DumpSlopes, although they are logged
// under the same kind of name.
void DumpContours(const Eng& eng, DumpStage stage) {
  if (!IsDumping()) return;
  const Banner banner("CONTOURS", static_cast<int>(stage));
  constexpr std::array c_amounts{"NOT", "SINGLE", "MULTI"};
  std::array<int32_t, c_amounts.size()> byAmount{};
  int32_t known = 0;
  int32_t unknown = 0;
  ContourLabelCounts counts;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (!IsContourFeature(eng, iftr)) continue;
    const RiseDirection rise = ContourRiseDirection(eng, iftr);
    ++(rise == RiseDirection::Undecided ? unknown : known);
    LogContourShape(eng, iftr, rise);
    // Caps the number of placed labels at the last index: 0 stays NOT, 1 is SINGLE, and 2 or 5
    // both become 2, MULTI.
    const size_t amount = std::min(static_cast<size_t>(LogLabels(eng, iftr, counts)), c_amounts.size() - 1);
    ++byAmount[amount];
    LogTextInt(std::string("          contour ") + c_amounts[amount] + " labelled", iftr);
    LogRepetition(eng, iftr);
  }
  LogTextInt("numContoursSingleLabelled:", byAmount[1]);
  LogTextInt("numContoursMultiLabelled:", byAmount[2]);
  LogTextInt("numContoursNotLabelled:", byAmount[0]);
  LogTextInt("numSlopeLabelsNotDeleted:", counts.placed);
  LogTextInt("numSlopeLabelsDeleted:", counts.deleted);
  LogTextInt("numCountoursDirectionKnown:", known);
  LogTextInt("numCountoursDirectionUnKnown:", unknown);
}

void DumpSlope(const Eng& eng, const Slope& slope) {
  if (!IsDumping()) return;
  const Banner banner("SLOPE");
  ContourLabelCounts counts;
  // The number of labelled contours is of no use for one slope and is dropped; only the label
  // counts are logged.
  LogSlopeContours(eng, slope, Detail::Plain, counts);
  LogTextInt("slope-numSlopeLabelsNotDeleted:", counts.placed);
  LogTextInt("slope-numSlopeLabelsDeleted:", counts.deleted);
}

void DumpLadder(const Eng& eng, const Slope& slope, int pass, int numLadders, const LadderRecord& record) {
  if (!IsDumping()) return;
  // The pass takes the place of the stage in the banner, so pass 2 gives "[ST-2222]".
  const Banner banner("OPTIMUM LADDER", pass);
  LogTextInt("islope:", IndexOf(eng, slope));
  LogTextInt("numLadderZones:", numLadders);
  LogTextReal("pcntInn:", record.place.pcntInn);
  LogTextReal("pcntOut:", record.place.pcntOut);
  LogPoint(eng, "ladder[0]-", record.ladder.inner);
  LogPoint(eng, "ladder[1]-", record.ladder.outer);
  LogTextReal("angleLadder:", DirectionAngleDegrees(record.ladder.outer, record.ladder.inner));
  LogTextReal("angleLadder_LowerLimit:", record.window.lower);
  LogTextReal("angleLadder_UpperLimit:", record.window.upper);
  LogTextReal("maxAngleWithLadderPerp:", record.maxAngleWithLadderPerp);
  LogTextInt("numContours:", slope.Size());
  LogTextInt("numLadderContours:", record.numLadderContours);
  LogEvaluation(record.evaluation, WeightsOfSlope(eng, slope));

  for (int k = 0; k < slope.Size(); ++k) {
    // The label being placed is the last of its contour, so that is the one the ladder concerns.
    // Contours without labels are passed over, and the logged contour numbers may then have gaps.
    const int ilab = LastContourLabel(eng, slope.Contour(k));
    if (ilab == 0) continue;
    LogTextInt("icontour:", k);
    LogTextLabel(eng, "label (optimum ladder):", ilab);
    if (IsContourLabelPlaced(eng, ilab)) {
      LogPosition(eng, ilab);
    } else {
      LogTextLabel(eng, "label deleted:", ilab);
      LogReason(eng, ilab);
    }
  }
}

// The label must already have a chosen position, since its centre is read without a check.
void DumpSummitPoint(const Eng& eng, const Slope& slope, int k, int ilab, const Summit& summit) {
  if (!IsDumping()) return;
  const Banner banner("SUMMIT POINT");
  LogTextInt("islope:", IndexOf(eng, slope));
  LogTextInt("icontour:", k);
  LogTextLabel(eng, "label:", ilab);
  LogPoint(eng, "label center-", PositionAt(eng, ilab, ChosenPosition(eng, ilab)).cnt);
  LogPoint(eng, "summit point-", summit.centre);
  LogTextReal("contour height:", slope.Height(k));
  LogTextReal("summit height:", summit.height);
  // Equal heights count as ascending: a contour at 100 under a summit of 100 is logged as an
  // ascending slope.
  LogTextInt(summit.height >= slope.Height(k) ? "ascending slope:" : "NOT ascending slope:", IndexOf(eng, slope));
}

void MarkLadderLabelNumbers(Eng& eng, const Slope& slope, int ladder) {
  for (const LadderPoint& point : slope.points) {
    // Gives a digit only for ladders 0 to 9; 10 would give the character after '9', a colon.
    MarkCell(eng, LastContourLabel(eng, point.m_ftrId), &TextSpan::first, u'0' + ladder);
  }
}

void MarkLadderLabelLetters(Eng& eng, const Slope& slope, int ladder) {
  for (const LadderPoint& point : slope.points) {
    // Letters start at 1, so ladder 1 gives A and 26 gives Z; numbers outside that range give
    // other characters.
    MarkLabelCharacter(eng, LastContourLabel(eng, point.m_ftrId), static_cast<char16_t>(u'A' + ladder - 1));
  }
}

void MarkLabelCharacter(Eng& eng, int ilab, char16_t mark) { MarkCell(eng, ilab, &TextSpan::last, mark); }

}  // namespace pondra
