// The page's contract: one JSON object of named sections, every name the page knows a number,
// a notice or an end by given once.
#include "platform/web/page_contract.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/web/page_event.h"

namespace {

using platform::web::PageContract;

// Compares the contract builder's JSON text character for character, then checks the names and
// numbers handed to the page for clashes. The builder tests use made-up sections, while the later
// ones take the real tables, front-end contract and page names. Uniqueness is tested by filling a
// std::set and comparing its size or contents, since a repeated entry would leave the set smaller.
// The tests share no state and can run in any order.
TEST(PageContract, SectionsAreOneJsonObject) {
  PageContract launcher;
  launcher.texts("files", {{"setup", "zr.def"}, {"savedGame", "zr.tmp"}});
  PageContract contract;
  contract.numbers("storeOutcomes", {{"Kept", 0}, {"Full", 1}})
      .list("namedKeys", {"Enter", "ArrowUp"})
      .list("empty", {})
      .merge(launcher);
  // Sections keep the order they were added in, and merged ones follow those already there, so
  // reordering the calls above changes this text.
  EXPECT_EQ(contract.json(),
            R"({"storeOutcomes":{"Kept":0,"Full":1},"namedKeys":["Enter","ArrowUp"],)"
            R"("empty":[],"files":{"setup":"zr.def","savedGame":"zr.tmp"}})");
  EXPECT_EQ(PageContract{}.json(), "{}");
}

TEST(PageContract, TextsAreEscaped) {
  EXPECT_EQ(platform::web::jsonString("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(platform::web::jsonString(std::string("tab\there\nnul", 12) + '\0'),
            R"("tab\u0009here\u000anul\u0000")");
  // C3 A9 is one UTF-8 character, and its bytes pass through unescaped.
  EXPECT_EQ(platform::web::jsonString("zr (1).tmp \xC3\xA9"), "\"zr (1).tmp \xC3\xA9\"");
}

TEST(PageContract, TheFrontEndNamesEveryEventKindAndModifierOnce) {
  std::set<int> kinds;
  std::set<std::string_view> names;
  for (const auto& [name, kind] : platform::web::kPageEventKinds) {
    kinds.insert(static_cast<int>(kind));
    names.insert(name);
  }
  EXPECT_EQ(kinds.size(), platform::web::kPageEventKinds.size());
  EXPECT_EQ(names.size(), platform::web::kPageEventKinds.size());
  EXPECT_EQ(*kinds.begin(), 1);  // 0 is the page's "nothing queued"
  int bits = 0;
  for (const auto& modifier : platform::web::kPageModifiers) {
    // A modifier may not reuse a bit of an earlier one: a second value of 1 after Shift would give
    // 1 & 1 = 1.
    EXPECT_EQ(bits & modifier.value, 0) << modifier.name;
    bits |= modifier.value;
  }
  const std::string json = platform::web::frontEndContract().json();
  // Fragments left open at the end allow further entries to follow; those closed by a brace fix
  // the section's last entry too.
  for (const std::string_view section :
       {R"("eventKinds":{"Key":1,"PointerMove":2,)", R"("modifiers":{"Shift":1,)",
        R"("buttons":{"Left":1,"Right":2})", R"("namedKeys":[)",
        R"("storeOutcomes":{"Kept":0,"StorageFull":1,"NoStorage":2})",
        R"("storedSize":{"NoSuchFile":-1,"NotBytes":-2})"}) {
    EXPECT_NE(json.find(section), std::string::npos) << section;
  }
  EXPECT_NE(json.find(R"("Enter")"), std::string::npos);
}

TEST(PageContract, NoticesAndEndsHaveNamesOfTheirOwn) {
  using platform::EndCause;
  using platform::Notice;
  std::set<std::string_view> notices;
  for (const Notice notice : {Notice::SetupSaved, Notice::GameSaved, Notice::SavedGameLoaded,
                              Notice::ExitScreenWaiting}) {
    notices.insert(platform::web::pageNameOf(notice));
  }
  EXPECT_EQ(notices, (std::set<std::string_view>{"SetupSaved", "GameSaved", "SavedGameLoaded",
                                                 "ExitScreenWaiting"}));
  std::set<std::string_view> causes;
  for (const EndCause cause : {EndCause::Ended, EndCause::F12, EndCause::Exit, EndCause::Boss,
                               EndCause::CannotRun, EndCause::ScriptRanOut, EndCause::Signal}) {
    causes.insert(platform::web::pageNameOf(cause));
  }
  EXPECT_EQ(causes.size(), 7u);
  // Seven different names could still include one empty name, so that is ruled out separately.
  EXPECT_FALSE(causes.contains(""));
}

}  // namespace
