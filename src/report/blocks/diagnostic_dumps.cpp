/*
 * Writes diagnostic listings of features, labels, trial positions, connection nodes and run
 * timing, and counts the positions of a label that have a given property. Report functions build a
 * row by placing fields at fixed columns and end it with `Flush`; two others write plain name and
 * value pairs to the log. The position reports share `ReportPosition` and differ in a tag, and the
 * counts share `CountPositions` and differ in a predicate. Features, labels, positions and
 * vertices are numbered from 1, so the loops include the count itself.
 */
#include "report/blocks/diagnostic_dumps.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "engine/labels/label_status.h"
#include "engine/records/connection_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/log_writers.h"
#include "engine/store/position_accessors.h"
#include "features/connection/connection_records.h"
#include "geometry/path/path.h"
#include "placement/overlap/overlap_steps.h"
#include "report/blocks/optimum_blocks.h"
#include "report/blocks/report_row.h"
#include "support/percent.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// Whether the street labels that are laid word by word are counted.
enum class Streets : bool { Skipped, Counted };

// Calls `has` with the record and the layout of one position after another and counts the hits. A
// label that is not found gives 0, and so does one laid along a street when streets are skipped.
template <class Has>
int32_t CountPositions(const Eng& eng, int ilab, Streets streets, Has has) {
  if (!FindLabelObject(eng, ilab) || (streets == Streets::Skipped && IsLaidAlongStreet(eng, ilab))) return 0;
  int32_t count = 0;
  for (int ipos = 1; ipos <= LabelPositionCount(eng, ilab); ++ipos) {
    // The condition turns whatever `has` returns into 0 or 1, so a predicate may hand back a plain
    // field: a nonzero value adds one, however large it is.
    count += has(PositionAt(eng, ilab, ipos), PositionLayout(eng, ilab, ipos)) ? 1 : 0;
  }
  return count;
}

void ReportPoints(Eng& eng, int iftr) {
  for (int vertex = 1; vertex <= FeaturePointCount(eng, iftr); ++vertex) {
    ReportRow::Framed(eng, "point:").Point(12, FeatureVertex(eng, iftr, vertex)).Flush();
  }
}

/// "validity:" and the verdict follow the state, which stands in `column`.
void ReportProcessing(Eng& eng, std::string_view title, int column, bool active, bool valid, int32_t code) {
  // With `column` 25 the flag stands at 25, "validity:" fills 27 to 35 and "ok" begins at 37.
  ReportRow row = ReportRow::Framed(eng, title).Digit(column, active).Text(column + 2, "validity:");
  (valid ? row.Text(column + 12, "ok") : row.Code("em", code)).Flush();
}

// Covers the feature and its first label; further labels of the feature are not listed. The code
// passed on tells the two verdicts apart: 1 for unusable geometry, 3 for a label that does not
// belong to the feature.
void ReportStreet(Eng& eng, int iftr) {
  const int ilab = NthLabelOfFeature(eng, iftr, 1);
  ReportLine_Stars();
  ReportRow::Framed(eng, "feature:").Int(14, 23, iftr).Text(25, "label:").Int(32, 41, ilab).Label(43, 66, ilab).Flush();
  ReportProcessing(eng, "feature processing:", 25, IsFeatureActive(eng, iftr), !HasUnusableGeometry(eng, iftr), 1);
  if (FindLabelObject(eng, ilab)) {
    // Validity here is a check of the link back: the first label of feature 7 passes when its own
    // feature index is 7 as well.
    ReportProcessing(eng, "label processing:", 23, IsLabelActive(eng, ilab), LabelFeatureIndex(eng, ilab) == iftr, 3);
  }
  ReportPoints(eng, iftr);
}

void ReportKeyedLabel(Eng& eng, int ilab) {
  // `lastColumn` limits the label text to leave room for the brackets that follow it: 58 before
  // those at 61, 45 before the one at 47.
  const auto labelRow = [&](std::string_view title, int lastColumn) {
    return ReportRow::Framed(eng, title).Int(24, 33, ilab).Label(35, lastColumn, ilab);
  };
  ReportLine_Stars();
  labelRow("place key numbers: ", 58).Bracketed(61, 61, 0).Bracketed(65, 65, 0).Code("ek", 1).Flush();
  labelRow("gop lab del key:", 45).Bracketed(47, 47, 0).Flush();
  labelRow("gop lab del point:", 45).Bracketed(47, 47, iprm_rb_lab_del_ftr(eng, ilab)).Flush();
  ReportRow::Framed(eng, "number of trial positions:").Int(32, 41, LabelPositionCount(eng, ilab)).Flush();
  // "Valid" in this row means the positions of top rank, a part of the trial positions counted in
  // the row above.
  ReportRow::Framed(eng, "number of valid positions:").Int(32, 41, TopRankPositionCount(eng, ilab)).Flush();
  ReportRow::Framed(eng, "optimum position:").Int(32, 41, ChosenPosition(eng, ilab)).Flush();
  const PositionCost cost = CostOfChosenPosition(eng, ilab);
  ReportRow::Framed(eng, "raster scores[0]:")
      .Int(23, 32, cost.total)
      .Int(34, 43, cost.featureSum)
      .Int(45, 54, cost.labelSum)
      .Flush();
}

