// The command line: options, their errors and the DOS command tail, as a table of cases.
#include "launcher/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace launcher {
namespace {

// Feeds word lists to parseCommandLine and checks the action it picks, the options it fills in and
// the words of its errors. Successful cases check the action before the options, so a failed parse
// shows its own error instead of a row of wrong options. The helper covers words known in advance;
// a test that builds its words at run time must keep the strings alive itself, because the parser
// is handed views. The XDG data folder and the help text are checked here too, the help against
// the parser itself.
CommandLine parse(std::vector<std::string_view> words) {
  return parseCommandLine(words);
}

struct TailCase {
  std::vector<std::string_view> words;
  std::string tail;
};

TEST(CommandLine, TheTailIsTheWordsJoinedWithLeadingBlanksRemoved) {
  // Leading blanks go, trailing ones stay: "   E" gives "E" but "n " keeps its blank. An empty
  // first word adds nothing, so {"", "v"} gives "v". "--" ends the options and is dropped itself,
  // which makes the --headless after it a tail word, while a lone "-" is a tail word already.
  const std::vector<TailCase> cases{
      {{}, ""},
      {{"v", "n"}, "v n"},
      {{"   E"}, "E"},
      {{"n "}, "n "},
      {{"", "v"}, "v"},
      {{"Cga", "mode"}, "Cga mode"},
      {{"--", "--headless", "x"}, "--headless x"},
      {{"--seed", "4", "c"}, "c"},
      {{"c", "--seed", "4"}, "c --seed 4"},  // options end at the first tail word
      {{"-"}, "-"},
  };
  for (const TailCase& c : cases) {
    const CommandLine result = parse(c.words);
    // A fatal check: it ends the test at the first refused case, with the parser's error as the
    // message.
    ASSERT_EQ(result.action, LaunchAction::Run) << result.error;
    EXPECT_EQ(result.options.commandTail, c.tail);
  }
}

TEST(CommandLine, EveryOptionTakesEffectInBothSpellings) {
  for (const bool joined : {false, true}) {
    // Joined, the pair becomes one word such as "--scale=3"; otherwise it is the two words
    // "--scale" and "3".
    auto with = [joined](std::string_view name, std::string_view value) {
      return joined ? std::vector<std::string>{std::string(name) + "=" + std::string(value)}
                    : std::vector<std::string>{std::string(name), std::string(value)};
    };
    std::vector<std::string> words{"--headless"};
    for (auto [name, value] : std::vector<std::pair<std::string_view, std::string_view>>{
             {"--script", "-"},
             {"--seed", "18446744073709551615"},
             {"--clock", "23:59:58"},
             {"--adapters", "ega,cga"},
             {"--trace", "t.txt"},
             {"--scale", "3"},
             {"--data-dir", "games"},
             {"--records-file", "r.txt"}}) {
      for (std::string& word : with(name, value)) words.push_back(std::move(word));
    }
    // Switches stay out of the table above because a joined "=value" is an error for them. "e" and
    // "n" must come last: the first tail word ends the options.
    words.insert(words.end(), {"--no-mouse-driver", "--fullscreen", "e", "n"});
    // The views are taken once the list is complete. Adding to words afterwards could move its
    // strings and leave the views dangling.
    const std::vector<std::string_view> views(words.begin(), words.end());
    const CommandLine result = parseCommandLine(views);
    ASSERT_EQ(result.action, LaunchAction::Run) << result.error;
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "-");
    // The largest seed that fits; 18446744073709551616, one more, is among the mistakes below.
    EXPECT_EQ(o.seed, UINT64_MAX);
    // 23:59:58 is 86398 seconds, so 86398000000 microseconds. That is beyond 32 bits, hence the LL
    // factor.
    EXPECT_EQ(o.clockMicrosecondsSinceMidnight, (23 * 3600 + 59 * 60 + 58) * 1000000LL);
    // A list replaces the default of all three adapters, so leaving vga out turns it off.
    EXPECT_FALSE(o.adapters.vga);
    EXPECT_TRUE(o.adapters.ega);
    EXPECT_TRUE(o.adapters.cga);
    EXPECT_EQ(o.tracePath, "t.txt");
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.dataDirectory, "games");
    EXPECT_TRUE(o.dataDirectoryGiven);
    EXPECT_EQ(o.recordsPath, "r.txt");
    EXPECT_FALSE(o.mouseDriver);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.commandTail, "e n");
  }
}

