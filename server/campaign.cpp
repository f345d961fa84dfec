#include "server/campaign.h"

#include <fmt/core.h>

#include <algorithm>

#include "server/catalogue_checks.h"
#include "server/json_file.h"

namespace sixfold::server {
namespace {

using json = CheckedJson;

constexpr int kIdsPerDifficulty = 100;
constexpr int kIdsPerDungeon = 1000;
constexpr int kFirstChapterScenario = 4;
constexpr int kStageNames = 70000;         // plus the stage's number
constexpr int kStageDescriptions = 70100;  // likewise
constexpr int kDungeonTexts = 71000;  // plus 100 for each dungeon: its description, then the floors' names
constexpr int kTextsPerDungeon = 100;
constexpr int kDungeonBattlefield = 6;

// The value at `step` (from 1) of `steps`, on the line through the evenly spaced points of `curve`.
int along(const json& curve, int step, int steps) {
    const int span = std::max(1, steps - 1);
    const int place = (step - 1) * (static_cast<int>(curve.size()) - 1);
    const int from = curve.at(place / span);
    if (place % span == 0) return from;
    const int to = curve.at(place / span + 1);
    // Worked out in 64 bits: the step between two ints may not fit one. What lies between them does.
    return static_cast<int>(from + (std::int64_t{to} - from) * (place % span) / span);
}

// An army is written as one letter for each unit: a troop of the file's table, or '*' for the villain. A
// battle with no enemy would go straight to its result.
std::vector<Enemy> readArmy(const json& file, const std::string& letters, const std::string& name,
                            const Enemy& villain = {}) {
    requireNotEmpty("the army of " + name, letters.size());
    std::vector<Enemy> army;
    for (const char letter : letters) {
        army.push_back(letter == '*' ? villain
                                     : Enemy{file.at("officer"), file.at("troops").at(std::string{letter})});
    }
    return army;
}

// The officer leads every troop, and each chapter's villain the army of its last stage.
void checkEnemies(const json& file, const Catalogue& catalogue) {
    requireRow("the officer", catalogue.heroes, file.at("officer").get<int>(), "hero");
    for (const json& soldierClass : file.at("troops"))
        requireRow("the troops", catalogue.classes, soldierClass.get<int>(), "soldier class");
    int chapter = 0;
    for (const json& outline : file.at("chapters")) {
        const std::string name = fmt::format("the villain of chapter {}", ++chapter);
        requireRow(name, catalogue.heroes, outline.at("villain").at(0).get<int>(), "hero");
        requireRow(name, catalogue.classes, outline.at("villain").at(1).get<int>(), "soldier class");
    }
}

// The drops whose range "from" to "to" holds the stage, with their amounts multiplied in 64 bits.
std::vector<Drop> readDrops(const json& drops, int place, int multiplier, const std::string& name) {
    std::vector<Drop> chosen;
    for (const json& entry : drops) {
        if (place < entry.value("from", place) || place > entry.value("to", place)) continue;
        Drop drop{entry.at("reward"), 0, entry.at("chance")};
        const std::int64_t factor = std::int64_t{multiplier} * (entry.value("grows", false) ? place : 1);
        const std::string amount =
            fmt::format("the amount of {} from {}", spellingOf(drop.reward.type).name, name);
        drop.most = fitted(amount, entry.value("most", drop.reward.amount) * factor);
        drop.reward.amount = fitted(amount, drop.reward.amount * factor);
        chosen.push_back(drop);
    }
    return chosen;
}

// A dungeon floor draws among its drops by weight, and every drop rolls its amount within its range.
void requireDrawable(const Stage& stage, const std::string& name, const Catalogue& catalogue) {
    if (stage.dungeon != 0) {
        requireWeights("the drops of " + name, stage.drops, [](const Drop& drop) { return drop.chance; });
    }
    for (const Drop& drop : stage.drops) {
        requireReward("the drops of " + name, catalogue, drop.reward);
        requireRange(fmt::format("the amount of {} from {}", spellingOf(drop.reward.type).name, name),
                     drop.reward.amount, drop.most);
    }
}

void applyCurves(Stage& stage, const json& curves, int steps) {
    const auto valueOf = [&](const char* name) { return along(curves.at(name), stage.number, steps); };
    stage.level = valueOf("level");
    stage.strength = valueOf("strength");
    stage.cost = valueOf("cost");
    stage.exp = valueOf("exp");
    stage.gold = valueOf("gold");
}

Stage campaignStage(const json& file, const Catalogue& catalogue, int difficulty, int number) {
    const int chapterIndex = (number - 1) / kStagesPerChapter;
    const int place = (number - 1) % kStagesPerChapter + 1;
    const bool endsChapter = place == kStagesPerChapter;
    const json& chapter = file.at("chapters").at(chapterIndex);
    Stage stage{.id = difficulty * kIdsPerDifficulty + number,
                .chapter = chapterIndex + 1,
                .number = number,
                .difficulty = difficulty,
                .name = kStageNames + number,
                .description = kStageDescriptions + number,
                .battlefield = chapterIndex};
    applyCurves(stage, file.at("difficulties").at(difficulty),
                static_cast<int>(file.at("chapters").size()) * kStagesPerChapter);
    const Enemy villain{chapter.at("villain").at(0), chapter.at("villain").at(1)};
    const std::string outline = fmt::format("stage {} of chapter {}", place, stage.chapter);
    stage.enemies = readArmy(file, chapter.at("armies").at(place - 1), outline, villain);
    const std::string name = fmt::format("{} at difficulty {}", outline, difficulty);
    stage.drops = readDrops(chapter.at("drops"), place, difficulty + 1, name);
    requireDrawable(stage, name, catalogue);
    const char* rankReward = endsChapter ? "chapterRankReward" : "rankReward";
    Reward forRank = file.at(rankReward).get<Reward>();
    const std::string rankName = fmt::format("the {} at difficulty {}", rankReward, difficulty);
    forRank.amount = fitted(rankName, std::int64_t{forRank.amount} * (difficulty + 1));
    requireReward(rankName, catalogue, forRank);
    stage.bestRankReward = forRank;
    if (number > 1) stage.winFirst.push_back(stage.id - 1);

    if (difficulty > 0) {
        stage.winFirst.push_back((difficulty - 1) * kIdsPerDifficulty + stage.chapter * kStagesPerChapter);
        return stage;
    }
    if (place == 1) stage.openingScenario = kFirstChapterScenario + 2 * chapterIndex;
    if (endsChapter) stage.closingScenario = kFirstChapterScenario + 2 * chapterIndex + 1;
    if (const json& firstWins = chapter.at("firstWins"); firstWins.contains(std::to_string(place))) {
        stage.firstWinReward = firstWins.at(std::to_string(place)).get<Reward>();
        requireReward("the first win of " + outline, catalogue, *stage.firstWinReward);
    }
    return stage;
}

Stage dungeonFloor(const json& file, const Catalogue& catalogue, int dungeon, int floor) {
    const json& outline = file.at("dungeons").at(dungeon - 1);
    const int floors = static_cast<int>(outline.at("armies").size());
    const int texts = kDungeonTexts + dungeon * kTextsPerDungeon;
    Stage stage{.id = dungeon * kIdsPerDungeon + floor,
                .dungeon = dungeon,
                .chapter = 1,
                .number = floor,
                .difficulty = (floor - 1) * static_cast<int>(file.at("difficulties").size()) / floors,
                .name = texts + floor,
                .description = texts,
                .battlefield = kDungeonBattlefield};
    applyCurves(stage, file.at("floors"), floors);
    const std::string name = fmt::format("floor {} of dungeon {}", floor, dungeon);
    stage.enemies = readArmy(file, outline.at("armies").at(floor - 1), name);
    stage.drops = readDrops(outline.at("drops"), floor, 1, name);
    requireDrawable(stage, name, catalogue);
    if (floor > 1) stage.winFirst.push_back(stage.id - 1);
    return stage;
}

Campaign readCampaign(const json& file, const Catalogue& catalogue) {
    // The map opens on the first stage of the campaign.
    requireNotEmpty("the table of chapters", file.at("chapters").size());
    requireNotEmpty("the table of difficulties", file.at("difficulties").size());
    checkEnemies(file, catalogue);
    Campaign campaign{.chapters = static_cast<int>(file.at("chapters").size())};
    campaign.lastScenario = kFirstChapterScenario + 2 * campaign.chapters - 1;
    for (int difficulty = 0; difficulty < std::ssize(file.at("difficulties")); ++difficulty) {
        for (int number = 1; number <= campaign.chapters * kStagesPerChapter; ++number) {
            campaign.stages.push_back(campaignStage(file, catalogue, difficulty, number));
        }
    }
    for (int dungeon = 1; dungeon <= kDungeonCount; ++dungeon) {
        for (int floor = 1; floor <= std::ssize(file.at("dungeons").at(dungeon - 1).at("armies")); ++floor) {
            campaign.stages.push_back(dungeonFloor(file, catalogue, dungeon, floor));
        }
    }
    return campaign;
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

Campaign loadCampaign(const std::filesystem::path& folder, const Catalogue& catalogue) {
    Campaign campaign;
    readJsonFile(folder / "campaign.json",
                 [&](const json& file) { campaign = readCampaign(file, catalogue); });
    return campaign;
}

}  // namespace sixfold::server
