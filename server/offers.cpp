#include "server/offers.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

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

// A reward named twice, as a featured hero is, gets one line with both rates. A row of a grade that has
// nothing in it adds no line, so the table is checked once it is whole.
DropTable readDrops(const json& rows, const Catalogue& catalogue, const std::string& name) {
    DropTable table;
    for (const json& row : rows) {
        for (const Reward& reward : readChoices(row, catalogue)) {
            auto line = std::ranges::find(table.lines, reward, &DropTable::Line::reward);
            if (line == table.lines.end()) line = table.lines.insert(line, {reward});
            line->perMillion += row.at("perMillionEach").get<int>();
        }
    }
    requireWeights("the drops of " + name, table.lines, weightOf);
    return table;
}

// A period that the clock is divided by.
Seconds period(const json& value, Seconds unit, const std::string& name) {
    const int count = value;
    if (count <= 0) throw std::runtime_error(fmt::format("{} is {}: it must be above 0", name, count));
    return count * unit;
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
    }
    for (const json& row : file.at("chests")) {
        const int item = row.at("item");
        out.chests.push_back({item, readDrops(row.at("drops"), catalogue, fmt::format("chest {}", item))});
    }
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
        for (const json& row : rows)
            for (const Reward& goods : readChoices(row, catalogue))
                shelf.push_back(readWare(row, goods, catalogue));
        // Counted from 1, as the shop's reply counts its wares.
        requireFilled(fmt::format("shelf {}", out.shelves.size()), shelf.size());
    }
}

// Each step of a chain is a quest that opens when the step before it is claimed.
void readQuests(const json& file, Table<Quest>& out) {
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
    readJsonFile(folder / "quests.json", [&](const json& file) { readQuests(file, offers.quests); });
    return offers;
}

}  // namespace sixfold::server
