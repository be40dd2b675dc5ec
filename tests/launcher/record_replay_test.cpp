// Recording a game at the window and replaying it headless: a random player's games, each
// replayed from what the recorder wrote, end as the window's did; watched at a random viewer's
// pace (pauses, steps, speeds), they end as the headless replay does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "flow/program.h"
#include "flow/start_up.h"
#include "platform/headless/input_recorder.h"
#include "platform/headless/replay_player.h"
#include "platform/pc.h"
#include "support/launcher/headless_run.h"
#include "support/test_machine.h"

namespace {

using platform::KeyStroke;
using platform::Pc;
using platform::headless::InputRecorder;

constexpr KeyStroke kF12{0, 134};
constexpr std::uint16_t kLeft = platform::kLeftButton;
constexpr std::uint16_t kRight = platform::kRightButton;

// A player at the window, at random: moves, clicks and holds, keys from every screen's set,
// each coming during a wait or during a read (right before a wait, or while a button is held);
// reads take from no time to 3 ms of the host's clock, and waits end now and then with nothing.
class RandomPlayer : public platform::FrontEnd {
 public:
  RandomPlayer(std::uint64_t seed, int inputs) : random_(seed) {
    for (int i = 0; i < inputs; ++i) inputs_.push_back(randomInput());
  }

  void letTimePass(Pc& pc, platform::TimeToPay time) override {
    hostUs_ += time.reason == platform::TimeToPay::Reason::Beep ? time.us : pick(0, 3000);
    ++readsSince_;
    if (!done() && readsSince_ >= inputs_[next_].reads) deliver(pc);
    if (done() && readsSince_ > kReadsBeforeTheEnd) end(pc);  // a button may still be held
    pc.advanceTo(std::max(pc.nowUs(), hostUs_));
  }
  void waitForInput(Pc& pc) override {
    hostUs_ += pick(1000, 3000000);
    if (!done() && inputs_[next_].atWait && pick(0, 3) != 0) deliver(pc);
    if (done()) end(pc);
    pc.advanceTo(std::max(pc.nowUs(), hostUs_));
  }

 private:
  struct Input {
    std::function<void(Pc&)> apply;
    bool atWait;  // else during the read `reads` after the last input; a held button keeps
    int reads;    // the game reading, so an input of a wait comes after this many reads then
  };

  static constexpr int kReadsBeforeTheEnd = 100;

  // With nothing left to give, the player ends the game: F12, or closes the window.
  void end(Pc& pc) {
    if (ended_) return;
    ended_ = true;
    if (pick(0, 1) == 0) pc.endProgram(platform::exit_status::Ended);
    pc.pressKey(kF12);
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool done() const { return next_ == inputs_.size(); }
  void deliver(Pc& pc) {
    inputs_[next_++].apply(pc);
    readsSince_ = 0;
  }

  Input randomInput() {
    static const std::vector<KeyStroke> kKeys{
        {'p', 0}, {13, 28}, {32, 57}, {0, 72},  {0, 80},  {0, 75},  {0, 77},  {0, 71},
        {0, 79},  {0, 73},  {0, 81},  {'s', 0}, {'h', 0}, {'l', 0}, {'a', 0}, {'n', 0},
        {'r', 0}, {'c', 0}, {'m', 0}, {'g', 0}, {'2', 0}, {'4', 0}, {'6', 0}, {'8', 0},
        {'3', 0}, {'9', 0}, {'P', 0}, {'H', 0}, {'q', 0}, {0, 15}};
    static const std::vector<KeyStroke> kRareKeys{{27, 1}, {'e', 0}, {'x', 0}, {'b', 0}};
    Input input{{}, pick(0, 9) < 6, 0};
    input.reads = input.atWait ? pick(200, 3000) : (pick(0, 1) ? pick(0, 3) : pick(4, 60));
    const int kind = pick(0, 99);
    if (kind < 30) {
      const int x = pick(0, 639), y = pick(0, 479);
      input.apply = [x, y](Pc& pc) { pc.mouse().hostMoveTo(x, y); };
    } else if (kind < 55) {
      const std::uint16_t button = pick(0, 3) ? kLeft : kRight;
      const bool down = pick(0, 1) != 0;
      input.apply = [button, down](Pc& pc) {
        const std::uint16_t held = pc.mouse().hostButtons();
        pc.mouse().hostSetButtons(down ? held | button : held & ~button);
      };
    } else {
      const KeyStroke stroke =
          kind == 99 ? kRareKeys[static_cast<std::size_t>(pick(0, 3))]
                     : kKeys[static_cast<std::size_t>(pick(0, static_cast<int>(kKeys.size()) - 1))];
      input.apply = [stroke](Pc& pc) { pc.pressKey(stroke); };
    }
    return input;
  }

  std::mt19937_64 random_;
  std::vector<Input> inputs_;
  std::size_t next_ = 0;
  int readsSince_ = 0;
  std::int64_t hostUs_ = 0;
  bool ended_ = false;
};

// A viewer of a replay, at random: pauses and goes on, steps to the next input, plays faster and
// slower, on a clock of its own that a wait moves on by its time-out; leaves once it is over.
class RandomViewer final : public platform::ReplayHost {
 public:
  explicit RandomViewer(std::uint64_t seed) : random_(seed) {}