// With 5 positions, 1 to 5 pass while 0 and 6 do not. The reports use it as a guard before they
// fetch a position by its number.
bool HasPosition(const Eng& eng, int ilab, int ipos) { return ipos >= 1 && ipos <= LabelPositionCount(eng, ilab); }

// Writes nothing at all when the label has no such position. `heading` is repeated on the rows as
// a tag, so that the output shows which entry point it came from.
void ReportPosition(Eng& eng, std::string_view heading, int ilab, int ipos) {
  if (!HasPosition(eng, ilab, ipos)) return;
  const int iftr = LabelFeatureIndex(eng, ilab);
  const ReductionFactors size = PositionAt(eng, ilab, ipos).rdcFactor;
  ReportLine_Stars();
  ReportRow::Framed(eng).Int(5, 14, ilab).Label(16, 65, ilab).Flush();
  // Two kinds are shown side by side, the one that `FeatureKind` gives and the one stored with the
  // feature, so that a difference between them can be seen.
  ReportRow kinds =
      ReportRow::Framed(eng, heading).Text(11, "ityp:").Digit(17, static_cast<int32_t>(FeatureKind(eng, iftr)));
  kinds.Text(19, "itypc:").Digit(26, static_cast<int32_t>(StoredFeatureKind(eng, iftr))).Flush();
  ReportRow::Framed(eng, heading).Text(11, "lpos:").Int(17, 26, ipos).Flush();
  ReportRow::Framed(eng, heading).Text(11, "ispl:").Digit(17, 0).Flush();
  ReportRow sizes = ReportRow::Framed(eng, heading).Text(11, "xfac-rdf:").Percent(21, size.width);
  sizes.Text(30, "yfac-rdf:").Percent(40, size.height).Flush();
}

void ReportNode(Eng& eng, int record) {
  ReportLine_Stars();
  ReportRow node = ReportRow::Framed(eng, "node:").Int(11, 20, record).Point(22, ConnectionPoint(eng, record));
  node.Text(54, "links:").Int(61, 64, ConnectionMemberCount(eng, record)).Flush();
  int link = 0;
  for (const ConnectionMember& member : ConnectionMembers(eng, record)) {
    ReportRow row =
        ReportRow::Framed(eng, "link:").Int(11, 20, ++link).Text(22, "linked feature:").Int(38, 47, member.feature());
    // The feature number comes from `feature()` and not from the raw reference, so a negative
    // reference is marked separately.
    if (member.reference < 0) row.Text(49, "[-ve]");
    row.Flush();
    const int ilab = NthLabelOfFeature(eng, member.feature(), 1);
    ReportRow::Framed(eng).Text(22, "label:").Int(29, 38, ilab).Label(40, 63, ilab).Flush();
  }
}

// The compaction reaches the line through `eng` and not through `row`, so it has to come after the
// last field is placed and before `Flush` sends the line off. The first and last columns are
// blanked beforehand, so that nothing standing there is kept in the compacted line.
void FlushCompacted(Eng& eng, ReportRow row) {
  row.Char(1, ' ').Char(c_reportWidth, ' ');
  ReportLine_CompactBlanks(eng, 1, c_reportWidth);
  row.Flush();
}

}  // namespace

void ReportAreaLineFeatures(Eng& eng) {
  const FeatureStore& store = eng.featureStore();
  ReportHeavyRule();
  ReportRow row = ReportRow::Framed(eng, "number of area-line features and labels:");
  // Both figures are counters kept by the store, whereas the loop below tests the features one by
  // one and leaves out purged ones. The number of blocks listed therefore need not equal the first
  // figure.
  row.Int(46, 55, store.m_numFtrsOfKind[PlacementKind::Street]);
  row.Int(57, 66, store.m_numFtrsInactiveOfKind[PlacementKind::Street]).Flush();
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (FeatureKind(eng, iftr) == PlacementKind::Street && !IsFeaturePurged(eng, iftr)) ReportStreet(eng, iftr);
  }
}

