#include "server/endpoints/quests.h"

#include <algorithm>
#include <optional>
#include <set>

#include "server/army.h"
#include "server/campaign.h"
#include "server/catalogue_checks.h"
#include "server/endpoints.h"
#include "server/held_for_you.h"
#include "server/offers.h"
#include "server/play_gives.h"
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

// Whether play can bring a player a hero who takes gifts.
bool ownsHeroWithAffection(const GoalReach& reach) {
    return std::ranges::any_of(reach.gives.heroes(),
                               [&](int hero) { return reach.catalogue.heroes.at(hero).hasAffection(); });
}

// The highest tier among the classes that a player's units can have: their heroes' own, and what those change
// to at a level that a unit reaches.
int highestTier(const GoalReach& reach) {
    const Catalogue& catalogue = reach.catalogue;
    std::set<int> classes;
    for (const int hero : reach.gives.heroes()) classes.insert(catalogue.heroes.at(hero).soldierClass);
    for (std::size_t known = 0; known != classes.size();) {
        known = classes.size();
        for (const ClassChange& change : catalogue.classChanges)
            if (classes.contains(change.from) && change.level <= catalogue.maxLevel())
                classes.insert(change.to);
    }
    int most = 0;
    for (const int soldiers : classes) most = std::max(most, catalogue.classes.at(soldiers).tier);
    return most;
}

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
    if (measure == heroes) return std::ssize(reach.gives.heroes());
    if (measure == unitLevel) return catalogue.maxLevel();
    if (measure == soldierTier) return highestTier(reach);
    if (measure == skillLevel) return catalogue.maxSkillLevel();
    // Affection is counted in whole points, of hundredths; a victory raises it, so no gift is needed.
    return ownsHeroWithAffection(reach) ? catalogue.limits.maxAffection / 100 : 0;
}

// Every hero that play can bring, promoted from its grade to the highest.
std::int64_t promotions(const GoalReach& reach) {
    std::int64_t steps = 0;
    for (const int hero : reach.gives.heroes())
        steps += std::max(0, reach.catalogue.limits.maxGrade - reach.catalogue.heroes.at(hero).grade);
    return steps;
}

// Every unit that a player can have, one a hero, drilled from the first level to the last with the manual
// that play gives that teaches least; none when play gives no manual. items.json gives every manual a value
// of at least 1.
std::int64_t drills(const GoalReach& reach) {
    const Catalogue& catalogue = reach.catalogue;
    std::int64_t exp = 0;
    for (int level = 1; level < catalogue.maxLevel(); ++level) exp += catalogue.level(level).exp;
    std::optional<int> least;
    for (const ItemDef* manual : reach.gives.items(ItemKind::kManual))
        least = std::min(manual->value, least.value_or(manual->value));
    if (!least) return 0;
    return std::ssize(reach.gives.heroes()) * ((exp + *least - 1) / *least);
}

// A gift is taken only below the most affection, but a rout takes affection from a hero who is not married,
// who then takes gifts again: so there is no end to gifts once play gives one and a hero who takes it.
std::int64_t gifts(const GoalReach& reach) {
    const bool given = std::ranges::any_of(reach.catalogue.gifts, [&](const Gift& gift) {
        return reach.gives.gives(RewardType::kItem, gift.id);
    });
    return given && ownsHeroWithAffection(reach) ? kAmount.most : 0;
}

// What a deed can be counted to: a login once a day; a promotion once a step of a hero's grades; a drill
// until every unit is at the last level; a gift while play gives one to a hero who takes it; and anything
// else, which play can repeat, up to what a player may hold.
Bounds deedTargets(Deed deed, QuestKind kind, const GoalReach& reach) {
    if (deed == Deed::kPromote)
        return {1, std::min(kAmount.most, promotions(reach)),
                "the grades that growth.json's /limits/maxGrade leaves above the heroes that play gives"};
    if (deed == Deed::kDrill)
        return {1, std::min(kAmount.most, drills(reach)),
                "the manuals that play gives, to take every unit to growth.json's last level"};
    if (deed == Deed::kGift)
        return {1, gifts(reach), "the gifts of growth.json that play gives to heroes who take them"};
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
        {"heroes", standing(heroes, "the heroes of heroes.json that play gives")},
        {"unitLevel", standing(unitLevel, "growth.json's /levelExp")},
        {"soldierTier",
         standing(soldierTier, "the tiers of the classes of soldiers.json that play's units reach")},
        {"skillLevel", standing(skillLevel, "growth.json's /skillUps")},
        {"affection",
         standing(affection, "growth.json's /limits/maxAffection, for the heroes that play gives")},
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
    if (!read.standing) return deedTargets(read.deed, quest.kind, reach);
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
