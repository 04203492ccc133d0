/*
 * Writes how far the engine's stores are filled. After a header comes a line for each reported
 * item, then a summary, and, if a limit was hit without an engine error, the effects this had. The
 * lines go through the shared report line, of which just the inner columns are cleared, so the
 * caller's frame runs down the whole block. Writing an item also updates its rounded percentage in
 * the table.
 */
#include "report/capacity_report.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/run/run_state.h"
#include "engine/store/capacity_table.h"
#include "engine/store/label_store.h"
#include "report/report_line.h"
#include "support/numeric.h"

namespace pondra {
namespace {

/// The columns inside the frame.
constexpr int c_firstColumn = 2;
// The last column belongs to the frame and must stay untouched.
constexpr int c_lastColumn = c_reportWidth - 1;

constexpr int c_numStarLines = 3;
constexpr int c_percentDecimals = 3;

/// By item, from 1.
constexpr std::array<std::string_view, 20> CapacityItemNames = {
    "Features:",
    "Labels:",
    "Land/sea areas:",
    "Total feature points:",
    "Total label characters:",
    "Total trial positions:",
    "Feature points",
    "Label curve points",
    "Label characters",
    "Label trial positions",
    "Nodes:",
    "Total Node links:",
    "Node links",
    "Feature labels    :",
    "Map bounds pixels:",
    "Strategies:",
    "Strategy characters",
    "Strategy operators",
    "Fonts",
    "Font characters",
};

/// What follows from running out of something. Its code is the id under which `CountProcessCall` counts it.
struct CapacityEffect {
  // Unique within the table, though several codes may share a text, as 251 to 253 do; those are
  // still counted and printed separately.
  int code;
  std::string_view text;
};

constexpr auto CapacityEffects = std::to_array<CapacityEffect>({
    {101, "label(s) truncated"},
    {201, "unable to connect feature(s)"},
    {211, "unable to connect feature(s) for graphics"},
    {221, "unable to extract land/sea area(s)"},
    {231, "unable to extract label(s)"},
    {251, "reduction in number of trial positions"},
    {252, "reduction in number of trial positions"},
    {253, "reduction in number of trial positions"},
    {321, "unable to place CENTRED STRAIGHT for area label(s)"},
    {322, "unable to place CENTRED CURVED for area label(s)"},
    {331, "unable to place area-point label(s) to specified quality"},
    {332, "unable to offset area-point label(s)"},
    {341, "unable to do repetition of street label(s)"},
    {401, "unknown"},
    {451, "increase in processing time"},
    {452, "increase in processing time for connection"},
});

/// Empty for a code that has no text.
std::string_view EffectText(int code) {
  // A linear search, so the table need not be sorted. The returned view points to a string literal
  // and stays valid.
  const auto effect = std::ranges::find(CapacityEffects, code, &CapacityEffect::code);
  return effect != CapacityEffects.end() ? effect->text : std::string_view();
}

/// Clears all but the frame, and puts `text` first.
void BeginLine(Eng& eng, std::string_view text) {
  ReportLine_Fill(eng, c_firstColumn, c_lastColumn, ' ');
  ReportLine_PutText(eng, c_firstColumn, c_lastColumn, text);
}

void ReportHeader(Eng& eng, ReportMoment moment) {
  BeginLine(eng, "processing capacity utilizations:");
  ReportLine_PutNumber(eng, 36, 45, eng.labelStore().m_numLabChars);
  ReportLine_PutNumber(eng, 47, 56, 0);
  // `AfterStep` has to be ruled out first: its value 0 would pass the comparison below and be
  // marked "st". Values 1 and 2 give "st", 3 and 4 give "pl".
  if (moment != ReportMoment::AfterStep) {
    ReportLine_PutText(eng, 75, 76, moment <= ReportMoment::ConnectionEnd ? "st" : "pl", Brackets::On);
  }
  ReportLine_Flush(eng);
}

void ReportItem(Eng& eng, std::string_view name, CapacityEntry& entry) {
  // A limit of 0 counts as 0 percent, which avoids a division by zero. A use of 5 with a limit of
  // 16 gives 31.25: the line shows 31.250, and the table keeps a whole number, 31.
  const double percent = entry.limit == 0 ? 0.0 : static_cast<double>(entry.use) / entry.limit * 100.0;
  entry.percent = RoundHalfAway(percent);

  // The arrows fill columns 2 to 5, right before "max", and mark an item that has hit its limit.
  BeginLine(eng, entry.hit ? ">>>>" : "");
  ReportLine_PutText(eng, 6, 8, "max");
  ReportLine_PutText(eng, 10, 35, name);
  ReportLine_PutNumber(eng, 37, 46, entry.limit);
  ReportLine_PutText(eng, 48, 51, "utl:");
  ReportLine_PutNumber(eng, 53, 62, entry.use);
  ReportLine_PutNumber(eng, 64, 70, percent, c_percentDecimals);
  ReportLine_PutChar(eng, 71, '%');
  ReportLine_PutNumber(eng, 74, 76, entry.events, Padding::Blanks, Brackets::On);
  ReportLine_Flush(eng);
}

/// Returns whether one of the reported items has hit its limit.
bool ReportItems(Eng& eng) {
  bool anyHit = false;
  for (size_t index = 0; index < CapacityItemNames.size(); ++index) {
    // Items are numbered from 1 and the names from 0, so the names must stay in the order of
    // `CapacityItem`.
    const auto item = static_cast<CapacityItem>(index + 1);
    // The two skipped items get no line and no new percentage, and a hit on them does not count
    // for the summary.
    if (item == CapacityItem::LandSeaAreas || item == CapacityItem::TotalFeaturePoints) continue;
    CapacityEntry& entry = eng.capacityTable()[item];
    ReportItem(eng, CapacityItemNames[index], entry);
    anyHit = anyHit || entry.hit;
  }
  return anyHit;
}

void ReportSummary(Eng& eng, bool anyHit) {
  BeginLine(eng, anyHit ? "capacity limit(s) hit -" : "no capacity limit hit:");
  if (anyHit) {
    // The engine error decides the wording: a limit can be hit without ending the run.
    ReportLine_PutText(eng, 26, c_lastColumn,
                       IsEngineErrorSet(eng) ? "processing terminated:" : "processing not terminated:");
  }
  ReportLine_Flush(eng);
}

void ReportEffects(Eng& eng) {
  // The highest id is included, so the array of counts needs an element for it. A counted id
  // without a text still gets its line, with the text left blank.
  for (int code = 1; code <= RunState::c_maxProcessCallId; ++code) {
    const int32_t count = eng.runState().m_processCallCounts[code];
    if (count < 1) continue;
    BeginLine(eng, "effect:");
    ReportLine_PutText(eng, 10, 69, EffectText(code));
    ReportLine_PutNumber(eng, 72, 74, count, Padding::Blanks, Brackets::On);
    ReportLine_Flush(eng);
  }
}

}  // namespace

void ReportCapacityUtilisation(Eng& eng, ReportMoment moment) {
  for (int line = 0; line < c_numStarLines; ++line) ReportLine_Stars();
  ReportHeader(eng, moment);
  // Must run before the summary, which needs its result.
  const bool anyHit = ReportItems(eng);
  ReportSummary(eng, anyHit);
  // After an engine error the summary has already said that processing was terminated, and the
  // effects are left out.
  if (anyHit && !IsEngineErrorSet(eng)) ReportEffects(eng);
}

}  // namespace pondra