// The same listing serves for labels, because `ReportStreet` already writes a street's label along
// with the feature.
void ReportAreaLineLabels(Eng& eng) { ReportAreaLineFeatures(eng); }

// Compares the label with the wanted text over the length of the wanted text, reading blanks past
// the label's end. Were the wanted text "Elm ", the label "Elm" would match by padding and "Elm
// St" by its beginning, but "Elms" would not.
bool MatchesReportLabelText(const Eng& eng, int ilab) {
  if (!FindLabelObject(eng, ilab)) return false;
  const TextSpan text = GetLabelCharRange(eng, ilab);
  int cell = text.first;
  // `cell` is carried from one call of the lambda to the next, so the wanted characters have to be
  // visited in order. It stops moving once it is past `text.last`, which is itself part of the
  // label.
  return std::ranges::all_of(
      c_reportLabelText, [&](char wanted) { return wanted == (cell <= text.last ? LabelChar(eng, cell++) : u' '); });
}

// A feature is chosen by the text of its first label alone; when that does not match, its points
// are left out too.
void ReportLogFeatures(Eng& eng) {
  ReportLine_Stars();
  ReportRow::Framed(eng, "logfeatures:").Flush();
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    const int ilab = NthLabelOfFeature(eng, iftr, 1);
    if (!MatchesReportLabelText(eng, ilab)) continue;
    ReportLine_Stars();
    ReportRow::Framed(eng, "feature:").Int(14, 23, iftr).Label(25, 66, ilab).Flush();
    ReportPoints(eng, iftr);
  }
}

// The feature class goes into the heading and does not filter the list: the loop takes the
// standing labels of the whole map.
void ReportKeyNumbering(Eng& eng, int32_t featureClass) {
  ReportHeavyRule();
  ReportRow::Framed(eng, "begin key numbering - feature class: ").Int(43, 47, featureClass).Flush();
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelStanding(eng, ilab)) ReportKeyedLabel(eng, ilab);
  }
}

void ReportKeyLabelCount(Eng& eng) {
  ReportLine_Stars();
  ReportRow::Framed(eng, "number of labels with key:").Int(32, 41, 0).Int(43, 52, 0).Flush();
}

// These three differ in the tag alone, so a change to the layout of `ReportPosition` shows in all
// of them, and in `ReportFeaturePosition` as well.
void ReportLabelPosition(Eng& eng, int ilab, int ipos) { ReportPosition(eng, "olsl:", ilab, ipos); }
void ReportLabelPositionCb(Eng& eng, int ilab, int ipos) { ReportPosition(eng, "olcb:", ilab, ipos); }
void ReportLabelPositionBf(Eng& eng, int ilab, int ipos) { ReportPosition(eng, "olbf:", ilab, ipos); }

// The position block is missing when `ipos` is not a position of the label, but the feature's
// bounds, length and points are still written.
void ReportFeaturePosition(Eng& eng, int iftr, int ilab, int ipos) {
  ReportPosition(eng, "olpl:", ilab, ipos);
  const Envelope& bounds = FeatureCoordArrays(eng, iftr).Envelope();
  const Point2D centre = EnvelopeCentre(bounds);
  // West and south are given with the centre, from which the other sides follow: w 10 and xcen 25
  // put the east side at 40.
  ReportRow::Framed(eng, "feature bounds - w:")
      .Real(25, 39, bounds.xmin)
      .Text(41, "xcen:")
      .Real(47, 61, centre.x)
      .Flush();
  ReportRow::Framed(eng).Text(22, "s:").Real(25, 39, bounds.ymin).Text(41, "ycen:").Real(47, 61, centre.y).Flush();
  ReportRow::Framed(eng, "feature length:").Real(25, 39, FeatureLength(eng, iftr)).Flush();
  ReportRow::Framed(eng, "number of feature points:").Int(31, 40, FeaturePointCount(eng, iftr)).Flush();
  for (int vertex = 1; vertex <= FeaturePointCount(eng, iftr); ++vertex) {
    const Point2D point = FeatureVertex(eng, iftr, vertex);
    // The number after "ipos:" is that of the vertex here, not the label position passed in.
    ReportRow::Plain(eng, "point:").Point(8, point).Text(40, "ipos:").Int(45, 49, vertex).Location(point).Flush();
  }
}

