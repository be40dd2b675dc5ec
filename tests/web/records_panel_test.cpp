// The records' panel of the page: the rows the player reads, or why the stored text is refused.
#include "platform/web/records_panel.h"

#include <gtest/gtest.h>

namespace {

using platform::web::recordsPanelJson;

TEST(RecordsPanel, TheRowsOfTheStoredTextOrItsRefusal) {
  EXPECT_EQ(recordsPanelJson(""), R"({"boards":[],"problem":""})");
  EXPECT_EQ(recordsPanelJson("karnolith records 1\n4 6 3 2 3 1 62\n14 16 35 10 0 2 -\n"),
            "{\"boards\":[[\"4 \xc3\x97 6, 3 mines, 2 gold bars\",\"3\",\"1\",\"1:02\"],"
            "[\"14 \xc3\x97 16, 35 mines, 10 gold bars\",\"0\",\"2\",\"-\"]],\"problem\":\"\"}");
  EXPECT_EQ(
      recordsPanelJson("karnolith records 1\n4 6 3 2 3 one 2\n"),
      R"({"boards":[],"problem":"line 2: the games lost 'one' are not a whole number from 0 to 2147483647"})");
  EXPECT_EQ(platform::web::refusedRecordsPanelJson("the \"browser\""),
            R"({"boards":[],"problem":"the \"browser\""})");
}

}  // namespace
