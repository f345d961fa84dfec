// Plays the campaign with no screen, to show that it can be finished and how hard it is.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>

#include "scenes/common/play_start.h"
#include "tools/campaign/campaigner.h"

namespace sixfold::campaign {
namespace {

// The most days the campaign may take; falling short of the last stage within them makes the whole
// run fail.
constexpr int kMostDays = 60;
constexpr int kLastChapter = 6;
constexpr int kFirstStageOfLastChapter = 41;
constexpr int kTrials = 100;
// Both bounds are in real seconds and apply to the median battle of the chapters. Dungeon battles
// are left out of it.
constexpr float kShortestTypicalStage = 60;
constexpr float kLongestTypicalStage = 180;

struct Options {
    std::filesystem::path catalogue;
    std::uint64_t seed = 1;
    bool frugal = false;
    bool verbose = false;
};

void printBattle(const Battle& battle) {
    // A stalled battle has `won` false just like a lost one; only `decided` tells them apart.
    const char* outcome = battle.result.won ? "won" : battle.result.decided ? "lost" : "stalled";
    fmt::print("day {:2}  stage {:4} (level {:2})  army level {:2}  {:3.0f} s  {} rank {}\n", battle.day,
               battle.stage, battle.stageLevel, battle.armyLevel, battle.result.realSeconds, outcome,
               battle.rank);
}

// Prints a line on the battles that `counts` picks, and returns the seconds of their median.
float printSummary(const std::string& title, std::vector<Battle> battles, const auto& counts) {
    // `battles` is a copy, so filtering and sorting it leaves the caller's list in the order of
    // play.
    std::erase_if(battles, std::not_fn(counts));
    // With nothing to summarise no line is printed, and the 0 returned lies below
    // kShortestTypicalStage, so an empty campaign does not pass as well paced.
    if (battles.empty()) return 0;
    // Copied before the sort, while the back is still the latest battle played. Afterwards the
    // back is the longest one.
    const Battle last = battles.back();
    // Stalled battles count as losses here.
    const auto losses =
        std::ranges::count_if(battles, [](const Battle& battle) { return !battle.result.won; });
    std::ranges::sort(battles, {}, [](const Battle& battle) { return battle.result.realSeconds; });
    // With an even number this is the upper of the two middle battles: of 4 it takes index 2, the
    // third shortest.
    const float median = battles[battles.size() / 2].result.realSeconds;
    fmt::print("{:9}  {:7}  {:4}  {:8}  {:10}  {:3.0f} / {:3.0f} / {:3.0f}\n", title, battles.size(), losses,
               last.day, last.armyLevel, battles.front().result.realSeconds, median,
               battles.back().result.realSeconds);
    return median;
}

// `own`'s side of one battle against the enemy of another. The server would not let it skip ahead.
battle::HandOver againstEnemyOf(battle::HandOver own, const battle::HandOver& other) {
    // One predicate picks both what is erased and what is copied, so no enemy of the old battle
    // stays and no unit of the other battle's own side comes along.
    const auto swapEnemies = [](auto& records, const auto& others, auto isEnemy) {
        std::erase_if(records, isEnemy);
        std::ranges::copy_if(others, std::back_inserter(records), isEnemy);
    };
    swapEnemies(own.sUnit, other.sUnit, [](const auto& unit) { return unit.side == battle::SIDE::ENEMY; });
    // Heroes with a negative `idx` are the enemy's, and skills point to their hero by the same
    // number in `hIdx`.
    swapEnemies(own.sHero, other.sHero, [](const auto& hero) { return hero.idx < 0; });
    swapEnemies(own.sSkill, other.sSkill, [](const auto& skill) { return skill.hIdx < 0; });
    return own;
}

// Returns whether the army of an untouched account wins the first stage and loses the last chapter's first.
bool tryNewArmy(const Options& options, const std::vector<Battle>& battles) {
    // A second session with an account of its own, so the army is the one a player starts with and
    // not the one the campaign raised.
    Session session(options.catalogue, options.seed);
    battle::SeededDice dice(options.seed);
    const battle::HandOver army = readPlayStart(session.call(kPlayStartEndpoint, {{"sIdx", 1}}), {});
    // Takes the enemy from the first battle recorded on that stage. There must be one, since the
    // result of the search is used unchecked; run() gets here only after a cleared campaign.
    const auto winsOn = [&](int stage) {
        const battle::HandOver armies =
            againstEnemyOf(army, std::ranges::find(battles, stage, &Battle::stage)->armies);
        int wins = 0;
        float seconds = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            // The armies are the same in each try; only the dice move on.
            const FightResult result = fight(armies, session.stores().soldierTypes, dice);
            wins += result.won;
            seconds += result.realSeconds;
        }
        fmt::print("A new player's army wins stage {} in {} of {} tries, of {:.0f} s on average.\n", stage,
                   wins, kTrials, seconds / kTrials);
        return wins;
    };
    // At least nine wins in ten: 90 of 100 gives 900 >= 900 and passes, 89 gives 890 and does not.
    const bool startsGently = winsOn(1) * 10 >= kTrials * 9;
    if (options.verbose) std::ranges::for_each(std::array{2, 3, 4, 8}, winsOn);
    // The trial stands before `startsGently` so that it is run and printed even if the first stage
    // already went badly.
    return winsOn(kFirstStageOfLastChapter) == 0 && startsGently;
}

bool run(const Options& options) {
    Session session(options.catalogue, options.seed);
    Campaigner campaigner(session, options.seed, !options.frugal);
    const bool cleared = campaigner.play(kMostDays);
    const std::vector<Battle>& battles = campaigner.battles();
    if (options.verbose) std::ranges::for_each(battles, printBattle);

    fmt::print("           battles  lost  last day  army level  real seconds (least / median / most)\n");
    for (int chapter = 1; chapter <= kLastChapter; ++chapter) {
        printSummary(fmt::format("chapter {}", chapter), battles,
                     [=](const Battle& battle) { return battle.chapter == chapter; });
    }
    const float typical =
        printSummary("campaign", battles, [](const Battle& battle) { return battle.chapter != 0; });
    printSummary("dungeons", battles, [](const Battle& battle) { return battle.chapter == 0; });
    const bool wellPaced = typical >= kShortestTypicalStage && typical <= kLongestTypicalStage;
    const auto stalled =
        std::ranges::count_if(battles, [](const Battle& battle) { return !battle.result.decided; });
    fmt::print("{} after {} battles ({} stalled) on day {}.\n", cleared ? "Cleared" : "NOT cleared",
               battles.size(), stalled, session.day());
    if (!wellPaced) fmt::print("The campaign's median battle is NOT between one and three minutes.\n");
    // Without a cleared campaign the new army is not tried at all; a badly paced one still gets
    // its trial, because `wellPaced` comes last.
    return cleared && tryNewArmy(options, battles) && wellPaced;
}

}  // namespace
}  // namespace sixfold::campaign

// The try block spans the whole body, so a failure to find the program's own path is reported like
// any other.
int main(int argc, char** argv) try {
    // The default catalogue is found from the program's own location, so it does not depend on the
    // working directory.
    sixfold::campaign::Options options{std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                                       "../assets/catalogue"};
    CLI::App app("Plays Sixfold's six chapters through the local server and the real simulation.");
    app.add_option("--seed", options.seed, "Of the server's dice and the battles'")
        ->check(CLI::PositiveNumber);
    app.add_option("--catalogue", options.catalogue, "Another catalogue folder, such as server/catalogue");
    app.add_flag("--frugal", options.frugal, "Never summon");
    app.add_flag("--verbose", options.verbose, "List every battle");
    // Leaves main at once, with CLI11's own exit code, after --help or a bad argument.
    CLI11_PARSE(app, argc, argv);
    return sixfold::campaign::run(options) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "sixfold-campaign: {}\n", error.what());
    return EXIT_FAILURE;
}
