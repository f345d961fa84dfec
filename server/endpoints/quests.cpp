#include "server/endpoints/quests.h"

#include <algorithm>
#include <optional>

#include "server/army.h"
#include "server/campaign.h"
#include "server/catalogue_checks.h"
#include "server/endpoints.h"
#include "server/held_for_you.h"
#include "server/offers.h"
#include "server/rewards.h"

namespace sixfold::server {
namespace {

constexpr int kNoSuchQuest = 91173;
constexpr int kNotComplete = 91174;
constexpr int kAlreadyClaimed = 91175;

// The values are the states of the wire.
enum class State { kRunning, kClaimable, kClaimed };

template <typename Map, typename Measure>
int highest(const Map& things, Measure measure) {
    int best = 0;
    for (const auto& [id, thing] : things) best = std::max(best, measure(thing));
    return best;
}

int stagesWon(const Request& request, bool (*counts)(const Stage&)) {
    return static_cast<int>(std::ranges::count_if(request.campaign.stages, [&](const Stage& stage) {
        return counts(stage) && recordOf(request.player, stage.id).wins > 0;
    }));
}

int stages(const Request& request) {
    return stagesWon(request, [](const Stage& stage) { return stage.dungeon == 0; });
}

int floors(const Request& request) {
    return stagesWon(request, [](const Stage& stage) { return stage.dungeon != 0; });
}

// A beacon is lit in the scene that closes a chapter.
int beacons(const Request& request) {
    return stagesWon(request, [](const Stage& stage) { return stage.closingScenario != kNone; });
}

int heroes(const Request& request) {
    return static_cast<int>(request.player.heroes.size());
}

int unitLevel(const Request& request) {
    return highest(request.player.units, [](const Unit& unit) { return unit.level; });
}

int soldierTier(const Request& request) {
    return highest(request.player.units,
                   [&](const Unit& unit) { return request.catalogue.classes.at(unit.soldierClass).tier; });
}

int skillLevel(const Request& request) {
    return highest(request.player.heroes, [](const Hero& hero) { return hero.skillLevel; });
}

int affection(const Request& request) {
    return highest(request.player.heroes, [](const Hero& hero) { return hero.affection / 100; });
}

std::int64_t timesDone(const std::map<Deed, std::int64_t>& deeds, Deed deed) {
    const auto found = deeds.find(deed);
    return found == deeds.end() ? 0 : found->second;
}

// Where the deeds stood at the start of the quest's day or week; nothing for a quest that never renews.
const DeedMark* markOf(const Player& player, const Quest& quest) {
    if (quest.kind == QuestKind::kDaily) return &player.dayStart;
    return quest.kind == QuestKind::kWeekly ? &player.weekStart : nullptr;
}

int periodOf(const Player& player, const Quest& quest) {
    const DeedMark* mark = markOf(player, quest);
    return mark ? mark->period : 0;
}

int progressOf(const Request& request, const Quest& quest) {
    const Player& player = request.player;
    if (quest.standing) return std::min(quest.target, quest.standing(request));
    const DeedMark* mark = markOf(player, quest);
    const auto done = timesDone(player.deeds, quest.deed) - (mark ? timesDone(mark->deeds, quest.deed) : 0);
    return static_cast<int>(std::min<std::int64_t>(quest.target, done));
}

bool isClaimed(const Player& player, const Quest& quest) {
    const auto claim = player.questClaims.find(quest.id);
    return claim != player.questClaims.end() && claim->second == periodOf(player, quest);
}

State stateOf(const Request& request, const Quest& quest) {
    if (isClaimed(request.player, quest)) return State::kClaimed;
    const bool open =
        quest.before == kNone || isClaimed(request.player, request.offers.quests.at(quest.before));
    return open && progressOf(request, quest) == quest.target ? State::kClaimable : State::kRunning;
}

Reply listQuests(Request& request) {
    Reply reply;
    reply.add("data", walletRow(request.player));
    for (const Quest& quest : request.offers.quests) {
        const State state = stateOf(request, quest);
        reply.add("quest", rewardSlots(request.catalogue, quest.rewards)
                               .add({{"idx", quest.id},
                                     {"name", quest.nameText()},
                                     {"ex", quest.exText()},
                                     {"kind", static_cast<int>(quest.kind)},
                                     {"type", quest.chain},
                                     {"before", quest.before},
                                     {"aCnt", quest.target},
                                     {"aNow", progressOf(request, quest)},
                                     {"state", static_cast<int>(state)},
                                     {"clearCnt", int{state == State::kClaimed}},
                                     {"initCnt", 0}}));
    }
    return reply;
}

Reply claim(Request& request) {
    const Quest* quest = request.offers.quests.find(request.form.number("qIdx"));
    require(quest, kNoSuchQuest);
    const State state = stateOf(request, *quest);
    require(state != State::kClaimed, kAlreadyClaimed);
    require(state == State::kClaimable, kNotComplete);

    request.player.questClaims[quest->id] = periodOf(request.player, *quest);
    if (quest->kind == QuestKind::kDaily) request.player.count(Deed::kClaimDailyQuest);
    // The deeds that earned it were done and paid for, and a day's or a week's quest ends with its period, so
    // a claim counts whole: what cannot be held waits in the post box.
    std::vector<Reward> given;
    std::vector<Reward> kept;
    for (const Reward& reward : quest->rewards)
        given.push_back(grantOrKeep(request.catalogue, request.player, reward, kept));
    const std::size_t letters = request.player.posts.size();
    sendKept(request.catalogue, request.player, kept, request.now);
    requireNoLetterPastCap(letters, request.player);
    return Reply().add("data", walletRow(request.player).add(rewardSlots(request.catalogue, given)));
}

}  // namespace

namespace {

// The most that a standing goal measures in this content.
std::int64_t mostOf(int (*measure)(const Request&), const GoalReach& reach) {
    const auto countStages = [&](bool (*counts)(const Stage&)) {
        return std::ranges::count_if(reach.campaign.stages, counts);
    };
    const Catalogue& catalogue = reach.catalogue;
    if (measure == stages) return countStages([](const Stage& stage) { return stage.dungeon == 0; });
    if (measure == floors) return countStages([](const Stage& stage) { return stage.dungeon != 0; });
    if (measure == beacons)
        return countStages([](const Stage& stage) { return stage.closingScenario != kNone; });
    if (measure == heroes) return std::ranges::count_if(catalogue.heroes, &HeroDef::playable);
    if (measure == unitLevel) return catalogue.maxLevel();
    if (measure == soldierTier) {
        int most = 0;
        for (const SoldierClass& soldiers : catalogue.classes) most = std::max(most, soldiers.tier);
        return most;
    }
    if (measure == skillLevel) return catalogue.maxSkillLevel();
    // Affection is counted in whole points, of hundredths.
    return catalogue.limits.maxAffection / 100;
}

// Every hero that a player can own, promoted from its grade to the highest.
std::int64_t promotions(const Catalogue& catalogue) {
    std::int64_t steps = 0;
    for (const HeroDef& hero : catalogue.heroes)
        if (hero.playable()) steps += std::max(0, catalogue.limits.maxGrade - hero.grade);
    return steps;
}

// Every unit that a player can have, one a hero, drilled from the first level to the last with the manual
// that teaches least; none when no manual teaches anything, and no end when one teaches nothing.
std::int64_t drills(const Catalogue& catalogue) {
    std::int64_t exp = 0;
    for (int level = 1; level < catalogue.maxLevel(); ++level) exp += catalogue.level(level).exp;
    std::optional<int> least;
    for (const ItemDef& item : catalogue.items)
        if (item.kind == ItemKind::kManual) least = std::min(item.value, least.value_or(item.value));
    if (!least) return 0;
    if (*least == 0) return kAmount.most;
    const auto units = std::ranges::count_if(catalogue.heroes, &HeroDef::playable);
    return units * ((exp + *least - 1) / *least);
}

// Every hero that takes gifts, given them from no affection to the most with the gift that gives least:
// a gift is taken only below the most, and affection never falls.
std::int64_t gifts(const Catalogue& catalogue) {
    std::optional<int> least;
    for (const Gift& gift : catalogue.gifts)
        least = std::min({gift.plain[0], gift.favourite[0], least.value_or(gift.plain[0])});
    if (!least) return 0;
    if (*least <= 0) return kAmount.most;
    const auto heroes = std::ranges::count_if(
        catalogue.heroes, [](const HeroDef& hero) { return hero.playable() && hero.hasAffection(); });
    return heroes * ((catalogue.limits.maxAffection + *least - 1) / *least);
}

// What a deed can be counted to: a login once a day; a promotion once a step of a hero's grades; a drill and
// a gift until every unit is at the last level and every hero at the most affection; and anything else,
// which play can repeat, up to what a player may hold.
Bounds deedTargets(Deed deed, QuestKind kind, const Catalogue& catalogue) {
    if (deed == Deed::kPromote)
        return {1, std::min(kAmount.most, promotions(catalogue)),
                "the grades that growth.json's /limits/maxGrade leaves above the heroes"};
    if (deed == Deed::kDrill)
        return {1, std::min(kAmount.most, drills(catalogue)),
                "the manuals of items.json that take every unit to growth.json's last level"};
    if (deed == Deed::kGift)
        return {1, std::min(kAmount.most, gifts(catalogue)),
                "the gifts of growth.json that take every hero to its /limits/maxAffection"};
    if (deed != Deed::kLogin) return kAmount;
    if (kind == QuestKind::kDaily) return {1, 1, "a login counted once a day"};
    return kind == QuestKind::kWeekly ? Bounds{1, 7, "a login counted once a day"} : kAmount;
}

}  // namespace

Bounds readGoal(Quest& quest, const Field& goal, const GoalReach& reach) {
    struct Goal {
        Deed deed;
        int (*standing)(const Request&);
        std::string_view reach;
    };
    const auto deed = [](Deed counted) { return Goal{counted, nullptr, {}}; };
    const auto standing = [](int (*measure)(const Request&), std::string_view what) {
        return Goal{Deed{}, measure, what};
    };
    const Word<Goal> goals[] = {
        {"stages", standing(stages, "the campaign stages of campaign.json")},
        {"floors", standing(floors, "the dungeon floors of campaign.json")},
        {"beacons", standing(beacons, "the stages of campaign.json that close a chapter")},
        {"heroes", standing(heroes, "the heroes of heroes.json that a player can own")},
        {"unitLevel", standing(unitLevel, "growth.json's /levelExp")},
        {"soldierTier", standing(soldierTier, "the tiers of soldiers.json's /classes")},
        {"skillLevel", standing(skillLevel, "growth.json's /skillUps")},
        {"affection", standing(affection, "growth.json's /limits/maxAffection")},
        {"login", deed(Deed::kLogin)},
        {"fight", deed(Deed::kFight)},
        {"winStage", deed(Deed::kWinStage)},
        {"winDungeon", deed(Deed::kWinDungeon)},
        {"spendStamina", deed(Deed::kSpendStamina)},
        {"spendGold", deed(Deed::kSpendGold)},
        {"buy", deed(Deed::kBuyGoods)},
        {"sell", deed(Deed::kSell)},
        {"summon", deed(Deed::kSummon)},
        {"drill", deed(Deed::kDrill)},
        {"promote", deed(Deed::kPromote)},
        {"reinforce", deed(Deed::kReinforce)},
        {"gift", deed(Deed::kGift)},
        {"claimDailyQuest", deed(Deed::kClaimDailyQuest)}};
    const Goal read = goal.word<Goal>(goals);
    quest.deed = read.deed;
    quest.standing = read.standing;
    if (!read.standing) return deedTargets(read.deed, quest.kind, reach.catalogue);
    return {1, std::min(kAmount.most, mostOf(read.standing, reach)), read.reach};
}

void beginQuestPeriods(Player& player, Seconds now) {
    if (player.dayStart.period < dayOf(now)) player.dayStart = {dayOf(now), player.deeds};
    if (player.weekStart.period < weekOf(now)) player.weekStart = {weekOf(now), player.deeds};
}

bool hasClaimableQuest(const Request& request) {
    return std::ranges::any_of(request.offers.quests, [&](const Quest& quest) {
        return stateOf(request, quest) == State::kClaimable;
    });
}

void addQuestEndpoints(Endpoints& endpoints) {
    endpoints.add("1000_quest.php", listQuests);
    endpoints.add("1010_quest_complete.php", claim);
}

}  // namespace sixfold::server