  std::int64_t hostNowUs() override { return nowUs_; }
  std::vector<platform::ReplayControl> takeControls() override {
    using C = platform::ReplayControl;
    static constexpr C kControls[] = {C::PauseOrGoOn, C::StepToNextInput, C::Faster, C::Slower};
    if (std::uniform_int_distribution<int>(0, 300)(random_) == 0)
      queued_.push_back(kControls[std::uniform_int_distribution<int>(0, 3)(random_)]);
    std::vector<C> taken;
    taken.swap(queued_);
    return taken;
  }
  void waitForViewer(std::optional<int> timeoutMs) override {
    if (timeoutMs) {
      nowUs_ += std::int64_t{*timeoutMs} * 1000;
    } else {
      // Paused, or at the end: go on, or leave.
      queued_.push_back(over_ ? platform::ReplayControl::Leave
                              : platform::ReplayControl::PauseOrGoOn);
      nowUs_ += 1000;
    }
  }
  void present(platform::DisplayAdapter& display, std::optional<platform::Point>) override {
    display.takeDamage();
  }
  void showStatus(std::string_view text) override { over_ = text.ends_with("· end"); }

 private:
  std::mt19937_64 random_;
  std::int64_t nowUs_ = 0;
  std::vector<platform::ReplayControl> queued_;
  bool over_ = false;
};

std::string fileIn(const std::filesystem::path& folder, const char* name) {
  std::ifstream in(folder / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a game leaves behind that a replay must give again.
struct Outcome {
  int status;
  std::vector<std::string> trace;
  flow::ProgramState state;
  game::Board board;
  std::uint64_t nextRandom;
  std::string setupFile;
  std::string savedGame;
};

Outcome outcomeOf(int status, std::vector<std::string> trace, flow::Program& program,
                  const std::filesystem::path& folder) {
  return Outcome{status,
                 std::move(trace),
                 program.state,
                 program.board,
                 program.random.nextBits(),
                 fileIn(folder, "zr.def"),
                 fileIn(folder, "zr.tmp")};
}

void expectSameOutcome(const Outcome& window, const Outcome& replay, const std::string& what) {
  EXPECT_EQ(replay.status, window.status) << what;
  EXPECT_EQ(replay.trace, window.trace) << what;
  EXPECT_EQ(replay.state.adapter, window.state.adapter) << what;
  EXPECT_EQ(replay.state.carriedLine, window.state.carriedLine) << what;
  EXPECT_TRUE(replay.state.options == window.state.options) << what;
  EXPECT_EQ(replay.board.state, window.board.state) << what;
  EXPECT_EQ(replay.board.mine, window.board.mine) << what;
  EXPECT_EQ(replay.board.gold, window.board.gold) << what;
  EXPECT_EQ(replay.board.goldFound, window.board.goldFound) << what;
  EXPECT_EQ(replay.nextRandom, window.nextRandom) << what;
  EXPECT_EQ(replay.setupFile, window.setupFile) << what;
  EXPECT_EQ(replay.savedGame, window.savedGame) << what;
}

class FreshFolders : public ::testing::Test {
 protected:
  std::filesystem::path folder(const std::string& name) {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("karnolith-recorder-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    folders_.push_back(path);
    return path;
  }
  ~FreshFolders() override {
    std::error_code ignored;
    for (const auto& path : folders_) std::filesystem::remove_all(path, ignored);
  }

 private:
  std::vector<std::filesystem::path> folders_;
};

using RecordAndReplay = FreshFolders;

TEST_F(RecordAndReplay, TheReplayPlaysTheSameGameAsTheWindow) {
  bool uncoveredSome = false;
  bool savedSome = false;
  for (const std::string tail : {"", "n", "c", "e"}) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      const std::string what = "tail '" + tail + "', player " + std::to_string(seed);
      platform::PcConfig config;
      config.dataDirectory = folder("window");

      std::ostringstream recorded;
      Outcome window{};
      {
        Pc pc(config);
        std::vector<std::string> trace;
        pc.setTrace([&trace](std::string_view line) { trace.emplace_back(line); });
        RandomPlayer player(seed, 400);
        InputRecorder recorder(player, recorded, "# a random player\n");
        pc.attach(&recorder);
        flow::Program program(pc);
        program.commandTail = tail;
        program.seedOverride = seed;
        const int status = testing_support::runUntilEnd([&] { flow::startUp(program); });
        recorder.programEnding(pc, status);
        window = outcomeOf(status, std::move(trace), program, config.dataDirectory);
      }

      config.dataDirectory = folder("replay");
      testing_support::HeadlessRun replay(recorded.str(), config);
      const int status = replay.run(tail, seed);
      expectSameOutcome(
          window, outcomeOf(status, replay.trace, replay.program, config.dataDirectory), what);

      config.dataDirectory = folder("watched");
      {
        Pc pc(config);
        std::vector<std::string> trace;
        pc.setTrace([&trace](std::string_view line) { trace.emplace_back(line); });
        RandomViewer viewer(seed);
        platform::headless::ReplayPlayer watched(
            platform::headless::parseScript(recorded.str()).script.value(), viewer);
        pc.attach(&watched);
        flow::Program program(pc);
        program.commandTail = tail;
        program.seedOverride = seed;
        const int watchedStatus = testing_support::runUntilEnd([&] { flow::startUp(program); });
        expectSameOutcome(window,
                          outcomeOf(watchedStatus, std::move(trace), program, config.dataDirectory),
                          what + ", watched");
      }
      for (const std::int16_t state : window.board.state) uncoveredSome |= state == 1;
      savedSome |= !window.savedGame.empty();
    }
  }
  // The players did play: squares were uncovered and games saved.
  EXPECT_TRUE(uncoveredSome);
  EXPECT_TRUE(savedSome);
}

}  // namespace