void ReportNodeLinks(Eng& eng) {
  const ConnectionState& state = eng.connectionState();
  const auto count = static_cast<int32_t>(state.records.size());
  ReportHeavyRule();
  ReportRow row = ReportRow::Framed(eng, "number of nodes:").Int(22, 31, count);
  row.Text(33, "ityp:").Digit(39, static_cast<int32_t>(PlacementKind::Street)).Text(41, "iolc:").Digit(47, 0);
  // The digit after "iend:" is the opposite of `lookUpByCell`: 1 when nodes are not looked up by
  // cell, 0 when they are.
  row.Text(49, "iend:").Digit(55, !state.lookUpByCell).Flush();
  for (int record = 1; record <= count; ++record) ReportNode(eng, record);
}

void ReportTimingLine(Eng& eng) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // `localtime_r` fills the caller's own structure, where `localtime` would share a static one
  // between callers.
  localtime_r(&now, &local);
  const RunState& run = eng.runState();
  // Subtracted before it is narrowed to 32 bits, so it is the length of the stage that has to fit
  // and not the clock values.
  const auto stepTicks = static_cast<int32_t>(run.m_stageEndClock - run.m_stageStartClock);

  ReportRow row = ReportRow::Plain(eng).Char(c_reportWidth, ' ');
  // The asterisks are the borders of the table, and the fields below are placed to fall between
  // them: 15 to 21 lies between those at 14 and 22. Moving a field means moving its borders too.
  for (const int column : {1, 14, 22, 30, 39, 45, 56, 67, 74}) row.Char(column, '*');
  row.ZeroFilled(2, 3, local.tm_hour)
      .ZeroFilled(5, 6, local.tm_min)
      .ZeroFilled(8, 9, local.tm_sec)
      .ZeroFilled(11, 13, 0);
  row.Int(15, 21, static_cast<int32_t>(now - run.m_runStartTime)).Int(23, 29, stepTicks);
  // The same ticks as in the field before, divided by 1000: 1234 ticks show as 1.23.
  row.Real(31, 38, stepTicks / 1000.0, 2).Text(40, "atim").Digit(44, run.m_placementRunCount);
  row.Int(46, 55, ActiveLabelCount(eng)).Int(57, 66, LabelCount(eng));
  // Active labels as a share of all labels: 30 of 120 gives 25.0.
  row.Real(68, 72, PercentOf(ActiveLabelCount(eng), LabelCount(eng)), 1).Char(73, '%').Flush();
}

// Lists the labels of area features whose exclusion parameter is not 0. The two star bands are
// written even when no label qualifies.
void ReportOverlapDeletion(Eng& eng) {
  ReportLine_StarBand(eng);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!FindLabelObject(eng, ilab) || !IsAreaKind(LabelFeatureKind(eng, ilab))) continue;
    const int32_t exclusion = iprm_rb_ftr_xovl(eng, LabelFeatureIndex(eng, ilab));
    if (exclusion == 0) continue;
    ReportLine_Stars();
    ReportRow::Framed(eng, "ilab:").Int(11, 20, ilab).Label(22, 61, ilab).Flush();
    // There are two titles for the nonzero settings: 1 takes the first, anything else the second.
    ReportRow row = ReportRow::Plain(eng, exclusion == 1 ? "iprm_rb_ftr_xovl=1" : "iprm_rb_ftr_xovl=2");
    // The bracketed number comes from the shared filter scratch and not from the label, so it
    // shows what the scratch holds at the time of the call. The counts after it read as top-rank
    // positions "of" all positions.
    row.Bracketed(21, 22, eng.filterScratch().g_edgeSamples).Int(41, 50, TopRankPositionCount(eng, ilab));
    row.Text(52, "of").Int(55, 64, LabelPositionCount(eng, ilab)).Flush();
  }
  ReportLine_StarBand(eng);
}

// Writes the four sides of the map extent, then for each feature whose first label is found a
// "segment" line followed by one "code" line per vertex. All lines go through `FlushCompacted`, so
// the column numbers here set the order of the fields and not where they end up.
void ReportCodeSegments(Eng& eng) {
  const MapExtent& extent = eng.mapExtent();
  // Spelling out `std::pair` on the first entry settles the element type for the bare braces after
  // it.
  for (const auto& [side, bound] :
       {std::pair{"w:", extent.xmin}, {"s:", extent.ymin}, {"e:", extent.xmax}, {"n:", extent.ymax}}) {
    FlushCompacted(eng, ReportRow::Plain(eng, side).Real(4, 18, bound));
  }
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    const int ilab = NthLabelOfFeature(eng, iftr, 1);
    if (!FindLabelObject(eng, ilab)) continue;
    FlushCompacted(
        eng, ReportRow::Plain(eng, "segment").Int(11, 20, iftr).Text(22, "**").Label(25, 64, ilab).Text(66, "**"));
    for (int vertex = 1; vertex <= FeaturePointCount(eng, iftr); ++vertex) {
      const Point2D point = FeatureVertex(eng, iftr, vertex);
      FlushCompacted(eng, ReportRow::Plain(eng, "code").Real(11, 25, point.x).Real(31, 45, point.y));
    }
  }
}

