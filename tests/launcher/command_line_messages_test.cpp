// The command line's messages: an unknown option is a usage error wherever it stands, and a
// message quotes an argument as it was given, but at most its first 40 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/command_line.h"

namespace launcher {
namespace {

CommandLine parse(const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  return parseCommandLine(views);
}

TEST(CommandLineMessages, AnUnknownOptionIsAUsageErrorWhereverItStands) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  const std::vector<Case> cases{
      {{"--version", "--bogus"}, "unrecognized option '--bogus'"},
      {{"--help", "--bogus=1"}, "unrecognized option '--bogus=1'"},
      {{"--bogus", "--version"}, "unrecognized option '--bogus'"},
      {{"--version", "-x"}, "unrecognized option '-x'"},
      {{"--help", "--seed"}, "option '--seed' requires an argument"},
      {{"--version", "--headless=1"}, "option '--headless' doesn't allow an argument"},
      {{"--=5"}, "unrecognized option '--=5'"},
      {{"---x"}, "unrecognized option '---x'"},
  };
  for (const Case& c : cases) {
    const CommandLine result = parse(c.words);
    EXPECT_EQ(result.action, LaunchAction::UsageError) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
  // What follows --help and --version is not looked at beyond that: values, combinations and
  // the tail are theirs to ignore.
  EXPECT_EQ(parse({"--help", "--seed", "x"}).action, LaunchAction::ShowHelp);
  EXPECT_EQ(parse({"--version", "--headless"}).action, LaunchAction::ShowVersion);
  EXPECT_EQ(parse({"--version", "tail", "--bogus"}).action, LaunchAction::ShowVersion);
  EXPECT_EQ(parse({"--help", "--version"}).action, LaunchAction::ShowHelp);
}

TEST(CommandLineMessages, AnArgumentIsQuotedToItsFirst40Characters) {
  const std::string digits(100000, '9');
  const std::string forty(40, '9');
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  const std::vector<Case> cases{
      {{"--seed", digits},
       "invalid seed '" + forty + "...': give a whole number from 0 to 18446744073709551615"},
      {{"--clock", digits}, "invalid clock '" + forty + "...': give a time of day as HH:MM:SS"},
      {{"--adapters", digits},
       "invalid adapters '" + forty + "...': give a comma list of vga, ega, cga, or none"},
      {{"--scale", digits}, "invalid scale '" + forty + "...': give a whole number from 1 to 16"},
      {{"--" + digits}, "unrecognized option '--" + std::string(38, '9') + "...'"},
      {{"--seed", "1\x1b[2J"},
       "invalid seed '1?[2J': give a whole number from 0 to 18446744073709551615"},
  };
  for (const Case& c : cases) {
    const CommandLine result = parse(c.words);
    EXPECT_EQ(result.action, LaunchAction::UsageError);
    EXPECT_EQ(result.error, c.error);
  }
}

}  // namespace
}  // namespace launcher