TEST(CommandLine, TheDefaultsStandWhenNothingIsGiven) {
  const CommandLine result = parse({});
  ASSERT_EQ(result.action, LaunchAction::Run);
  const LaunchOptions& o = result.options;
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.clockMicrosecondsSinceMidnight);
  EXPECT_TRUE(o.adapters.vga && o.adapters.ega && o.adapters.cga);
  EXPECT_TRUE(o.mouseDriver);
  EXPECT_FALSE(o.tracePath);
  // Zero cannot come from the option, which refuses "0", so it marks a scale that was not given.
  EXPECT_EQ(o.scale, 0);
  EXPECT_EQ(o.dataDirectory, ".");
}

TEST(CommandLine, AdapterListsAndClocks) {
  struct Case {
    std::string_view adapters;
    bool vga, ega, cga;
  };
  // Order and repeats do not matter: "ega,ega" is just ega. "none" must stand alone, as "none,vga"
  // is refused below.
  for (const Case& c : std::vector<Case>{{"none", false, false, false},
                                         {"vga", true, false, false},
                                         {"cga,vga", true, false, true},
                                         {"ega,ega", false, true, false}}) {
    const CommandLine result = parse({"--adapters", c.adapters});
    ASSERT_EQ(result.action, LaunchAction::Run) << c.adapters;
    EXPECT_EQ(result.options.adapters.vga, c.vga) << c.adapters;
    EXPECT_EQ(result.options.adapters.ega, c.ega) << c.adapters;
    EXPECT_EQ(result.options.adapters.cga, c.cga) << c.adapters;
  }
  // Fields may have one digit, and midnight counts as a given clock of 0 microseconds.
  EXPECT_EQ(parse({"--clock", "0:0:0"}).options.clockMicrosecondsSinceMidnight, 0);
  // Leading zeros are still decimal: 07:05:09 is 25509 seconds.
  EXPECT_EQ(parse({"--clock", "07:05:09"}).options.clockMicrosecondsSinceMidnight,
            (7 * 3600 + 5 * 60 + 9) * 1000000LL);
}

TEST(CommandLine, TheWindowRecordsAndTheDataFolderCanBeTheXdgOne) {
  // --record is accepted here without --headless; the two together are a usage error.
  const CommandLine result = parse({"--record", "game.txt", "--xdg-data-dir", "v"});
  ASSERT_EQ(result.action, LaunchAction::Run) << result.error;
  EXPECT_EQ(result.options.recordPath, "game.txt");
  EXPECT_TRUE(result.options.xdgDataDirectory);
  EXPECT_EQ(result.options.commandTail, "v");
  // The last of --data-dir and --xdg-data-dir wins.
  EXPECT_FALSE(parse({"--xdg-data-dir", "--data-dir", "d"}).options.xdgDataDirectory);
  EXPECT_TRUE(parse({"--data-dir", "d", "--xdg-data-dir"}).options.xdgDataDirectory);
  EXPECT_FALSE(parse({}).options.xdgDataDirectory);
  EXPECT_FALSE(parse({}).options.recordPath);
}

TEST(CommandLine, AReplayPlaysInTheWindowOrBecomesAGif) {
  // --scale and --trace may go with a replay, unlike the seed, clock, adapters, mouse driver and
  // tail, which come from the recording.
  const CommandLine watched = parse({"--replay", "game.txt", "--scale", "2", "--trace", "t.txt"});
  ASSERT_EQ(watched.action, LaunchAction::Run) << watched.error;
  EXPECT_EQ(watched.options.replayPath, "game.txt");
  EXPECT_FALSE(watched.options.gifPath);
  EXPECT_FALSE(watched.options.replayFolder);
  // --gif and --replay-dir are valid here because --replay is present; either one without it is
  // refused.
  const CommandLine gif =
      parse({"--replay=game.txt", "--gif", "game.gif", "--replay-dir", "files", "--data-dir", "d"});
  ASSERT_EQ(gif.action, LaunchAction::Run) << gif.error;
  EXPECT_EQ(gif.options.gifPath, "game.gif");
  EXPECT_EQ(gif.options.replayFolder, "files");
  EXPECT_FALSE(parse({}).options.replayPath);
}

