#include "server/catalogue.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "server/catalogue_checks.h"
#include "server/json_file.h"

namespace sixfold::server {

using json = CheckedJson;

namespace {

// Small groups of numbers are written as arrays, in the order of their fields, to keep a row on one line.
// They are read by named functions rather than from_json: saves write some of the same types as objects,
// and two conversions of one type would clash between the files that instantiate them.
Attributes readAttributes(const json& row) {
    return {row.at(0), row.at(1), row.at(2), row.at(3)};
}

BattleStats readBattleStats(const json& row) {
    return {row.at(0), row.at(1), row.at(2), row.at(3), row.at(4),
            row.at(5), row.at(6), row.at(7), row.at(8)};
}

SoulPrice readSoulPrice(const json& row) {
    return {row.at(0), row.at(1), row.at(2)};
}

std::vector<SoulPrice> readSoulPrices(const json& rows) {
    std::vector<SoulPrice> prices;
    for (const json& row : rows) prices.push_back(readSoulPrice(row));
    return prices;
}

constexpr int kFirstEquipment = 1000;
constexpr int kIdsPerType = 10;

HeroDef readHero(const json& row) {
    HeroDef hero{.id = row.at("id"),
                 .grade = row.at("grade"),
                 .job = row.at("job"),
                 .sex = row.at("sex"),
                 .soldierClass = row.at("soldierClass"),
                 .skill = row.at("skill"),
                 .attributes = readAttributes(row.at("attributes")),
                 .soulItem = row.value("soul", -1),
                 .favouriteGift = row.value("gift", -1)};
    const int pictures = row.value("pictures", 2);
    const int skins = row.value("skins", 1);
    // A hero is shown in its first skin wherever no player has chosen one.
    requireAbove0(fmt::format("the number of skins of hero {}", hero.id), skins);
    for (int number = 0; number < skins; ++number)
        hero.skins.push_back({hero.id, number, pictures >= 1, pictures >= 2});
    return hero;
}

void readHeroes(const json& file, Catalogue& out) {
    for (const json& row : file.at("heroes")) out.heroes.push_back(readHero(row));
    for (const json& row : file.at("skills"))
        out.skills.push_back({row.at("id"), row.at("base"), row.at("perLevel"), row.at("firstTime"),
                              row.at("reuseTime"), row.at("duration")});
}

void readSoldiers(const json& file, Catalogue& out) {
    for (const json& row : file.at("types"))
        out.soldierTypes.push_back({row.at("id"), row.at("formations"), row.at("attack"), row.at("defence")});
    std::map<std::string, Weapon> weapons;
    for (const json& row : file.at("weapons"))
        weapons[row.at("name")] = {row.at("atkKind"), row.at("atkStyle"),    row.at("atkType"),
                                   row.at("hitType"), row.at("searchRange"), row.at("searchPosX"),
                                   row.at("range"),   row.at("time"),        row.at("sizeX"),
                                   row.at("sizeZ"),   row.at("posX")};
    for (const json& row : file.at("classes"))
        out.classes.push_back({row.at("id"), row.at("type"), row.at("tier"), row.at("power"),
                               readBattleStats(row.at("stats")), weapons.at(row.at("weapon"))});
    for (const json& row : file.at("changes"))
        out.classChanges.push_back({row.at("from"), row.at("to"), row.at("level"), row.at("gold")});
    for (const SoldierClass& soldiers : out.classes)
        requireRow(fmt::format("soldier class {}", soldiers.id), out.soldierTypes, soldiers.type,
                   "soldier type");
    int number = 0;
    for (const ClassChange& change : out.classChanges) {
        const std::string name = fmt::format("class change {}", ++number);
        requireRow(name, out.classes, change.from, "soldier class");
        requireRow(name, out.classes, change.to, "soldier class");
    }
}

void readItems(const json& file, Catalogue& out) {
    using enum ItemKind;
    const std::map<std::string, ItemKind> kinds{
        {"manual", kManual}, {"stone", kStone},   {"medicine", kMedicine},
        {"tome", kTome},     {"supply", kSupply}, {"soul", kSoul},
        {"ring", kRing},     {"gift", kGift},     {"valuable", kValuable}};
    const std::map<std::string, ItemUse> uses{{"", ItemUse::kNothing},
                                              {"gold", ItemUse::kGold},
                                              {"stamina", ItemUse::kStamina},
                                              {"chest", ItemUse::kChest},
                                              {"summon", ItemUse::kSummon}};
    for (const json& row : file.at("items")) {
        out.items.push_back({row.at("id"), kinds.at(row.at("kind")), row.at("price"), row.value("value", 0),
                             uses.at(row.value("use", ""))});
        const ItemDef& item = out.items.back();
        // A manual that teaches nothing would be drilled through a whole stack in one press, and a use that
        // gives nothing would take the items for it.
        if (item.kind == kManual || item.use != ItemUse::kNothing)
            requireAbove0(fmt::format("the value of item {}", item.id), item.value);
    }
    const int soulPrice = file.at("soulPricePerGrade");
    for (const HeroDef& hero : out.heroes)
        if (hero.playable()) {
            const int price = fitted(fmt::format("the price of the souls of hero {}", hero.id),
                                     std::int64_t{soulPrice} * hero.grade);
            out.items.push_back({hero.soulItem, kSoul, price});
        }
    // A second copy of a hero brings them.
    requireRow("the epic souls", out.items, kEpicSoul, "item");
}

// A piece's bonus is its type's bonus for each grade, worked out in 64 bits.
Attributes bonusAt(const Attributes& perGrade, int grade, const std::string& table) {
    const auto times = [&](int value) { return fitted(table, std::int64_t{value} * grade); };
    return {times(perGrade.str), times(perGrade.wis), times(perGrade.dex), times(perGrade.luk)};
}

// Each row is a type of equipment, and yields one piece for every grade that has a price.
void readEquipment(const json& file, Catalogue& out) {
    // A type's pieces are numbered by grade within its ten ids.
    requireAtMost("the number of equipment grades", std::ssize(file.at("equipmentPrices")), kIdsPerType - 1);
    int firstOfType = kFirstEquipment;
    for (const json& row : file.at("equipment")) {
        const Attributes bonus = readAttributes(row.at("bonusPerGrade"));
        int grade = 0;
        for (const int price : file.at("equipmentPrices")) {
            ++grade;
            const int id = firstOfType + grade;
            out.equipment.push_back({id, row.at("type"), grade, price,
                                     bonusAt(bonus, grade, fmt::format("the bonus of equipment {}", id)),
                                     row.at("jobs")});
        }
        firstOfType += kIdsPerType;
    }
}

// A reinforcement rolls each attribute between its least and its most.
Stone readStone(const json& row) {
    const Stone stone{row.at("id"), row.at("kind"), readAttributes(row.at("min")),
                      readAttributes(row.at("max"))};
    const auto check = [&](const char* attribute, int Attributes::*field) {
        requireRange(fmt::format("the {} of stone {}", attribute, stone.id), stone.min.*field,
                     stone.max.*field);
    };
    check("str", &Attributes::str);
    check("wis", &Attributes::wis);
    check("dex", &Attributes::dex);
    check("luk", &Attributes::luk);
    return stone;
}

// A gift's affection is rolled between the two numbers of each pair.
Gift readGift(const json& row) {
    const Gift gift{row.at("id"), row.at("plain"), row.at("favourite")};
    requireRange(fmt::format("the plain affection of gift {}", gift.id), gift.plain[0], gift.plain[1]);
    requireRange(fmt::format("the favourite affection of gift {}", gift.id), gift.favourite[0],
                 gift.favourite[1]);
    // Gifts are given one at a time until affection is full, so one that gave nothing would take the stack.
    requireAbove0(fmt::format("the least plain affection of gift {}", gift.id), gift.plain[0]);
    requireAbove0(fmt::format("the least favourite affection of gift {}", gift.id), gift.favourite[0]);
    return gift;
}

// Each injury is one step worse than the one before, and cured by the items it names.
void readInjuries(const json& rows, Catalogue& out) {
    for (const json& row : rows)
        out.injuries.push_back({row.at("id"), row.at("hurt"), row.at("seconds"), row.at("cures")});
    requireNotEmpty("the table of injuries", out.injuries.size());
    requireCountedFrom1("the injuries", out.injuries, "of severity");
    for (const Injury& injury : out.injuries) {
        for (const int cure : injury.cures)
            requireRow(fmt::format("injury {}", injury.id), out.items, cure, "item");
    }
}

// A skill rises one level at a time, each with its own cost.
void readSkillUps(const json& rows, Catalogue& out) {
    for (const json& row : rows)
        out.skillUps.push_back({row.at("id"), row.at("seconds"), row.at("item"), row.at("amount")});
    requireCountedFrom1("the skill-ups", out.skillUps, "from level");
    for (const SkillUp& up : out.skillUps)
        requireRow(fmt::format("the skill-up from level {}", up.id), out.items, up.item, "item");
}

// The limits that play divides by, loops on or indexes with.
void checkLimits(const Catalogue& catalogue) {
    // Affection is shown as a share of its most.
    requireAbove0("the limit maxAffection", catalogue.limits.maxAffection);
    // Pieces kept for a player wait in letters of at most this many.
    requireAbove0("the limit maxEquipment", catalogue.limits.maxEquipment);
    requireNotEmpty("the table of levels", catalogue.levels.size());
    // A unit has room for this many; it is indexed by the slot.
    requireAtMost("the number of sub hero slots", catalogue.levels.back().subSlots, kSubHeroSlots);
    for (const GradeRule& grade : catalogue.grades) {
        // A hero is promoted a step at a time from its grade to the highest.
        requireAtLeast(fmt::format("the number of steps of grade {}", grade.id), std::ssize(grade.steps),
                       catalogue.limits.maxGrade - grade.id);
    }
}

void readGrowth(const json& file, Catalogue& out) {
    const json& limits = file.at("limits");
    out.limits = {limits.at("maxGrade"),     limits.at("maxRein"),       limits.at("maxAffection"),
                  limits.at("maxStarters"),  limits.at("mainHeroShare"), limits.at("subHeroShare"),
                  limits.at("maxEquipment"), limits.at("sellPercent")};
    const std::vector<int> slotLevels = file.at("subSlotLevels");
    for (const int exp : file.at("levelExp")) {
        const auto open = std::ranges::upper_bound(slotLevels, out.maxLevel() + 1) - slotLevels.begin();
        out.levels.push_back({exp, static_cast<int>(open)});
    }
    for (const json& row : file.at("grades"))
        out.grades.push_back({row.at("id"), readSoulPrice(row.at("exchange")),
                              readSoulPrices(row.at("steps")), row.at("duplicate").at(0),
                              row.at("duplicate").at(1)});
    checkLimits(out);
    readSkillUps(file.at("skillUps"), out);
    for (const json& row : file.at("stones")) {
        const Stone& stone = out.stones.emplace_back(readStone(row));
        requireRow(fmt::format("stone {}", stone.id), out.items, stone.id, "item");
    }
    for (const json& row : file.at("gifts")) {
        const Gift& gift = out.gifts.emplace_back(readGift(row));
        requireRow(fmt::format("gift {}", gift.id), out.items, gift.id, "item");
    }
    readInjuries(file.at("injuries"), out);
}

// What a hero names is read from files that come after its own.
void checkHeroes(const Catalogue& catalogue) {
    for (const HeroDef& hero : catalogue.heroes) {
        const std::string name = fmt::format("hero {}", hero.id);
        requireRow(name, catalogue.classes, hero.soldierClass, "soldier class");
        requireRow(name, catalogue.skills, hero.skill, "skill");
        if (hero.hasAffection()) requireRow(name, catalogue.gifts, hero.favouriteGift, "gift");
        if (!hero.playable()) continue;
        requireRow(name, catalogue.grades, hero.grade, "grade");
        // Souls are items of their own, paid and counted by their id.
        if (std::ranges::count(catalogue.items, hero.soulItem, &ItemDef::id) > 1)
            throw std::runtime_error(
                fmt::format("{}: soul {} is the id of another item too", name, hero.soulItem));
    }
}

}  // namespace

Attributes& Attributes::operator+=(const Attributes& other) {
    return *this = {str + other.str, wis + other.wis, dex + other.dex, luk + other.luk};
}

Attributes Attributes::percent(int share) const {
    return {str * share / 100, wis * share / 100, dex * share / 100, luk * share / 100};
}

bool EquipDef::fits(int job) const {
    return std::ranges::find(jobs, job) != jobs.end();
}

Catalogue Catalogue::load(const std::filesystem::path& folder) {
    Catalogue catalogue;
    const auto read = [&](const char* name, void (*reader)(const json&, Catalogue&)) {
        readJsonFile(folder / name, [&](const json& file) { reader(file, catalogue); });
    };
    read("heroes.json", readHeroes);
    read("soldiers.json", readSoldiers);
    read("items.json", readItems);
    read("items.json", readEquipment);
    read("growth.json", readGrowth);
    try {
        checkHeroes(catalogue);
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot read " + (folder / "heroes.json").string() + ": " + error.what());
    }
    return catalogue;
}

}  // namespace sixfold::server
