#include "server/offers.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "server/campaign.h"
#include "server/catalogue_checks.h"
#include "server/endpoints/quests.h"
#include "server/json_file.h"
#include "server/lobby.h"
#include "server/play_gives.h"
#include "server/rewards.h"
#include "server/rewards_fit.h"

namespace sixfold::server {
namespace {

constexpr std::string_view kChoiceKeys[] = {"reward", "heroesOfGrade", "equipmentOfGrade"};

// The one field of a row that says what it stands for.
Field choiceField(Fields& row) {
    std::vector<std::string_view> given;
    for (const std::string_view key : kChoiceKeys)
        if (row.has(key)) given.push_back(key);
    // The row would be read by one of them, and the other refused as a field that nothing reads.
    if (given.size() > 1)
        row.at(given[1]).refuse(
            fmt::format("a row names one of reward, heroesOfGrade or equipmentOfGrade, and "
                        "this one has {} as well",
                        given[0]));
    return row.at(given.empty() ? kChoiceKeys[0] : given[0]);
}

// The rewards that a row stands for: the one it names, or every hero or piece of equipment of a grade.
std::vector<Reward> readChoices(Fields& row, const Catalogue& catalogue) {
    choiceField(row);
    if (const auto reward = row.find("reward")) return {readReward(*reward, catalogue)};
    std::vector<Reward> choices;
    if (const auto grade = row.find("heroesOfGrade")) {
        const int wanted = grade->number({1, catalogue.limits.maxGrade, kMaxGradeFrom});
        for (const HeroDef& hero : catalogue.heroes)
            if (hero.playable() && hero.id != kPlayerHero && hero.grade == wanted)
                choices.push_back({RewardType::kHero, hero.id});
        return choices;
    }
    const Field grade = row.at("equipmentOfGrade");
    const int wanted = grade.number(kEquipmentGrades);
    const std::vector<int> all{0, 1, 2, 3};
    const auto slotsGiven = row.find("slots");
    const std::vector<int> slots =
        slotsGiven ? slotsGiven->numbers({1, kEquipSlots}, {0, kEquipSlots - 1}) : all;
    // Pieces that cannot be held wait in letters of a few each, so a larger amount would fill the box.
    const int amount = row.number("amount", {1, catalogue.limits.maxEquipment, kMaxEquipmentFrom}, 1);
    for (const EquipDef& piece : catalogue.equipment)
        if (piece.grade == wanted && std::ranges::count(slots, piece.slot()) > 0)
            choices.push_back({RewardType::kEquipment, piece.id, amount});
    return choices;
}

int weightOf(const DropTable::Line& line) {
    return line.perMillion;
}

// A reward named twice, as a featured hero is, gets one line with both rates. They are added up in 64 bits,
// since each may fit an int and their sum not. A row of a grade that has nothing in it adds no line, so the
// table is checked once it is whole.
DropTable readDrops(const Field& rows, const Catalogue& catalogue) {
    struct Sum {
        Reward reward;
        std::int64_t perMillion = 0;
    };
    std::vector<Sum> sums;
    rows.eachObject(kRows, [&](Fields& row) {
        const int perMillion = row.number("perMillionEach", kWeight);
        for (const Reward& reward : readChoices(row, catalogue)) {
            auto sum = std::ranges::find(sums, reward, &Sum::reward);
            if (sum == sums.end()) sum = sums.insert(sum, {reward});
            sum->perMillion += perMillion;
        }
    });
    const std::string table = fmt::format("{}: {}", rows.place().file, rows.pointer());
    // Every sum fits an int once their total does.
    requireWeights(table, sums, [](const Sum& sum) { return sum.perMillion; });
    DropTable drops;
    for (const auto& [reward, perMillion] : sums) {
        drops.lines.push_back({reward, static_cast<int>(perMillion)});
        if (reward.type == RewardType::kEquipment)
            drops.mostPieces = std::max(drops.mostPieces, reward.amount);
    }
    return drops;
}

// A period that the clock is divided by, and that the client is told the end of.
Seconds period(const Field& field, Seconds unit) {
    return field.number({1, kSecondsWait.most / unit}) * unit;
}

constexpr int kMostDraws = 100;
// A card's name is 76000 plus its id, below its description's 76100.
constexpr Bounds kCardIds{1, 99};

// A free summon draws on its pool's gauge, and a multi draws `multiple` and its bonus for `multiple` times
// the price: with none, it would give the bonus for nothing. One press draws them all and answers with each,
// so their number bounds the request's work.
SummonCard readCard(Fields& row, const Catalogue& catalogue, const Holdings& start) {
    SummonCard card{.id = row.number("id", kCardIds),
                    .pool = row.number("pool", {kGoldPool, kRunePool}, kNone),
                    .multiple = row.number("multiple", {1, kMostDraws}),
                    .bonus = row.number("bonus", {0, kMostDraws - 1})};
    const int draws = card.multiple + card.bonus;
    if (draws > kMostDraws)
        row.at("bonus").refuse(
            fmt::format("with the multiple it makes {} draws, past {}", draws, kMostDraws));
    // Exactly one of the two prices.
    const bool forGold = row.has("gold");
    const Field price = row.at(forGold ? "gold" : "runes");
    if (forGold && row.has("runes")) price.refuse("a card is paid in gold or in runes, not both");
    card.currency = forGold ? Currency::kGold : Currency::kRunes;
    // A multi costs `multiple` times the price, and must be payable.
    card.price = price.number({0, kMostHeld / card.multiple});
    // Given with each draw of a multi.
    card.epicSouls = row.number("epicSouls", {0, kMostHeld / draws});
    const Field drops = row.at("drops");
    card.drops = readDrops(drops, catalogue);
    // A new player draws once, or all of a multi at once.
    for (const int drawn : {1, draws}) {
        Holdings after = start;
        after.addDraws(card.drops, drawn, {RewardType::kItem, kEpicSoul, card.epicSouls});
        after.requireHeld(
            drops.place(),
            fmt::format("{}, counting a hero drawn again as its grade's duplicate souls,",
                        drawn == 1 ? "one draw of them" : fmt::format("the {} draws of a multi", drawn)));
    }
    return card;
}

// Using one chest item opens its value's worth of chests at once, from `start`.
void requireOpenable(const Place& drops, const Catalogue& catalogue, const Chest& chest,
                     const Holdings& start) {
    const int value = catalogue.items.at(chest.id).value;
    Holdings after = start;
    // Opening keeps room for at least a piece a chest, as play does.
    after.addDraws(chest.drops, value, {.amount = 0}, 1);
    after.requireHeld(drops, value == 1 ? fmt::format("opening one item {}", chest.id)
                                        : fmt::format("the {} chests that one item {} opens, by its value in "
                                                      "items.json,",
                                                      value, chest.id));
}

Chest readChest(Fields& row, const Catalogue& catalogue, const Holdings& start, std::vector<Place>& places) {
    const Field item = row.at("item");
    const ItemDef& opened = requireRow(item.place(), catalogue.items, item.number(kItemIds), "item");
    if (opened.use != ItemUse::kChest) item.refuse("that item is not used as a chest");
    const Field drops = row.at("drops");
    Chest chest{opened.id, readDrops(drops, catalogue)};
    places.push_back(drops.place());
    requireOpenable(places.back(), catalogue, chest, start);
    return chest;
}

// `start` is left with the chests that a new player holds opened.
void readSummons(Fields& fields, const Catalogue& catalogue, Holdings& start, Offers& out) {
    const Field pools = fields.at("freePools");
    pools.size({2, 2});
    for (const int pool : {kGoldPool, kRunePool}) {
        out.freeSummons[pool] = pools[pool].object([](Fields& row) {
            return Refill{row.number("cap", {1, kMostFreeSummons}), period(row.at("minutes"), kMinute)};
        });
    }
    IdSpace cards("card"), chests("chest");
    const Field chestRows = fields.at("chests");
    std::vector<Place> places;
    const std::vector<Chest> read =
        readRows<Chest>(chestRows, kRows, chests, "item", &Chest::id,
                        [&](Fields& row) { return readChest(row, catalogue, start, places); });
    out.chests.assign(read.begin(), read.end());
    // An item whose use opens a chest draws from that chest.
    for (const ItemDef& item : catalogue.items) {
        if (item.use == ItemUse::kChest && !out.chests.find(item.id))
            chestRows.refuse(fmt::format("there is none for item {}, which opens as one", item.id));
    }
    // The chests that a new player holds are opened as their other items are used, before a first summon.
    start.openHeldChests(out.chests);
    start.requireHeld(chestRows.place(), "opening the chests that a new player holds");
    for (std::size_t index = 0; index < read.size(); ++index)
        requireOpenable(places[index], catalogue, read[index], start);
    const std::vector<SummonCard> summons =
        readRows<SummonCard>(fields.at("cards"), {1, kCardIds.most}, cards, "id", &SummonCard::id,
                             [&](Fields& row) { return readCard(row, catalogue, start); });
    out.summons.assign(summons.begin(), summons.end());
}

// A ware with no price in runes is sold for its worth in gold.
Ware readWare(Fields& row, Reward goods, const Catalogue& catalogue) {
    if (const auto runes = row.find("runes")) return {goods, true, runes->number(kPrice)};
    const bool equipment = goods.type == RewardType::kEquipment;
    return {goods, false,
            equipment ? catalogue.equipment.at(goods.id).price : catalogue.items.at(goods.id).price};
}

void readShop(Fields& fields, const Catalogue& catalogue, ShopRules& out) {
    out.restockEvery = period(fields.at("restockHours"), kHour);
    out.refreshRunes = fields.number("refreshRunes", kPrice);
    out.shelves = fields.at("shelves").list({1, 99}, [&](const Field& rows) {
        std::vector<Ware> shelf;
        rows.eachObject({1, kRows.most}, [&](Fields& row) {
            for (const Reward& goods : readChoices(row, catalogue)) {
                // Only what has a price in gold or in runes can be stocked.
                if (goods.type != RewardType::kItem && goods.type != RewardType::kEquipment)
                    choiceField(row).refuse("a shelf holds items and equipment");
                shelf.push_back(readWare(row, goods, catalogue));
            }
        });
        requireFilled(fmt::format("{}: {}", rows.place().file, rows.pointer()), shelf.size());
        return shelf;
    });
}

constexpr Word<QuestKind> kQuestKinds[] = {{"daily", QuestKind::kDaily},
                                           {"weekly", QuestKind::kWeekly},
                                           {"campaign", QuestKind::kCampaign},
                                           {"growth", QuestKind::kGrowth},
                                           {"feat", QuestKind::kFeat}};

// What every step of every chain gives, read ahead of the chains themselves: a quest's reward is among what
// play gives, which bounds the targets of the quests.
std::vector<std::vector<Reward>> readQuestRewards(Fields& fields, const Catalogue& catalogue) {
    std::vector<std::vector<Reward>> given;
    const Field chains = fields.at("chains");
    for (std::size_t chain = 0; chain < chains.size({1, 99}); ++chain) {
        const Field steps = Fields(chains[chain]).at("steps");
        for (std::size_t step = 0; step < steps.size({1, 10}); ++step)
            given.push_back(readRewards(Fields(steps[step]).at("rewards"), catalogue, {1, kRewardSlots}));
    }
    return given;
}

bool countsClaims(const Quest& quest) {
    return !quest.standing && quest.deed == Deed::kClaimDailyQuest;
}

// A claim of a daily quest counts for every quest of daily claims, its own chain's included, and a step opens
// only once the step before it is claimed. So the claims of a day are those of the other daily quests, then
// each step of daily claims whose target the claims so far have reached, one after another until none is
// left: a step that is never reached names how many claims its day can hold before it. A week holds seven
// days of them.
void requireClaimsReachable(const Table<Quest>& quests, const std::vector<std::pair<Place, int>>& claims) {
    std::set<int> claimed;
    std::int64_t day = std::ranges::count_if(
        quests, [](const Quest& quest) { return quest.kind == QuestKind::kDaily && !countsClaims(quest); });
    for (bool more = true; more;) {
        more = false;
        for (const Quest& quest : quests) {
            const bool open = quest.before == kNone || claimed.contains(quest.before);
            if (quest.kind != QuestKind::kDaily || !countsClaims(quest) || claimed.contains(quest.id) ||
                !open || quest.target > day)
                continue;
            claimed.insert(quest.id);
            ++day;
            more = true;
        }
    }
    for (const auto& [place, id] : claims) {
        const Quest& quest = quests.at(id);
        const bool daily = quest.kind == QuestKind::kDaily;
        if (daily ? claimed.contains(id) : quest.target <= 7 * day) continue;
        place.refuse(fmt::format("it must be from 1 to {}, the daily quests that can be claimed in its {}",
                                 daily ? day : 7 * day, daily ? "day before it" : "week"));
    }
}

// Each step of a chain is a quest that opens when the step before it is claimed. A step's id is its chain's
// with the step in one more digit, and its name's text id is 72000 plus that, below the chains' 73000.
void readQuests(Fields& fields, const GoalReach& reach, const Holdings& start, Table<Quest>& out) {
    IdSpace chains("chain");
    std::vector<std::pair<Place, int>> claims;
    fields.at("chains").eachObject({1, 99}, [&](Fields& row) {
        Quest quest{.chain = row.number("id", {1, 99}), .kind = row.word<QuestKind>("kind", kQuestKinds)};
        chains.claim(row.at("id"), quest.chain);
        // A step whose target the content cannot reach would stay on the board for good.
        const Bounds target = readGoal(quest, row.at("goal"), reach);
        quest.id = quest.chain * 10;
        row.at("steps").eachObject({1, 10}, [&](Fields& step) {
            quest.target = step.number("target", target);
            const Field rewards = step.at("rewards");
            quest.rewards = readRewards(rewards, reach.catalogue, {1, kRewardSlots});
            requireHoldable(rewards, quest.rewards);
            // What cannot be held waits in a letter, which a new player could not receive.
            Holdings after = start;
            for (const Reward& reward : quest.rewards) after.add(reward);
            after.requireHeld(rewards.place(), "the step's rewards");
            out.push_back(quest);
            // Claims are counted in a day or a week; a quest that never renews counts them without end.
            const bool renews = quest.kind == QuestKind::kDaily || quest.kind == QuestKind::kWeekly;
            if (countsClaims(quest) && renews) claims.emplace_back(step.at("target").place(), quest.id);
            quest.before = quest.id++;
        });
    });
    requireClaimsReachable(out, claims);
}

}  // namespace

const Reward& DropTable::draw(Random& random) const {
    return random.weighted(lines, weightOf).reward;
}

Offers Offers::load(const std::filesystem::path& folder, const Catalogue& catalogue, const Campaign& campaign,
                    const Lobby& lobby) {
    Offers offers;
    Holdings start = Holdings::ofNewPlayer(catalogue, lobby.newPlayer);
    const auto read = [&](const char* name, const auto& reader) {
        readCatalogueFile(folder, name, [&](const Field& file) { file.object(reader); });
    };
    read("shop.json", [&](Fields& fields) { readShop(fields, catalogue, offers.shop); });
    read("summons.json", [&](Fields& fields) { readSummons(fields, catalogue, start, offers); });
    read("quests.json", [&](Fields& fields) {
        const PlayGives gives(catalogue, campaign, lobby, offers, readQuestRewards(fields, catalogue));
        readQuests(fields, GoalReach{catalogue, campaign, gives}, start, offers.quests);
    });
    return offers;
}

}  // namespace sixfold::server
