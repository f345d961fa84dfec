#include "server/campaign.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "server/catalogue_checks.h"
#include "server/json_file.h"
#include "server/lobby.h"
#include "server/rewards_fit.h"

namespace sixfold::server {
namespace {

constexpr int kIdsPerDifficulty = 100;
constexpr int kIdsPerDungeon = 1000;
constexpr int kFirstChapterScenario = 4;
constexpr int kStageNames = 70000;         // plus the stage's number
constexpr int kStageDescriptions = 70100;  // likewise
constexpr int kDungeonTexts = 71000;  // plus 100 for each dungeon: its description, then the floors' names
constexpr int kTextsPerDungeon = 100;
constexpr int kDungeonBattlefield = 6;

// A stage's number counts on across chapters below 100, the ids of one difficulty, and its name's text id
// below its description's. The difficulties' ids stay below the first dungeon's, and a dungeon's floors
// below its next hundred texts.
constexpr Bounds kChapters{1, (kIdsPerDifficulty - 1) / kStagesPerChapter};
constexpr Bounds kDifficulties{1, kIdsPerDungeon / kIdsPerDifficulty};
constexpr Bounds kFloors{1, kTextsPerDungeon - 1};
// The units of one side of a battle.
constexpr Bounds kArmySize{1, 12};
constexpr char kVillain = '*';

// A curve has at most 100 points, and is walked over at most the stages of a difficulty or a dungeon's
// floors.
constexpr int kMostPoints = 100;
static_assert(std::int64_t{kChapters.most} * kStagesPerChapter * kMostPoints <= kIntMost);
static_assert(std::int64_t{kFloors.most} * kMostPoints <= kIntMost);
// Every stage's id is one that a stored record may name.
static_assert(kDifficulties.most * kIdsPerDifficulty + kIdsPerDifficulty - 1 <= kStageIds.most);
static_assert(kDungeonCount * kIdsPerDungeon + kFloors.most <= kStageIds.most);

// A curve of evenly spaced points, and the value at `step` (from 1) of `steps` on the line through them.
struct Curve {
    std::vector<int> points;

    int along(int step, int steps) const {
        const int span = std::max(1, steps - 1);
        const int place = (step - 1) * (static_cast<int>(points.size()) - 1);
        const int from = points.at(place / span);
        if (place % span == 0) return from;
        const int to = points.at(place / span + 1);
        // Worked out in 64 bits: the step between two ints may not fit one. What lies between them does.
        return static_cast<int>(from + (std::int64_t{to} - from) * (place % span) / span);
    }
};

// What grows from stage to stage. A value on a curve lies between two of its points, so their bounds hold it.
struct Curves {
    Curve level, strength, cost, exp, gold;
};

Curves readCurves(const Field& field) {
    return field.object([&](Fields& row) {
        const auto curve = [&](const char* key, const Bounds& each) {
            return Curve{row.numbers(key, {1, kMostPoints}, each)};
        };
        // Enemies may stand above the last level of the unit table, where they are taken at the last.
        return Curves{.level = curve("level", kLevels),
                      .strength = curve("strength", {1, 1000}),
                      .cost = curve("cost", kPrice),
                      .exp = curve("exp", {0, kMostHeld}),
                      .gold = curve("gold", {0, kMostHeld})};
    });
}

// A possible prize as written: its reward, the places it is given at, and how its amount grows.
struct DropLine {
    Drop drop;
    int from = 1, to = 0;
    bool grows = false;
};

// What a win gives is never refused, and what cannot be held waits in a letter: a reward that a new player
// could not receive would wait in every new player's post box.
void requireReceivable(const Place& place, const Holdings& start, const Reward& reward,
                       std::string_view given) {
    Holdings after = start;
    after.add(reward);
    after.requireHeld(place, given);
}

// A drop's amounts are multiplied by up to `multiplier`, and by its place when it grows. What a win gives is
// never refused, so a player must be able to hold the most at the worst place.
DropLine readDropLine(Fields& row, const Catalogue& catalogue, const Holdings& start, const Bounds& places,
                      const Bounds& chance, int multiplier) {
    DropLine line{
        .drop = {.reward = readReward(row.at("reward"), catalogue), .chance = row.number("chance", chance)},
        .from = row.number("from", places, static_cast<int>(places.least)),
        .to = row.number("to", places, static_cast<int>(places.most)),
        .grows = row.flag("grows", false)};
    if (line.to < line.from) row.at("to").refuse(fmt::format("it must be at least /from, {}", line.from));
    line.drop.most =
        row.number("most", rewardAmounts(catalogue, line.drop.reward.type), line.drop.reward.amount);
    if (line.drop.most < line.drop.reward.amount)
        row.at("most").refuse(
            fmt::format("it must be at least the reward's amount, {}", line.drop.reward.amount));
    const int place = line.grows ? line.to : line.from;
    const std::int64_t factor = std::int64_t{multiplier} * (line.grows ? place : 1);
    const std::int64_t most = line.drop.most * factor;
    if (const Bounds amounts = rewardAmounts(catalogue, line.drop.reward.type); !amounts.holds(most)) {
        row.self().refuse(
            fmt::format("at place {}, times {}, it gives up to {}: {}", place, factor, most, amounts.rule()));
    }
    requireReceivable(row.self().place(), start,
                      {line.drop.reward.type, line.drop.reward.id, static_cast<int>(most)},
                      fmt::format("at place {}, times {}, its most", place, factor));
    return line;
}

// The drops whose places hold `place`, with their amounts multiplied: readDropLine has bounded the products,
// and the factor is at most the difficulties times a dungeon's floors.
static_assert(std::int64_t{kDifficulties.most} * kFloors.most <= kIntMost);
std::vector<Drop> dropsAt(const std::vector<DropLine>& lines, int place, int multiplier) {
    std::vector<Drop> chosen;
    for (const DropLine& line : lines) {
        if (place < line.from || place > line.to) continue;
        const int factor = multiplier * (line.grows ? place : 1);
        Drop drop = line.drop;
        drop.most *= factor;
        drop.reward.amount *= factor;
        chosen.push_back(drop);
    }
    return chosen;
}

std::vector<DropLine> readDropLines(const Field& field, const Catalogue& catalogue, const Holdings& start,
                                    const Bounds& places, const Bounds& chance, int multiplier) {
    return field.list(kRows, [&](const Field& line) {
        return line.object(
            [&](Fields& row) { return readDropLine(row, catalogue, start, places, chance, multiplier); });
    });
}

// An army is written as one letter for each unit: a troop of the file's table, or '*' for the villain. A
// battle with no enemy would go straight to its result.
struct Armies {
    int officer = kNone;
    std::map<char, int> troops;  // soldier classes by letter

