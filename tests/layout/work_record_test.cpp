#include <gtest/gtest.h>

#include "engine/records/work_record_state.h"

namespace pondra {
namespace {

/// Every entry of both tables, as far as the part span table reaches, or `reach` if that is further.
std::vector<double> Entries(const LabelWorkRecord& record, size_t reach) {
  std::vector<double> entries;
  for (size_t entry = 0; entry <= LabelWorkRecord::c_wordWidthEntries; ++entry) {
    entries.push_back(record.WordWidthAt(entry));
  }
  for (size_t entry = 0; entry <= reach; ++entry) entries.push_back(record.PartSpanAt(entry));
  return entries;
}

// A clearing clears only what was written, and a plain run's clearing clears everything: whatever was written, the
// tables then read as those of a new record.
TEST(LabelWorkRecord, ReadsAsNewAfterAClearingWhateverWasWritten) {
  const LabelWorkRecord fresh;
  constexpr size_t c_reach = 2 * LabelWorkRecord::c_partSpanEntries;
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain" : "fast");
    LabelWorkRecord record;
    record[WorkX::WholeSplitWidth] = 1.0;
    record[WorkY::SplitGapCentre] = 2.0;
    record.SetWordWidth(LabelWorkRecord::c_wordWidthEntries, 3.0);
    record.SetWordWidth(40, 4.0);
    record.SetPartSpan(LabelWorkRecord::c_partSpanEntries + 20, 5.0);
    record.SetPartSpan(30, 6.0);
    EXPECT_EQ(record.PartSpanAt(LabelWorkRecord::c_partSpanEntries + 20), 5.0);
    record.ClearTables(plain);
    EXPECT_EQ(Entries(record, c_reach), Entries(fresh, c_reach));

    // And the same after a second round, which writes less than the first.
    record.SetWordWidth(12, 7.0);
    record.SetPartSpan(LabelWorkRecord::c_partSpanEntries + 1, 8.0);
    record.ClearTables(plain);
    EXPECT_EQ(Entries(record, c_reach), Entries(fresh, c_reach));
  }
}

}  // namespace
}  // namespace pondra
