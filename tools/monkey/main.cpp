// Plays the game at random, seed after seed, and reports crashes, missing texts and pictures, screens that
// cannot be left and memory that grows as scenes come and go.

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstring>

#include "app/options.h"
#include "tools/monkey/memory.h"
#include "tools/monkey/monkey.h"

namespace sixfold::monkey {
namespace {

// The defaults play one seed and skip the memory check, which runs only when sceneChanges is not
// 0.
struct Settings {
    std::uint64_t firstSeed = 1;
    int seeds = 1;
    std::int64_t frames = 3000;
    int sceneChanges = 0;
    int inputsPerScene = 20;
    double mostGrowthKiB = 256;
    Monkey::Rules rules;
    bool verbose = false;
};

#ifdef __SANITIZE_ADDRESS__
// When this is true, main() installs no signal handlers of its own.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// What a fatal signal prints: the seed, the scene and the latest inputs, written before each input.
char trail[4096] = "";

// A signal may strike in the middle of an allocation, so this neither formats nor allocates: it
// only writes out the text that keepTrail() has prepared.
void onFatalSignal(int signal) {
    const char* heading = "sixfold-monkey: fatal signal; ";
    [[maybe_unused]] auto written = write(STDERR_FILENO, heading, std::strlen(heading));
    written = write(STDERR_FILENO, trail, std::strlen(trail));
    // With the default action restored, the second signal ends the process as the first would
    // have, so the caller still sees which signal it was.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void keepTrail(std::uint64_t seed, drive::Session& session, const Monkey& monkey) {
    std::string text = fmt::format("seed {} in {}, after:", seed, session.engine().sceneName());
    for (const std::string& input : monkey.lastInputs()) text += " | " + input;
    text += '\n';
    // Copies at most 4095 bytes and never touches the last one, which has been zero from the
    // start, so the text always ends. strncpy() also fills the rest with zeros, which wipes what a
    // longer trail left behind.
    std::strncpy(trail, text.c_str(), sizeof trail - 1);
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Returns how many faults the seed found.
std::size_t playSeed(const Settings& settings, std::uint64_t seed) {
    const auto began = std::chrono::steady_clock::now();
    // Each seed gets a new session, and with it a new temporary data folder, so nothing carries
    // over from the seed before. The same seed goes to the game and to the monkey.
    drive::Session session(Options{.seed = seed, .verbose = settings.verbose});
    Monkey monkey(session, seed, settings.rules);
    monkey.start();
    // Frames that start() has used do not count. If it ends at frame 120, a run of 3000 frames
    // lasts until the clock shows 3120.
    const std::int64_t first = session.engine().clock.frame;
    // The clock is read only between inputs, so an input that takes several frames may overshoot
    // the limit. The loop relies on act() to move the clock on.
    while (session.engine().clock.frame - first < settings.frames) {
        keepTrail(seed, session, monkey);
        monkey.act();
    }
    const auto& findings = monkey.findings();
    fmt::print("seed {}: {} frames in {:.1f} s, {} scene changes, {} faults\n  frames by scene: {}\n", seed,
               session.engine().clock.frame - first, seconds(began), monkey.sceneChanges(), monkey.faults(),
               fmt::join(monkey.framesByScene(), " "));
    fmt::print("  states by scene: {}\n", fmt::join(monkey.statesByScene(), " "));
    for (const Finding& finding : findings) fmt::print("  {}\n", describe(finding));
    // A later seed may crash the process, and text still in the buffer would be lost with it.
    std::fflush(stdout);
    // Every finding is printed above, but the exit code depends on this count.
    return monkey.faults();
}

std::string shown(const MemoryUse& use) {
    return fmt::format("{} nodes, heap {:.0f} KiB, textures {:.0f} KiB, resident {:.1f} MiB", use.liveNodes,
                       use.heapBytes / 1024.0, use.textureBytes / 1024.0, use.residentBytes / 1048576.0);
}

// True when the heap after the last round is no larger than after the second, give or take the allowance.
bool checkMemory(const Settings& settings) {
    drive::Session session(Options{.seed = settings.firstSeed, .verbose = settings.verbose});
    Monkey::Rules rules = settings.rules;
    // changeScenes() opens the scenes itself and counts them; jumps by the monkey would add
    // changes that it does not know of.
    rules.jumpsPerMille = 0;
    Monkey player(session, settings.firstSeed, rules);
    player.start();
    const auto began = std::chrono::steady_clock::now();
    const SceneRounds rounds = changeScenes(
        session, {settings.sceneChanges, settings.inputsPerScene, settings.rules.drawEvery > 0}, &player);
    // Needs two rounds, or at() throws. A round that has begun is always finished, so with 10
    // scenes a round, 11 changes are enough for two and 10 are not.
    const MemoryUse& warm = rounds.afterRound.at(1);
    const MemoryUse& last = rounds.afterRound.back();
    fmt::print(
        "memory over {} scene changes ({} a round) in {:.1f} s:\n  after round 2: {}\n  at the end:    {}\n",
        rounds.afterRound.size() * rounds.scenesPerRound, rounds.scenesPerRound, seconds(began), shown(warm),
        shown(last));
    std::vector<std::int64_t> heaps;
    for (const MemoryUse& use : rounds.afterRound) heaps.push_back(use.heapBytes / 1024);
    fmt::print("  heap after each round, KiB: {}\n", fmt::join(heaps, " "));
    for (const Finding& finding : player.findings()) fmt::print("  {}\n", describe(finding));
    // Signed, so a heap that shrank passes. From 51200 to 51400 KiB is a growth of 200, within the
    // default allowance of 256; 51500 would be too much.
    const double growthKiB = (last.heapBytes - warm.heapBytes) / 1024.0;
    // Between inputs the lobby may rightly show more or less; without them it must be the same each time.
    const bool sameNodes = last.liveNodes == warm.liveNodes || settings.inputsPerScene > 0;
    // A fault that the monkey met on the way fails the check even when the memory is level.
    const bool steady = sameNodes && growthKiB <= settings.mostGrowthKiB && player.faults() == 0;
    if (!steady)
        fmt::print("  the memory grew: {:+.0f} KiB, {:+} nodes\n", growthKiB,
                   last.liveNodes - warm.liveNodes);
    return steady;
}

}  // namespace
}  // namespace sixfold::monkey

int main(int argc, char** argv) try {
    using namespace sixfold::monkey;
    Settings settings;
    CLI::App app("Plays Sixfold at random against the local server and reports what went wrong.");
    app.add_option("--seed", settings.firstSeed, "The first seed");
    app.add_option("--seeds", settings.seeds, "How many seeds, one after another")
        ->check(CLI::PositiveNumber);
    app.add_option("--frames", settings.frames, "Frames of play for each seed");
    app.add_option("--draw-every", settings.rules.drawEvery,
                   "Draw on an offscreen window every that many frames");
    app.add_option("--jumps", settings.rules.jumpsPerMille,
                   "Of a thousand inputs, how many open another scene");
    app.add_option("--stuck-seconds", settings.rules.stuckSeconds, "How long a screen may stand still");
    app.add_option("--scene-changes", settings.sceneChanges,
                   "Afterwards, change scenes this often and check that the memory stays level")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--inputs-per-scene", settings.inputsPerScene, "Of the monkey's in that check");
    app.add_option("--most-growth", settings.mostGrowthKiB, "KiB that the heap may grow by in that check");
    app.add_flag("--verbose", settings.verbose, "The game's debug log on standard error");
    // Returns from main() at once for --help or for arguments that do not parse.
    CLI11_PARSE(app, argc, argv);

    // The sanitizer's own report, with its stack, is worth more.
    if (!kSanitized) {
        for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
            std::signal(signal, onFatalSignal);
    }
    std::size_t findings = 0;
    // With --seed 5 and --seeds 3 this plays 5, 6 and 7. A seed with faults does not stop the ones
    // after it.
    for (int seed = 0; seed < settings.seeds; ++seed)
        findings += playSeed(settings, settings.firstSeed + seed);
    // The check runs even when the seeds found faults, so one run reports both.
    const bool steady = settings.sceneChanges == 0 || checkMemory(settings);
    return findings == 0 && steady ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    // An exception from any seed or from the memory check lands here and ends the run; the seeds
    // that remain are not played.
    fmt::print(stderr, "sixfold-monkey: {}\n", error.what());
    return EXIT_FAILURE;
}
