// The rooms depend one way: every #include of src/ follows an edge of room_edges.txt, and the
// table itself has no cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSources = KARNOLITH_SOURCE_DIR;
const fs::path kTable = KARNOLITH_ROOM_EDGES;

using Edges = std::map<std::string, std::set<std::string>>;

Edges allowedEdges() {
  Edges edges;
  std::ifstream in(kTable);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream words(line);
    std::string room;
    words >> room;
    EXPECT_EQ(room.back(), ':') << "a line of the table starts with its room and a colon";
    room.pop_back();
    std::set<std::string>& below = edges[room];
    for (std::string other; words >> other;) below.insert(other);
  }
  return edges;
}

// The room of a file of src/: its folder, "main" for the files at the top.
std::string roomOf(const fs::path& relative) {
  const std::string folder = relative.parent_path().generic_string();
  return folder.empty() ? "main" : folder;
}

struct Include {
  fs::path file;  // relative to src/
  int line;
  std::string target;
};

std::vector<Include> includesOfTheSources() {
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    const fs::path extension = entry.path().extension();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string directive = "#include \"";
      if (line.rfind(directive, 0) != 0) continue;
      const std::size_t end = line.find('"', directive.size());
      includes.push_back({fs::relative(entry.path(), kSources), number,
                          line.substr(directive.size(), end - directive.size())});
    }
  }
  return includes;
}

TEST(Rooms, EveryIncludeFollowsAnAllowedEdge) {
  const Edges allowed = allowedEdges();
  const std::vector<Include> includes = includesOfTheSources();
  ASSERT_GT(includes.size(), 100u) << "the sources were not found in " << kSources;
  for (const Include& include : includes) {
    const std::string from = roomOf(include.file);
    ASSERT_TRUE(allowed.count(from)) << "the room " << from << " is not in " << kTable;
    EXPECT_TRUE(fs::exists(kSources / include.target))
        << include.file.generic_string() << ":" << include.line << " includes " << include.target
        << ", which src/ does not hold";
    const std::string to = roomOf(include.target);
    if (to == from) continue;
    EXPECT_TRUE(allowed.at(from).count(to))
        << include.file.generic_string() << ":" << include.line << " includes " << include.target
        << ": the room " << from << " may not include " << to;
  }
}

TEST(Rooms, TheTableHasNoCycleAndNamesOnlyItsRooms) {
  const Edges allowed = allowedEdges();
  std::map<std::string, int> state;  // 1 on the path being walked, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> walk = [&](const std::string& room) {
    ASSERT_TRUE(allowed.count(room)) << room << " is named but has no line of its own";
    if (state[room] == 2) return;
    ASSERT_NE(state[room], 1) << "the rooms include each other round a cycle through " << room;
    state[room] = 1;
    for (const std::string& below : allowed.at(room)) walk(below);
    state[room] = 2;
  };
  for (const auto& [room, below] : allowed) walk(room);
}

}  // namespace
