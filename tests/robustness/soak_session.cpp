// A soak session: runs of the program one after another on random input, each checked.
#include "soak_session.h"

#include "launcher/replay_header.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>

#include "flow/program.h"
#include "flow/start_up.h"
#include "platform/pc.h"
#include "robustness_support.h"

namespace robustness {
namespace {

constexpr std::int64_t kSecondUs = 1000000;

// Noon, a minute before midnight (the clock wraps during play), or any second of the day.
std::int64_t launchTime(RandomInput& random) {
  // Half of the launches are at noon, a quarter fall from 23:59:00 to 23:59:50 and a quarter
  // anywhere in the day. All are whole seconds.
  const int choice = static_cast<int>(random.below(4));
  if (choice == 0) return (23 * 3600 + 59 * 60 + random.between(0, 50)) * kSecondUs;
  if (choice == 1) return random.between(0, 24 * 3600 - 1) * kSecondUs;
  return 12LL * 3600 * kSecondUs;
}

// Keeps the files a run starts from, so that a failed run can be played again from them.
struct Files {
  std::string setup;
  std::string saved;
  bool hasSetup = false;
  bool hasSaved = false;
};

// The flags tell a missing file from an empty one, since both leave an empty string here.
Files filesIn(const std::filesystem::path& directory) {
  Files files;
  files.hasSetup = std::filesystem::is_regular_file(directory / "zr.def");
  files.hasSaved = std::filesystem::is_regular_file(directory / "zr.tmp");
  if (files.hasSetup) files.setup = readFile(directory / "zr.def");
  if (files.hasSaved) files.saved = readFile(directory / "zr.tmp");
  return files;
}

std::filesystem::path keepForReplay(const SoakConfig& config, const Files& files,
                                    const RunSettings& run,
                                    const std::vector<std::string>& failures) {
  std::filesystem::path folder = config.directory;
  // += extends the last name instead of adding a level, so "soak" gets a sibling "soak-failed"
  // that stays when the session folder is emptied.
  folder += "-failed";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (files.hasSetup) writeFile(folder / "zr.def", files.setup);
  if (files.hasSaved) writeFile(folder / "zr.tmp", files.saved);
  writeFile(folder / "script.txt", run.script);
  std::string notes = replayCommand(run) + "\n";
  for (const std::string& failure : failures) notes += failure + "\n";
  writeFile(folder / "replay.txt", notes);
  return folder;
}

}  // namespace

// Names script.txt without a folder, so it must be run from inside the replay folder. What follows
// the bare "--" is the program's own command tail. The script text isn't used, so the command can
// be built before the run has one.
std::string replayCommand(const RunSettings& run) {
  return "karnolith --headless --script script.txt --seed " + std::to_string(run.seed) +
         " --clock " + launcher::timeOfDayText(run.launchUs) +
         (run.mouseDriver ? "" : " --no-mouse-driver") + " -- " + run.commandTail;
}

SoakResult runSoak(const SoakConfig& config, bool keepScripts) {
  SoakResult result;
  std::filesystem::remove_all(config.directory);
  std::filesystem::create_directories(config.directory);
  // Only the set-up is laid down, so the first run finds no saved game. Later runs start from
  // whatever files the one before left.
  writeFile(config.directory / "zr.def", std::string(kFirstSetUp));

  RandomInput random(config.seed);
  long left = config.inputs;
  for (int runNumber = 1; left > 0; ++runNumber) {
    RunSettings run;
    run.commandTail = std::string(1, config.profileLetter);
    if (!config.mouse) {
      // Without a mouse, odd runs have no driver and even runs have one that the tail turns down:
      // with letter v, run 1 gets "v" and run 2 gets "v n".
      run.mouseDriver = runNumber % 2 == 0;
      if (run.mouseDriver) run.commandTail += " n";
    }
    // The seed, launch time and input count are drawn from the same generator that later makes the
    // input. Adding or moving a draw changes everything after it for a given session seed.
    run.seed = random.below(1u << 30);
    run.launchUs = launchTime(random);
    // The last run may be shorter than shortestRun: with 200 inputs left it gets at most 200.
    const long inputs = std::min<long>(left, random.between(config.shortestRun, config.longestRun));
    // Read before the program starts, because the run may overwrite both files and a replay needs
    // them as they were.
    const Files before = filesIn(config.directory);

    platform::PcConfig pcConfig;
    pcConfig.mouseDriverInstalled = run.mouseDriver;
    pcConfig.launchMicrosecondsSinceMidnight = run.launchUs;
    pcConfig.dataDirectory = config.directory;
    platform::Pc pc(pcConfig);
    flow::Program program(pc);
    program.commandTail = run.commandTail;
    program.seedOverride = run.seed;
    const std::size_t failuresBefore = result.failures.size();
    SoakChecker checker(program, result.figures, result.failures,
                        "run " + std::to_string(runNumber) + " (" + replayCommand(run) + ")");
    // Put in place before startUp, so that the checker hears of the program's file traffic from
    // its start.
    pc.setFileStore(std::make_unique<ObservedFileStore>(config.directory, checker));
    SoakFrontEnd frontEnd(random, checker, inputs);
    pc.attach(&frontEnd);

    // Stays -1 unless the run ends through ProgramEnd, whether startUp returns or another
    // exception comes out.
    int status = -1;
    try {
      flow::startUp(program);
    } catch (const platform::ProgramEnd& end) {
      status = end.status;
    } catch (const std::exception& error) {
      checker.failed(std::string("the program threw: ") + error.what());
    }
    checker.ended(status);

    ++result.figures.runs;
    result.figures.inputs += frontEnd.inputsUsed();
    // A run that used no input still costs one, otherwise the loop might never finish. The figures
    // keep the true count.
    left -= std::max<long>(frontEnd.inputsUsed(), 1);
    run.script = frontEnd.script();
    // The checker adds to the same failure list, so growth means this run failed. The script is
    // fetched above because keepForReplay writes it out. The session stops here, and the failed
    // run keeps its script whatever keepScripts says.
    if (result.failures.size() > failuresBefore) {
      result.replayFolder = keepForReplay(config, before, run, result.failures);
      result.runs.push_back(std::move(run));
      break;
    }
    if (keepScripts) {
      const Files after = filesIn(config.directory);
      run.setupAfter = after.setup;
      run.savedAfter = after.saved;
    } else {
      run.script.clear();
    }
    result.runs.push_back(std::move(run));
  }
  return result;
}

}  // namespace robustness