TEST(CommandLine, TheXdgDataFolder) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::optional<std::filesystem::path> folder;
  };
  // An unset, empty or relative first value falls back to .local/share under home. An empty home
  // counts as unset; joined as it is, it would give a folder relative to wherever the program was
  // started.
  const std::vector<Case> cases{
      {"/data", "/home/ann", "/data/karnolith"},
      {nullptr, "/home/ann", "/home/ann/.local/share/karnolith"},
      {"", "/home/ann", "/home/ann/.local/share/karnolith"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/karnolith"},  // not valid: ignored
      {"/data", nullptr, "/data/karnolith"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const Case& c : cases) {
    // The null check is needed for the message as well: streaming a null char pointer is
    // undefined.
    EXPECT_EQ(xdgDataFolder(c.xdgDataHome, c.home), c.folder)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
}

TEST(CommandLine, RecordsArePrintedOrClearedInsteadOfAGame) {
  using Command = LaunchOptions::RecordsCommand;
  // The argument is optional and must be joined with "=": "--records reset" is refused with a hint
  // at "--records=reset". The action stays Run, so recordsCommand alone tells this from a game.
  EXPECT_EQ(parse({"--records"}).options.recordsCommand, Command::Show);
  EXPECT_EQ(parse({"--records=reset", "--records-file", "r"}).options.recordsCommand,
            Command::Reset);
  EXPECT_EQ(parse({"--records"}).action, LaunchAction::Run);
  EXPECT_FALSE(parse({}).options.recordsCommand);
  // No game is played: what only a game needs is not asked for.
  EXPECT_EQ(parse({"--headless", "--records"}).action, LaunchAction::Run);
}

TEST(CommandLine, HelpAndVersionWinOverWhatFollows) {
  EXPECT_EQ(parse({"--help"}).action, LaunchAction::ShowHelp);
  EXPECT_EQ(parse({"--version", "--headless"}).action, LaunchAction::ShowVersion);
  // Words are read from left to right: valid options before --help do not stop it, but a mistake
  // before it, as in the next line, wins.
  EXPECT_EQ(parse({"--seed", "1", "--help"}).action, LaunchAction::ShowHelp);
  EXPECT_EQ(parse({"--bogus", "--help"}).action, LaunchAction::UsageError);
  // rfind with position 0 can match at the very start and nowhere else, which makes this a prefix
  // test.
  EXPECT_EQ(versionText().rfind("karnolith ", 0), 0u);
  EXPECT_NE(usageText().find("--headless"), std::string::npos);
}

TEST(CommandLine, HelpListsEveryOptionOnceWithItsArgument) {
  const std::string help = usageText();
  // An empty argument marks a switch. --records is checked apart, since its "[=reset]" follows the
  // name without a blank.
  const std::pair<std::string_view, std::string_view> options[] = {
      {"--data-dir", "DIR"},   {"--xdg-data-dir", ""}, {"--seed", "N"},
      {"--clock", "HH:MM:SS"}, {"--adapters", "LIST"}, {"--no-mouse-driver", ""},
      {"--trace", "FILE"},     {"--scale", "N"},       {"--fullscreen", ""},
      {"--record", "FILE"},    {"--replay", "FILE"},   {"--gif", "FILE"},
      {"--replay-dir", "DIR"}, {"--headless", ""},     {"--script", "FILE"},
      {"--help", ""},          {"--version", ""},      {"--records-file", "FILE"},
  };
  for (const auto& [option, argument] : options) {
    // The line start and the closing blank make the name match whole, so "--record" is not found
    // in "--records-file".
    const std::string listed = "\n  " + std::string(option) + " ";
    const std::size_t at = help.find(listed + std::string(argument));
    ASSERT_NE(at, std::string::npos) << option;
    // The second search leaves the argument out, so a repeat with a different argument is caught
    // too.
    EXPECT_EQ(help.find(listed, at + 1), std::string::npos) << option << " is listed twice";
    // Every option the help names is one the command line takes.
    std::vector<std::string_view> words{option};
    // "1" will do as a number, a file or a folder; the adapter list and the clock need values of
    // their own form.
    if (!argument.empty()) words.push_back(argument == "LIST" ? "vga" : "1");
    if (option == "--clock") words.back() = "12:00:00";
    // Other errors are fine here: --gif alone still fails for want of --replay. With no error the
    // text is empty and find gives npos, which passes as well.
    EXPECT_NE(parse(words).error.find("unrecognized"), 0u) << option;
  }
  EXPECT_NE(help.find("\n  --records[=reset]      print the records"), std::string::npos);
  // The column starts after 25 characters: two blanks, "--data-dir", a blank, "DIR" and nine more
  // blanks. A wrapped line must be indented just as far.
  for (const std::string_view line : {std::string_view("  --data-dir DIR         the folder"),
                                      std::string_view("\n                         (default:")}) {
    EXPECT_NE(help.find(line), std::string::npos) << "descriptions start in one column";
  }
}

TEST(CommandLine, MistakesAreUsageErrorsThatNameTheProblem) {
  struct Case {
    std::vector<std::string_view> words;
    std::string_view inMessage;
  };
  // Besides malformed values the table holds the rules between options: --headless and --script
  // need each other, and --record goes with neither a headless run nor a replay. A new rule of
  // this kind belongs here.
  const std::vector<Case> cases{
      {{"--bogus"}, "--bogus"},
      {{"--bogus=1"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"--headless"}, "--script"},
      {{"--script", "s.txt"}, "--headless"},
      {{"--headless", "--script"}, "requires an argument"},
      {{"--headless", "--script="}, "--script"},
      {{"--seed"}, "--seed"},
      {{"--seed", "-1"}, "seed"},
      {{"--seed", "12x"}, "seed"},
      {{"--seed", "18446744073709551616"}, "seed"},
      {{"--seed", "+3"}, "seed"},
      {{"--clock", "24:00:00"}, "clock"},
      {{"--clock", "12:60:00"}, "clock"},
      {{"--clock", "12:00"}, "clock"},
      {{"--clock", "12:00:00:00"}, "clock"},
      {{"--clock", "123:0:0"}, "clock"},
      {{"--adapters", ""}, "adapters"},
      {{"--adapters", "vga,"}, "adapters"},
      {{"--adapters", "VGA"}, "adapters"},
      {{"--adapters", "none,vga"}, "adapters"},
      {{"--adapters", "hercules"}, "adapters"},
      {{"--scale", "0"}, "scale"},
      {{"--scale", "17"}, "scale"},
      {{"--headless=yes"}, "doesn't allow"},
      {{"--no-mouse-driver=1"}, "doesn't allow"},
      {{"--trace="}, "--trace"},
      {{"--data-dir="}, "--data-dir"},
      {{"--record"}, "--record"},
      {{"--record="}, "--record"},
      {{"--headless", "--script", "s.txt", "--record", "r.txt"}, "--record"},
      {{"--xdg-data-dir=games"}, "doesn't allow"},
      {{"--gif", "g.gif"}, "--gif needs --replay"},
      {{"--replay-dir", "d"}, "--replay-dir works only with --replay"},
      {{"--replay="}, "--replay"},
      {{"--replay", "r.txt", "--headless", "--script", "s.txt"}, "--replay plays"},
      {{"--replay", "r.txt", "--record", "o.txt"}, "--record and --replay"},
      {{"--replay", "r.txt", "--seed", "3"}, "from the recording"},
      {{"--replay", "r.txt", "--clock", "10:00:00"}, "from the recording"},
      {{"--replay", "r.txt", "--adapters", "cga"}, "from the recording"},
      {{"--replay", "r.txt", "--no-mouse-driver"}, "from the recording"},
      {{"--replay", "r.txt", "c"}, "from the recording"},
      {{"--records=again"}, "invalid records command 'again'"},
      {{"--records", "reset"}, "--records=reset"},
      {{"--records-file="}, "--records-file"},
      {{"--records-file"}, "--records-file"},
  };
  for (const Case& c : cases) {
    const CommandLine result = parse(c.words);
    ASSERT_EQ(result.action, LaunchAction::UsageError) << c.inMessage;
    // A part of the message is enough, so rewording an error need not break this table.
    EXPECT_NE(result.error.find(c.inMessage), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace launcher