void ReportComponentDistances(const Eng& eng, int ilab, int ipos) {
  if (!HasPosition(eng, ilab, ipos)) return;
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  LogTextInt("ilab", ilab);
  LogTextInt("lpos", ipos);
  int number = 0;
  for (const WordDistances* distances : {&layout.dist1, &layout.dist2, &layout.dist3, &layout.dist4}) {
    // One title serves for all the words of a list, so the order of the lines tells the words
    // apart. A layout of 3 words gives 3 lines under each of the 4 titles, 12 in all.
    const std::string title = "component distances-" + std::to_string(++number) + ':';
    for (int word = 1; word <= layout.numWords; ++word) LogTextReal(title, distances->Get(word));
  }
}

void ReportLabelLayoutFields(const Eng& eng, int ilab, int ipos) {
  // `ReportComponentDistances` makes the same check but merely returns, so it has to be made here
  // too before the position is fetched below.
  if (!HasPosition(eng, ilab, ipos)) return;
  ReportComponentDistances(eng, ilab, ipos);
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  const std::pair<std::string_view, int32_t> fields[] = {{"lpos:", ipos},
                                                         {"lscg2:", position.geomScore},
                                                         {"ncommax:", layout.numWords},
                                                         {"ncom:", layout.numWords},
                                                         {"ioff:", position.offId},
                                                         {"iabbn:", layout.abbId},
                                                         {"ihyp:", layout.hypId},
                                                         {"ispl:", position.splId},
                                                         {"iext:", layout.ovrId},
                                                         {"irpt:", layout.majorRpt},
                                                         {"irpti:", layout.minorRpt}};
  for (const auto& [name, value] : fields) LogTextInt(name, value);
  LogTextReal("offd:", layout.off);
  LogTextReal("xrdf:", position.rdcFactor.width);
  LogTextReal("yrdf:", position.rdcFactor.height);
  LogTextLabel(eng, "label:", ilab);
}

// Values of `splId` below `c_splitInHalves` do not count as split. A street label gives 0 here;
// `CountSplitPositionsAll` counts its positions too.
int32_t CountSplitPositions(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Skipped, [](const TrialPosition& position, const TrialPositionTextLayout&) {
    return position.splId >= c_splitInHalves;
  });
}

int32_t CountOffsetPositions(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Skipped, [](const TrialPosition& position, const TrialPositionTextLayout&) {
    return position.offId >= 1;
  });
}

int32_t CountCurvedPositions(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Skipped, [](const TrialPosition& position, const TrialPositionTextLayout&) {
    return position.crvId >= 1;
  });
}

// Gives the same number as `CountSplitPositions` except for labels laid along a street, which are
// counted here instead of giving 0. The offset and curved pairs differ in the same way.
int32_t CountSplitPositionsAll(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Counted, [](const TrialPosition& position, const TrialPositionTextLayout&) {
    return position.splId >= c_splitInHalves;
  });
}

int32_t CountOffsetPositionsAll(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Counted, [](const TrialPosition& position, const TrialPositionTextLayout&) {
    return position.offId >= 1;
  });
}

int32_t CountCurvedPositionsAll(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Counted, [](const TrialPosition& position, const TrialPositionTextLayout&) {
    return position.crvId >= 1;
  });
}

// Tests for any value but 0, so a negative `abbId` would count, unlike the tests for at least 1
// used for `offId`, `crvId` and `ovrId`.
int32_t CountAbbreviatedPositions(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Counted,
                        [](const TrialPosition&, const TrialPositionTextLayout& layout) { return layout.abbId != 0; });
}

// The predicate returns `hypId` itself and leaves it to `CountPositions` to count any nonzero
// value once.
int32_t CountLayoutTopBitPositions(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Counted,
                        [](const TrialPosition&, const TrialPositionTextLayout& layout) { return layout.hypId; });
}

int32_t CountFlaggedPositions(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Counted,
                        [](const TrialPosition&, const TrialPositionTextLayout& layout) { return layout.ovrId >= 1; });
}

// Looks at `crvTextMode` of the layout, whereas the curved counts look at `crvId` of the position,
// so the two can differ for one label.
int32_t CountLayoutMarkedPositions(const Eng& eng, int ilab) {
  return CountPositions(eng, ilab, Streets::Counted, [](const TrialPosition&, const TrialPositionTextLayout& layout) {
    return layout.crvTextMode != 0;
  });
}

}  // namespace pondra