    std::vector<Enemy> read(const Field& field, bool villainAllowed, const Enemy& villain = {}) const {
        const std::string letters = field.text(static_cast<std::size_t>(kArmySize.most));
        if (letters.empty()) field.refuse(fmt::format("it must name from 1 to {} units", kArmySize.most));
        std::vector<Enemy> army;
        for (const char letter : letters) {
            if (letter == kVillain && villainAllowed) {
                army.push_back(villain);
            } else if (const auto troop = troops.find(letter); troop != troops.end()) {
                army.push_back({officer, troop->second});
            } else {
                field.refuse(fmt::format("'{}' is no troop of /troops{}", letter,
                                         villainAllowed ? ", nor '*' for the villain" : ""));
            }
        }
        return army;
    }
};

Armies readArmies(Fields& fields, const Catalogue& catalogue) {
    Armies armies;
    const Field officer = fields.at("officer");
    armies.officer = requireRow(officer.place(), catalogue.heroes, officer.number(kHeroIds), "hero").id;
    fields.at("troops").members({1, 26}, [&](const std::string& letter, const Field& troop) {
        if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z')
            troop.refuse("a troop is named by one capital letter");
        armies.troops[letter[0]] =
            requireRow(troop.place(), catalogue.classes, troop.number(kSmallIds), "soldier class").id;
    });
    return armies;
}

// The rank reward grows with the difficulty, and every rank reward is given, so each must be holdable.
Reward readRankReward(const Field& field, const Catalogue& catalogue, const Holdings& start,
                      int difficulties) {
    const Reward reward = readReward(field, catalogue);
    const std::int64_t most = std::int64_t{reward.amount} * difficulties;
    if (const Bounds amounts = rewardAmounts(catalogue, reward.type); !amounts.holds(most))
        field.refuse(fmt::format("at the hardest difficulty it gives {}: {}", most, amounts.rule()));
    requireReceivable(field.place(), start, {reward.type, reward.id, static_cast<int>(most)},
                      "the reward at the hardest difficulty");
    return reward;
}

struct Chapter {
    Enemy villain;
    std::vector<std::vector<Enemy>> armies;  // by place
    std::map<int, Reward> firstWins;         // by place
    Field drops;
    std::vector<DropLine> lines;
};

constexpr Bounds kPlaces{1, kStagesPerChapter};

Chapter readChapter(Fields& row, const Armies& armies, const Catalogue& catalogue, const Holdings& start,
                    int difficulties) {
    const Field villain = row.at("villain");
    villain.size({2, 2});
    Chapter chapter{
        .villain = {requireRow(villain[0].place(), catalogue.heroes, villain[0].number(kHeroIds), "hero").id,
                    requireRow(villain[1].place(), catalogue.classes, villain[1].number(kSmallIds),
                               "soldier class")
                        .id},
        .drops = row.at("drops")};
    chapter.armies =
        row.at("armies").list(Bounds{kStagesPerChapter, kStagesPerChapter},
                              [&](const Field& army) { return armies.read(army, true, chapter.villain); });
    row.at("firstWins").members({0, kStagesPerChapter}, [&](const std::string& place, const Field& reward) {
        const int number = std::atoi(place.c_str());
        if (place != std::to_string(number) || !kPlaces.holds(number))
            reward.refuse(
                fmt::format("a first win is named by its stage's place, from 1 to {}", kStagesPerChapter));
        chapter.firstWins[number] = readReward(reward, catalogue);
        requireReceivable(reward.place(), start, chapter.firstWins[number], "the first win");
    });
    // A stage's drops are multiplied by its difficulty's number.
    chapter.lines = readDropLines(chapter.drops, catalogue, start, kPlaces, kPercent, difficulties);
    return chapter;
}

// A dungeon floor draws among its drops by weight, and every drop rolls its amount within its range.
void requireDrawable(const Stage& stage, const std::string& name) {
    if (stage.dungeon != 0) requireWeights(name, stage.drops, [](const Drop& drop) { return drop.chance; });
}

void applyCurves(Stage& stage, const Curves& curves, int steps) {
    stage.level = curves.level.along(stage.number, steps);
    stage.strength = curves.strength.along(stage.number, steps);
    stage.cost = curves.cost.along(stage.number, steps);
    stage.exp = curves.exp.along(stage.number, steps);
    stage.gold = curves.gold.along(stage.number, steps);
}

struct Outline {
    std::vector<Curves> difficulties;
    std::vector<Chapter> chapters;
    Reward rankReward, chapterRankReward;
};

Stage campaignStage(const Outline& outline, int difficulty, int number) {
    const int chapterIndex = (number - 1) / kStagesPerChapter;
    const int place = (number - 1) % kStagesPerChapter + 1;
    const bool endsChapter = place == kStagesPerChapter;
    const Chapter& chapter = outline.chapters[chapterIndex];
    Stage stage{.id = difficulty * kIdsPerDifficulty + number,
                .chapter = chapterIndex + 1,
                .number = number,
                .difficulty = difficulty,
                .name = kStageNames + number,
                .description = kStageDescriptions + number,
                .battlefield = chapterIndex};
    applyCurves(stage, outline.difficulties[difficulty],
                static_cast<int>(outline.chapters.size()) * kStagesPerChapter);
    stage.enemies = chapter.armies[place - 1];
    stage.drops = dropsAt(chapter.lines, place, difficulty + 1);
    Reward forRank = endsChapter ? outline.chapterRankReward : outline.rankReward;
    forRank.amount *= difficulty + 1;
    stage.bestRankReward = forRank;
    if (number > 1) stage.winFirst.push_back(stage.id - 1);

    if (difficulty > 0) {
        stage.winFirst.push_back((difficulty - 1) * kIdsPerDifficulty + stage.chapter * kStagesPerChapter);
        return stage;
    }
    if (place == 1) stage.openingScenario = kFirstChapterScenario + 2 * chapterIndex;
    if (endsChapter) stage.closingScenario = kFirstChapterScenario + 2 * chapterIndex + 1;
    if (const auto firstWin = chapter.firstWins.find(place); firstWin != chapter.firstWins.end())
        stage.firstWinReward = firstWin->second;
    return stage;
}

void readDungeon(const Field& field, int dungeon, const Armies& armies, const Curves& curves,
                 int difficulties, const Catalogue& catalogue, const Holdings& start, Campaign& out) {
    field.object([&](Fields& row) {
        const std::vector<std::vector<Enemy>> floors =
            row.at("armies").list(kFloors, [&](const Field& army) { return armies.read(army, false); });
        const Field drops = row.at("drops");
        const int count = static_cast<int>(floors.size());
        const std::vector<DropLine> lines = readDropLines(drops, catalogue, start, {1, count}, kWeight, 1);
        const int texts = kDungeonTexts + dungeon * kTextsPerDungeon;
        for (int floor = 1; floor <= count; ++floor) {
            Stage stage{.id = dungeon * kIdsPerDungeon + floor,
                        .dungeon = dungeon,
                        .chapter = 1,
                        .number = floor,
                        .difficulty = (floor - 1) * difficulties / count,
                        .name = texts + floor,
                        .description = texts,
                        .battlefield = kDungeonBattlefield};
            applyCurves(stage, curves, count);
            stage.enemies = floors[floor - 1];
            stage.drops = dropsAt(lines, floor, 1);
            requireDrawable(stage,
                            fmt::format("{}: {} on floor {}", drops.place().file, drops.pointer(), floor));
            if (floor > 1) stage.winFirst.push_back(stage.id - 1);
            out.stages.push_back(stage);
        }
    });
}

Campaign readCampaign(const Field& file, const Catalogue& catalogue, const Holdings& start) {
    return file.object([&](Fields& fields) {
        const Armies armies = readArmies(fields, catalogue);
        Outline outline{.difficulties =
                            fields.at("difficulties").list(kDifficulties, [&](const Field& curves) {
                                return readCurves(curves);
                            })};
        const int difficulties = static_cast<int>(outline.difficulties.size());
        outline.rankReward = readRankReward(fields.at("rankReward"), catalogue, start, difficulties);
        outline.chapterRankReward =
            readRankReward(fields.at("chapterRankReward"), catalogue, start, difficulties);
        // The map opens on the first stage of the campaign.
        outline.chapters = fields.at("chapters").list(kChapters, [&](const Field& chapter) {
            return chapter.object(
                [&](Fields& row) { return readChapter(row, armies, catalogue, start, difficulties); });
        });
        Campaign campaign{.chapters = static_cast<int>(outline.chapters.size())};
        campaign.lastScenario = kFirstChapterScenario + 2 * campaign.chapters - 1;
        for (int difficulty = 0; difficulty < difficulties; ++difficulty) {
            for (int number = 1; number <= campaign.chapters * kStagesPerChapter; ++number)
                campaign.stages.push_back(campaignStage(outline, difficulty, number));
        }
        const Curves floors = readCurves(fields.at("floors"));
        const Field dungeons = fields.at("dungeons");
        dungeons.size({kDungeonCount, kDungeonCount});
        for (int dungeon = 1; dungeon <= kDungeonCount; ++dungeon)
            readDungeon(dungeons[dungeon - 1], dungeon, armies, floors, difficulties, catalogue, start,
                        campaign);
        return campaign;
    });
}

}  // namespace

StageRecord recordOf(const Player& player, int stageId) {
    const auto record = player.stages.find(stageId);
    return record == player.stages.end() ? StageRecord{} : record->second;
}

bool isOpen(const Stage& stage, const Player& player) {
    return std::ranges::all_of(stage.winFirst, [&](int id) { return recordOf(player, id).wins > 0; });
}

int Campaign::chapterThatGives(int hero) const {
    const auto stage =
        std::ranges::find(stages, std::optional(Reward{RewardType::kHero, hero}), &Stage::firstWinReward);
    return stage == stages.end() ? kNone : stage->chapter;
}

int Campaign::nextStage(const Player& player) const {
    const Stage* last = stages.find(player.lastStage);
    if (!last) return stages.front().id;
    const auto next = std::ranges::find_if(stages, [&](const Stage& stage) {
        return stage.dungeon == 0 && stage.difficulty == last->difficulty &&
               recordOf(player, stage.id).wins == 0;
    });
    return next != stages.end() && isOpen(*next, player) ? next->id : last->id;
}

int Campaign::highestOpenStage(const Player& player) const {
    int highest = kNone;
    for (const Stage& stage : stages) {
        if (stage.dungeon == 0 && isOpen(stage, player)) highest = stage.id;
    }
    return highest;
}

Campaign loadCampaign(const std::filesystem::path& folder, const Catalogue& catalogue, const NewPlayer& kit) {
    Campaign campaign;
    const Holdings start = Holdings::ofNewPlayer(catalogue, kit);
    readCatalogueFile(folder, "campaign.json",
                      [&](const Field& file) { campaign = readCampaign(file, catalogue, start); });
    return campaign;
}

}  // namespace sixfold::server
