// The game's rig on the program's own record, for the flow's tests of what comes around a
// game: loading it, saving it, playing it as the main loop does (Save writes "zr.tmp").
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "flow/main_loop.h"
#include "flow/program.h"
#include "game/game_play_fixture.h"

namespace game_test {

using ProgramRig = BasicGameRig<flow::Program, flow::playGame>;

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game file of tests/data/games.
inline std::filesystem::path gameData(const std::string& name) {
  return std::filesystem::path(KARNOLITH_TEST_DATA) / "games" / name;
}

}  // namespace game_test
