/*
 * Checks the label status log: each label is dumped with its text and positions, and one that is
 * not active gets a status line ahead of its dump.
 */
#include "engine/store/status_log.h"

#include <gmock/gmock.h>

#include "engine/labels/label_status.h"
#include "engine/store/store_fixture.h"
#include "support/log_capture.h"

namespace pondra {
namespace {

using testing::HasSubstr;
using testing::Not;

using StatusLog = StoreFixture;

TEST_F(StatusLog, NamesInactiveLabelsAndDumpsAll) {
  for (const auto* text : {u"Oslo", u"Bergen", u"Narvik"}) AddPoint(Label(text, pointClass));
  AddPosition(1);
  SetLabelNotProcessed(eng, 2);
  SetLabelTemporary(eng, 3);
  const LogCapture log({u"InfoTrialPosition"});
  LogLabelStatus(eng);

  const std::string text = log.Text();
  // The separator tells the two kinds of line apart: a tab follows `ilab` in a status line and a
  // colon in a dump. Label 1 is active and so has a dump alone.
  EXPECT_THAT(text, Not(HasSubstr("ilab\t1")));
  EXPECT_THAT(text, HasSubstr("\nilab:1\ttext:'Oslo'"));
  EXPECT_THAT(text, HasSubstr("\nilab\t2\tNot Processed\nilab:2"));
  EXPECT_THAT(text, HasSubstr("\nilab\t3\tDeleted\nilab:3"));
  EXPECT_THAT(text, HasSubstr("\nlpos1:1\tlpos2:1"));
  // Positions are listed from 1, so an entry for position 0 would mean that the loop starts too
  // early.
  EXPECT_THAT(text, Not(HasSubstr("lpos2:0")));
}

}  // namespace
}  // namespace pondra
