// The help text: 198 lines of at most 33 characters, with the adapter and mouse lines filled.
#include "help/help_text.h"

#include <gtest/gtest.h>

#include "toolkit/adapter_profile.h"

namespace help {
namespace {

TEST(HelpText, EveryLineFitsTheWindow) {
  // The longest descriptions the program fills in.
  const HelpLines lines =
      prepareHelpText(toolkit::kAdapterProfiles[0].adapterDescription, "          with a mouse");
  ASSERT_EQ(lines.size(), 198u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 33u) << "line " << i;
    for (char c : lines[i]) EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << i;
  }
  EXPECT_EQ(lines[149], "button or highlighting the square");
  EXPECT_EQ(lines[149].size(), 33u);
}

// Empty descriptions are enough here, as none of these lines is filled in. Leading and double
// spaces are part of the expected text.
TEST(HelpText, ExactLines) {
  const HelpLines lines = prepareHelpText("", "");
  EXPECT_EQ(lines[0], "    Karnolith, Version 1.4");
  EXPECT_EQ(lines[2], "    Pelorin Computing,  Jun 95");
  EXPECT_EQ(lines[14], " The current configuration is:");
  EXPECT_EQ(lines[22], "hidden in a mine field.  You");
  EXPECT_EQ(lines[90], "   OPENING SCREEN - Continued");
  EXPECT_EQ(lines[121], "    EGA only.  Change Color.");
  EXPECT_EQ(lines[157], " The second time you mark it a");
  EXPECT_EQ(lines[172], "    saved This game can be");
  EXPECT_EQ(lines[188], "    Screen.");
}

TEST(HelpText, EveryPageAfterTheFirstStartsWithItsHeading) {
  const HelpLines lines = prepareHelpText("", "");
  const char* headings[] = {"        ABOUT Karnolith",         "      GENERAL INSTRUCTIONS",
                            "      GENERAL INSTRUCTIONS",      "         OPENING SCREEN",
                            "   OPENING SCREEN - Continued",   "   OPENING SCREEN - Continued",
                            "       PLAYING Karnolith",        "  PLAYING Karnolith - Continued",
                            "  PLAYING Karnolith - Continued", "  PLAYING Karnolith - Continued"};
  for (std::size_t page = 2; page <= 11; ++page) {
    const std::size_t first = (page - 1) * std::size_t{kLinesPerPage};
    EXPECT_EQ(lines[first], headings[page - 2]) << "page " << page;
    EXPECT_EQ(lines[first + 1], "") << "page " << page;
  }
}

TEST(HelpText, LastPageEndsWithNineEmptyLines) {
  const HelpLines lines = prepareHelpText("", "");
  EXPECT_EQ(lines[188], "    Screen.");
  for (std::size_t i = 189; i <= 197; ++i) EXPECT_EQ(lines[i], "") << "line " << i;
}

TEST(HelpText, ContactLinesFitAndSayWhereTheFilesAre) {
  const HelpLines lines = prepareHelpText("", "");
  // The two lines are joined so that the file names may stand in either of them when the text is
  // reworded.
  EXPECT_NE((lines[3] + lines[4]).find("zr.def"), std::string::npos);
  EXPECT_NE((lines[3] + lines[4]).find("zr.tmp"), std::string::npos);
}

// The adapter's description goes to line 16 and the mouse's, as start-up words it, to line 17.
TEST(HelpText, ConfigurationLinesFollowTheAdapterAndTheMouse) {
  struct Case {
    platform::Adapter adapter;
    const char* line16;
    const char* line17;
  };
  for (const Case& c :
       {Case{platform::Adapter::Vga, "   Video Graphics Array (VGA)", "          with a mouse"},
        Case{platform::Adapter::Ega, "Enhanced Graphics Adaptor (EGA)", "         with no mouse"},
        Case{platform::Adapter::Cga, "  Color Graphics Adaptor (CGA)", "          with a mouse"}}) {
    // The mouse line serves as both input and expected result, which shows that it is passed
    // through unchanged. The adapter's line is compared with a literal, so a changed profile
    // description shows up here.
    const HelpLines lines =
        prepareHelpText(toolkit::adapterProfile(c.adapter).adapterDescription, c.line17);
    EXPECT_EQ(lines[16], c.line16);
    EXPECT_EQ(lines[17], c.line17);
    EXPECT_EQ(lines[15], "");
  }
}

}  // namespace
}  // namespace help
