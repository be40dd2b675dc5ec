// The rooms depend one way: every #include of src/ and of tests/ follows an edge of
// room_edges.txt, and the table itself has no cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kCheckout = KARNOLITH_CHECKOUT;
const fs::path kSources = kCheckout / "src";
const fs::path kTests = kCheckout / "tests";
const fs::path kTable = KARNOLITH_ROOM_EDGES;

using Edges = std::map<std::string, std::set<std::string>>;

// What a folder of tests/ named after no room keeps: the edges of `room` ("-": it includes no
// room; "*": it tests the whole program and may include every room), and the folders beside
// src/ whose headers it reads besides.
struct TestFolder {
  std::string room;
  std::set<std::string> outside;
};

struct Table {
  Edges edges;
  std::map<std::string, TestFolder> testFolders;  // by their path under tests/
};

Table readTable() {
  Table table;
  std::ifstream in(kTable);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream words(line);
    std::string name;
    words >> name;
    EXPECT_EQ(name.back(), ':') << "a line of the table starts with its name and a colon";
    name.pop_back();
    if (name.rfind("tests/", 0) == 0) {
      TestFolder& folder = table.testFolders[name.substr(6)];
      words >> folder.room;
      for (std::string other; words >> other;) folder.outside.insert(other);
      continue;
    }
    std::set<std::string>& below = table.edges[name];
    for (std::string other; words >> other;) below.insert(other);
  }
  return table;
}

// The room of a file of src/: its folder, "main" for the files at the top.
std::string roomOfSource(const fs::path& relative) {
  const std::string folder = relative.parent_path().generic_string();
  return folder.empty() ? "main" : folder;
}

// The room whose edges a folder of tests/ keeps: the table's word for it, else the room it is
// named after; nothing when it is neither.
std::optional<TestFolder> roomOfTestFolder(const Table& table, const std::string& folder) {
  if (const auto named = table.testFolders.find(folder); named != table.testFolders.end())
    return named->second;
  if (table.edges.count(folder)) return TestFolder{folder, {}};
  return std::nullopt;
}

struct Include {
  fs::path file;  // relative to its tree (src/ or tests/)
  int line;
  std::string target;
};

std::vector<Include> includesUnder(const fs::path& tree) {
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    const fs::path extension = entry.path().extension();
    if (extension != ".h" && extension != ".cpp") continue;
    if (entry.path().generic_string().find("/node_modules/") != std::string::npos) continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string directive = "#include \"";
      if (line.rfind(directive, 0) != 0) continue;
      const std::size_t end = line.find('"', directive.size());
      includes.push_back({fs::relative(entry.path(), tree), number,
                          line.substr(directive.size(), end - directive.size())});
    }
  }
  return includes;
}

std::string where(const Include& include) {
  return include.file.generic_string() + ":" + std::to_string(include.line) + " includes " +
         include.target;
}

TEST(Rooms, EveryIncludeOfTheSourcesFollowsAnAllowedEdge) {
  const Table table = readTable();
  const std::vector<Include> includes = includesUnder(kSources);
  ASSERT_GT(includes.size(), 100u) << "the sources were not found in " << kSources;
  for (const Include& include : includes) {
    const std::string from = roomOfSource(include.file);
    ASSERT_TRUE(table.edges.count(from)) << "the room " << from << " is not in " << kTable;
    EXPECT_TRUE(fs::exists(kSources / include.target))
        << where(include) << ", which src/ does not hold";
    const std::string to = roomOfSource(include.target);
    if (to == from) continue;
    EXPECT_TRUE(table.edges.at(from).count(to))
        << where(include) << ": the room " << from << " may not include " << to;
  }
}

// A test includes what its room may include: the rooms below it, and their tests' helpers.
// An include is looked for where the compiler looks: beside the file, in tests/, in src/;
// then in the folders beside src/ that the table lets the test folder read.
TEST(Rooms, EveryIncludeOfTheTestsKeepsTheEdgesOfTheRoomTheyTest) {
  const Table table = readTable();
  const std::vector<Include> includes = includesUnder(kTests);
  ASSERT_GT(includes.size(), 100u) << "the tests were not found in " << kTests;
  for (const Include& include : includes) {
    const std::string folder = include.file.parent_path().generic_string();
    const std::optional<TestFolder> from = roomOfTestFolder(table, folder);
    ASSERT_TRUE(from) << "tests/" << folder << " is named after no room: give it a line "
                      << "tests/" << folder << ": in " << kTable;
    std::optional<std::string> to;
    if (fs::exists(kTests / folder / include.target)) {
      to = from->room;
    } else if (fs::exists(kTests / include.target)) {
      const std::string helperFolder = fs::path(include.target).parent_path().generic_string();
      const std::optional<TestFolder> helper = roomOfTestFolder(table, helperFolder);
      if (!helper) {
        ADD_FAILURE() << "tests/" << where(include) << " of tests/" << helperFolder
                      << ", which is named after no room";
        continue;
      }
      to = helper->room;
    } else if (fs::exists(kSources / include.target)) {
      to = roomOfSource(include.target);
    } else {
      for (const std::string& outside : from->outside) {
        if (fs::exists(kCheckout / outside / include.target)) to = outside;
      }
    }
    if (!to) {
      ADD_FAILURE() << "tests/" << where(include) << ", which neither src/ nor tests/ holds";
      continue;
    }
    const bool allowed = *to == from->room || from->outside.count(*to) ||
                         (from->room == "*" && table.edges.count(*to)) ||
                         (table.edges.count(from->room) && table.edges.at(from->room).count(*to));
    EXPECT_TRUE(allowed) << "tests/" << where(include) << ": tests/" << folder
                         << " keeps the edges of " << from->room << ", which may not include "
                         << *to;
  }
}

TEST(Rooms, TheTableHasNoCycleAndNamesOnlyItsRooms) {
  const Table table = readTable();
  const Edges& allowed = table.edges;
  std::map<std::string, int> state;  // 1 on the path being walked, 2 done
  std::function<void(const std::string&)> walk = [&](const std::string& room) {
    ASSERT_TRUE(allowed.count(room)) << room << " is named but has no line of its own";
    if (state[room] == 2) return;
    ASSERT_NE(state[room], 1) << "the rooms include each other round a cycle through " << room;
    state[room] = 1;
    for (const std::string& below : allowed.at(room)) walk(below);
    state[room] = 2;
  };
  for (const auto& [room, below] : allowed) walk(room);
  for (const auto& [folder, keeps] : table.testFolders) {
    EXPECT_TRUE(keeps.room == "-" || keeps.room == "*" || allowed.count(keeps.room))
        << "tests/" << folder << " keeps the edges of " << keeps.room << ", which is no room";
    EXPECT_TRUE(fs::is_directory(kTests / folder)) << "tests/" << folder << " is no folder";
    for (const std::string& outside : keeps.outside) {
      EXPECT_TRUE(fs::is_directory(kCheckout / outside)) << outside << " is no folder";
    }
  }
}

}  // namespace
