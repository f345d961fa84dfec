#include "server/offers.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "server/catalogue_checks.h"
#include "server/endpoints/quests.h"
#include "server/json_file.h"

namespace sixfold::server {
namespace {

using json = CheckedJson;

// The rewards that a row stands for: the one it names, or every hero or piece of equipment of a grade.
std::vector<Reward> readChoices(const json& row, const Catalogue& catalogue) {
    if (row.contains("reward")) return {row.at("reward").get<Reward>()};
    std::vector<Reward> choices;
    if (row.contains("heroesOfGrade")) {
        for (const HeroDef& hero : catalogue.heroes)
            if (hero.playable() && hero.id != kPlayerHero && hero.grade == row.at("heroesOfGrade"))
                choices.push_back({RewardType::kHero, hero.id});
        return choices;
    }
    const auto slots = row.value("slots", std::vector{0, 1, 2, 3});
    for (const EquipDef& piece : catalogue.equipment)
        if (piece.grade == row.at("equipmentOfGrade") && std::ranges::count(slots, piece.slot()) > 0)
            choices.push_back({RewardType::kEquipment, piece.id, row.value("amount", 1)});
    return choices;
}

int weightOf(const DropTable::Line& line) {
    return line.perMillion;
}

// A reward named twice, as a featured hero is, gets one line with both rates. They are added up in 64 bits,
// since each may fit an int and their sum not. A row of a grade that has nothing in it adds no line, so the
// table is checked once it is whole.
DropTable readDrops(const json& rows, const Catalogue& catalogue, const std::string& name) {
    struct Sum {
        Reward reward;
        std::int64_t perMillion = 0;
    };
    std::vector<Sum> sums;
    for (const json& row : rows) {
        const int perMillion = row.at("perMillionEach");
        for (const Reward& reward : readChoices(row, catalogue)) {
            auto sum = std::ranges::find(sums, reward, &Sum::reward);
            if (sum == sums.end()) sum = sums.insert(sum, {reward});
            sum->perMillion += perMillion;
        }
    }
    const std::string table = "the drops of " + name;
    // Every sum fits an int once their total does.
    requireWeights(table, sums, [](const Sum& sum) { return sum.perMillion; });
    DropTable drops;
    for (const auto& [reward, perMillion] : sums) {
        requireReward(table, catalogue, reward);
        drops.lines.push_back({reward, static_cast<int>(perMillion)});
    }
    return drops;
}

// A period that the clock is divided by.
Seconds period(const json& value, Seconds unit, const std::string& name) {
    const int count = value;
    requireAbove0(name, count);
    return count * unit;
}

constexpr int kMostDraws = 100;

// A free summon draws on its pool's gauge, and a multi draws `multiple` and its bonus for `multiple` times
// the price: with none, it would give the bonus for nothing.
void checkCard(const SummonCard& card) {
    const std::string name = fmt::format("summon card {}", card.id);
    if (card.pool != kNone && card.pool != kGoldPool && card.pool != kRunePool)
        throw std::runtime_error(fmt::format("{}: free pool {} is not in the catalogue", name, card.pool));
    requireAbove0("the multiple of " + name, card.multiple);
    requireAtLeast("the bonus of " + name, card.bonus, 0);
    // One press draws them all and answers with each, so their number bounds the request's work.
    requireAtMost("the draws of a multi of " + name, std::int64_t{card.multiple} + card.bonus, kMostDraws);
}

// An item whose use opens a chest draws from that chest.
void checkChests(const Catalogue& catalogue, const Table<Chest>& chests) {
    for (const Chest& chest : chests)
        requireRow(fmt::format("chest {}", chest.id), catalogue.items, chest.id, "item");
    for (const ItemDef& item : catalogue.items) {
        if (item.use == ItemUse::kChest && !chests.find(item.id))
            throw std::runtime_error(
                fmt::format("the chests: there is none for item {}, which opens as one", item.id));
    }
}

void readSummons(const json& file, const Catalogue& catalogue, Offers& out) {
    for (const int pool : {kGoldPool, kRunePool}) {
        const json& row = file.at("freePools").at(pool);
        out.freeSummons[pool] = {row.at("cap"), period(row.at("minutes"), kMinute,
                                                       fmt::format("the refill of free pool {}", pool))};
    }
    for (const json& row : file.at("cards")) {
        const bool forGold = row.contains("gold");
        const int id = row.at("id");
        out.summons.push_back(
            {.id = id,
             .pool = row.value("pool", kNone),
             .currency = forGold ? Currency::kGold : Currency::kRunes,
             .price = row.at(forGold ? "gold" : "runes"),
             .multiple = row.at("multiple"),
             .bonus = row.at("bonus"),
             .epicSouls = row.at("epicSouls"),
             .drops = readDrops(row.at("drops"), catalogue, fmt::format("summon card {}", id))});
        checkCard(out.summons.back());
    }
    for (const json& row : file.at("chests")) {
        const int item = row.at("item");
        out.chests.push_back({item, readDrops(row.at("drops"), catalogue, fmt::format("chest {}", item))});
    }
    checkChests(catalogue, out.chests);
}

// A ware with no price in runes is sold for its worth in gold.
Ware readWare(const json& row, Reward goods, const Catalogue& catalogue) {
    if (row.contains("runes")) return {goods, true, row.at("runes")};
    const bool equipment = goods.type == RewardType::kEquipment;
    return {goods, false,
            equipment ? catalogue.equipment.at(goods.id).price : catalogue.items.at(goods.id).price};
}

void readShop(const json& file, const Catalogue& catalogue, ShopRules& out) {
    out.restockEvery = period(file.at("restockHours"), kHour, "the restock period");
    out.refreshRunes = file.at("refreshRunes");
    for (const json& rows : file.at("shelves")) {
        auto& shelf = out.shelves.emplace_back();
        // Counted from 1, as the shop's reply counts its wares.
        const std::string name = fmt::format("shelf {}", out.shelves.size());
        for (const json& row : rows) {
            for (const Reward& goods : readChoices(row, catalogue)) {
                requireReward(name, catalogue, goods);
                shelf.push_back(readWare(row, goods, catalogue));
            }
        }
        requireFilled(name, shelf.size());
    }
}

// Each step of a chain is a quest that opens when the step before it is claimed.
void readQuests(const json& file, const Catalogue& catalogue, Table<Quest>& out) {
    const std::map<std::string, QuestKind> kinds{{"daily", QuestKind::kDaily},
                                                 {"weekly", QuestKind::kWeekly},
                                                 {"campaign", QuestKind::kCampaign},
                                                 {"growth", QuestKind::kGrowth},
                                                 {"feat", QuestKind::kFeat}};
    for (const json& row : file.at("chains")) {
        Quest quest{.chain = row.at("id"), .kind = kinds.at(row.at("kind"))};
        setGoal(quest, row.at("goal"));
        quest.id = quest.chain * 10;
        for (const json& step : row.at("steps")) {
            quest.target = step.at("target");
            step.at("rewards").get_to(quest.rewards);
            requireRewards(fmt::format("the rewards of quest {}", quest.id), catalogue, quest.rewards);
            out.push_back(quest);
            quest.before = quest.id++;
        }
    }
}

}  // namespace

const Reward& DropTable::draw(Random& random) const {
    return random.weighted(lines, weightOf).reward;
}

Offers Offers::load(const std::filesystem::path& folder, const Catalogue& catalogue) {
    Offers offers;
    readJsonFile(folder / "shop.json", [&](const json& file) { readShop(file, catalogue, offers.shop); });
    readJsonFile(folder / "summons.json", [&](const json& file) { readSummons(file, catalogue, offers); });
    readJsonFile(folder / "quests.json",
                 [&](const json& file) { readQuests(file, catalogue, offers.quests); });
    return offers;
}

}  // namespace sixfold::server
