#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "server/player.h"

namespace sixfold::server {

inline constexpr int kStagesPerChapter = 8;
inline constexpr int kBestRank = 4;

// A possible prize of a stage. A campaign stage rolls each against `chance` percent; a dungeon floor draws
// among its drops with `chance` as the weight.
struct Drop {
    Reward reward;  // with the least amount
    int most = 0;
    int chance = 0;
};

struct Enemy {
    int hero = kNone;
    int soldierClass = 0;
};

// A campaign stage or a dungeon floor.
struct Stage {
    int id = kNone;
    int dungeon = 0;  // from 1; 0 in the campaign
    int chapter = 0;
    int number = 0;  // counted on across chapters
    int difficulty = 0;
    int name = kNone;  // text ids
    int description = kNone;
    int battlefield = 0;
    int openingScenario = kNone;
    int closingScenario = kNone;
    std::vector<int> winFirst;  // the stages that unlock this one
    int cost = 0;               // stamina, or the dungeon's passes

    int level = 1;
    int strength = 100;  // percent of what the level gives
    std::vector<Enemy> enemies;

    int exp = 0;
    int gold = 0;
    std::vector<Drop> drops;
    std::optional<Reward> firstWinReward;
    std::optional<Reward> bestRankReward;
};

StageRecord recordOf(const Player& player, int stageId);
bool isOpen(const Stage& stage, const Player& player);

// Every stage and floor, grown from the outlines and curves of campaign.json.
struct Campaign {
    Table<Stage> stages;  // in the order in which they are played
    int chapters = 0;
    int lastScenario = 0;

    // The stage that the map offers: the first still to win at the difficulty last played.
    int nextStage(const Player& player) const;
    int highestOpenStage(const Player& player) const;
    // The chapter in which the hero joins the player, or kNone.
    int chapterThatGives(int hero) const;
};

struct NewPlayer;

// Throws, naming the file and the table, for an outline that play would fail on, that names what
// `catalogue` lacks, or that gives what a new player of `kit` could not receive.
Campaign loadCampaign(const std::filesystem::path& folder, const Catalogue& catalogue, const NewPlayer& kit);

}  // namespace sixfold::server
