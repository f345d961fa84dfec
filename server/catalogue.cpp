#include "server/catalogue.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>

#include "server/catalogue_checks.h"
#include "server/json_file.h"

namespace sixfold::server {
namespace {

// Small groups of numbers are written as arrays, in the order of their fields, to keep a row on one line.
template <std::size_t N>
std::array<int, N> readArray(const Field& field, const Bounds& each) {
    const std::vector<int> values = field.numbers({N, N}, each);
    std::array<int, N> array{};
    std::ranges::copy(values, array.begin());
    return array;
}

Attributes readAttributes(const Field& field) {
    const auto [str, wis, dex, luk] = readArray<4>(field, kAttribute);
    return {str, wis, dex, luk};
}

BattleStats readBattleStats(const Field& field) {
    const auto v = readArray<9>(field, kClassStat);
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

SoulPrice readSoulPrice(const Field& field) {
    const auto [souls, epicSouls, runes] = readArray<3>(field, kPrice);
    return {souls, epicSouls, runes};
}

constexpr int kFirstEquipment = 1000;
constexpr int kIdsPerType = kEquipmentGrades.most + 1;
// Jobs are drawn from a few icons.
constexpr Bounds kJobs{0, 9};
// Tenths of a second.
constexpr Bounds kSkillTime{0, 36'000};
// A weapon's distances in field units and its time in tenths of a second.
constexpr Bounds kReach{0, 10'000};

// Cross-references into a file that is read later are checked once the whole catalogue is in.
using Later = std::vector<std::function<void(const Catalogue&)>>;

// A hero's grade is within growth.json's limits, and a hero who has souls is promoted and exchanged at its
// grade's prices, paid in them: growth.json is read after heroes.json, so both are checked once it is in.
int readHeroGrade(Fields& row, Later& later) {
    const Field grade = row.at("grade");
    const int id = grade.number(kGrades);
    later.push_back([place = grade.place(), id, paidInSouls = row.has("soul")](const Catalogue& catalogue) {
        if (paidInSouls) requireRow(place, catalogue.grades, id, "grade");
        if (id > catalogue.limits.maxGrade)
            place.refuse(Bounds{1, catalogue.limits.maxGrade, kMaxGradeFrom}.rule());
    });
    return id;
}

HeroDef readHero(Fields& row, const Catalogue& out, Later& later) {
    HeroDef hero{.id = row.number("id", kHeroIds),
                 .grade = readHeroGrade(row, later),
                 .job = row.number("job", kJobs),
                 .sex = row.number("sex", {0, 1}),
                 .attributes = readAttributes(row.at("attributes"))};
    const Field soldiers = row.at("soldierClass");
    hero.soldierClass =
        requireRow(soldiers.place(), out.classes, soldiers.number(kSmallIds), "soldier class").id;
    const Field skill = row.at("skill");
    hero.skill = requireRow(skill.place(), out.skills, skill.number(kSmallIds), "skill").id;
    if (const auto soul = row.find("soul")) hero.soulItem = soul->number(kItemIds);
    if (const auto gift = row.find("gift")) {
        hero.favouriteGift = gift->number(kItemIds);
        later.push_back([place = gift->place(), id = hero.favouriteGift](const Catalogue& catalogue) {
            requireRow(place, catalogue.gifts, id, "gift");
        });
    }
    const int pictures = row.number("pictures", {0, 2}, 2);
    // A hero is shown in its first skin wherever no player has chosen one.
    const int skins = row.number("skins", kSkinCount, 1);
    for (int number = 0; number < skins; ++number)
        hero.skins.push_back({hero.id, number, pictures >= 1, pictures >= 2});
    return hero;
}

// A skill's values grow with its level in an int: see SkillDef::val1.
static_assert(kSkillBase.most + std::int64_t{kSkillPerLevel.most} * (kLevels.most - 1) <= kIntMost);

SkillDef readSkill(Fields& row) {
    return {.id = row.number("id", kSmallIds),
            .base = readArray<2>(row.at("base"), kSkillBase),
            .perLevel = readArray<2>(row.at("perLevel"), kSkillPerLevel),
            .firstTime = row.number("firstTime", kSkillTime),
            // A skill that is ready again at once would be used on every step of a fight.
            .reuseTime = row.number("reuseTime", {1, kSkillTime.most}),
            .duration = row.number("duration", kSkillTime)};
}

template <typename Row, typename Read>
void readTable(const Field& list, Table<Row>& out, std::string kind, Read read) {
    IdSpace ids(std::move(kind));
    std::vector<Row> rows = readRows<Row>(list, kSomeRows, ids, "id", &Row::id, read);
    out.assign(rows.begin(), rows.end());
}

void readHeroes(const Field& file, Catalogue& out, Later& later) {
    file.object([&](Fields& fields) {
        readTable(fields.at("skills"), out.skills, "skill", readSkill);
        readTable(fields.at("heroes"), out.heroes, "hero",
                  [&](Fields& row) { return readHero(row, out, later); });
    });
}

SoldierType readSoldierType(Fields& row) {
    // A type's attack and defence are looked up by the other type's id.
    return {.id = row.number("id", {0, kSoldierTypes - 1}),
            .formations = readArray<kFormations>(row.at("formations"), {0, 1}),
            .attack = readArray<kSoldierTypes>(row.at("attack"), kMatchup),
            .defence = readArray<kSoldierTypes>(row.at("defence"), kMatchup)};
}

Weapon readWeapon(Fields& row) {
    return {.atkKind = row.number("atkKind", {0, 1}),
            .atkStyle = row.number("atkStyle", {0, 2}),
            .atkType = row.number("atkType", {0, 1}),
            .hitType = row.number("hitType", {0, 1}),
            .searchRange = row.number("searchRange", kReach),
            .searchPosX = row.number("searchPosX", kReach),
            .range = row.number("range", kReach),
            // A blow that takes no time would be struck on every step of a fight.
            .time = row.number("time", {1, kReach.most}),
            .sizeX = row.number("sizeX", kReach),
            .sizeZ = row.number("sizeZ", kReach),
            .posX = row.number("posX", kReach)};
}

void readSoldiers(const Field& file, Catalogue& out) {
    file.object([&](Fields& fields) {
        readTable(fields.at("types"), out.soldierTypes, "soldier type", readSoldierType);
        // Classes name their weapon.
        std::vector<std::pair<std::string, Weapon>> named;
        fields.at("weapons").eachObject(kSomeRows, [&](Fields& row) {
            const Field name = row.at("name");
            std::string text = name.text(kShortName);
            if (std::ranges::count(named, text, &std::pair<std::string, Weapon>::first) > 0)
                name.refuse("another weapon has that name");
            named.emplace_back(std::move(text), readWeapon(row));
        });
        std::vector<Word<Weapon>> weapons;
        weapons.reserve(named.size());
        for (const auto& [name, weapon] : named) weapons.push_back({name, weapon});
        readTable(fields.at("classes"), out.classes, "soldier class", [&](Fields& row) {
            const Field type = row.at("type");
            return SoldierClass{
                .id = row.number("id", kSmallIds),
                .type = requireRow(type.place(), out.soldierTypes, type.number(kSmallIds), "soldier type").id,
                .tier = row.number("tier", {0, 9}),
                .power = row.number("power", kClassStat),
                .stats = readBattleStats(row.at("stats")),
                .weapon = row.at("weapon").word<Weapon>(weapons)};
        });
        out.classChanges = fields.at("changes").list(kRows, [&](const Field& field) {
            return field.object([&](Fields& row) {
                const auto soldierClass = [&](const char* key) {
                    const Field value = row.at(key);
                    return requireRow(value.place(), out.classes, value.number(kSmallIds), "soldier class")
                        .id;
                };
                return ClassChange{.from = soldierClass("from"),
                                   .to = soldierClass("to"),
                                   .level = row.number("level", kLevels),
                                   .gold = row.number("gold", kPrice)};
            });
        });
    });
}

constexpr Word<ItemKind> kItemKinds[] = {
    {"manual", ItemKind::kManual}, {"stone", ItemKind::kStone},   {"medicine", ItemKind::kMedicine},
    {"tome", ItemKind::kTome},     {"supply", ItemKind::kSupply}, {"soul", ItemKind::kSoul},
    {"ring", ItemKind::kRing},     {"gift", ItemKind::kGift},     {"valuable", ItemKind::kValuable}};
constexpr Word<ItemUse> kItemUses[] = {{"", ItemUse::kNothing},
                                       {"gold", ItemUse::kGold},
                                       {"stamina", ItemUse::kStamina},
                                       {"chest", ItemUse::kChest},
                                       {"summon", ItemUse::kSummon}};

// What using one item gives. A manual that teaches nothing would be drilled through a whole stack in one
// press, and a use that gives nothing would take the items for it, so those must have a value. The chests
// of one use are opened at once, each with room kept in the armoury for at least a piece: offers.cpp checks
// that a new player has room for as many pieces as the chests can bring.
int readItemValue(Fields& row, const ItemDef& item, Later& later) {
    const bool gives = item.kind == ItemKind::kManual || item.use != ItemUse::kNothing;
    if (!gives) return row.number("value", {0, kMostHeld}, 0);
    const Field value = row.at("value");
    const int amount = value.number({1, kMostHeld});
    if (item.use == ItemUse::kChest) {
        later.push_back([place = value.place(), amount](const Catalogue& catalogue) {
            if (amount > catalogue.limits.maxEquipment)
                place.refuse(Bounds{1, catalogue.limits.maxEquipment, kMaxEquipmentFrom}.rule());
        });
    }
    return amount;
}

ItemDef readItem(Fields& row, Later& later) {
    ItemDef item{.id = row.number("id", kItemIds),
                 .kind = row.word<ItemKind>("kind", kItemKinds),
                 .price = row.number("price", kPrice),
                 .use = row.word<ItemUse>("use", kItemUses, ItemUse::kNothing)};
    item.value = readItemValue(row, item, later);
    return item;
}

// Each row is a type of equipment, and yields one piece for every grade that has a price. A type's pieces
// are numbered by grade within its ten ids.
void readEquipment(Fields& fields, Catalogue& out) {
    const std::vector<int> prices = fields.numbers("equipmentPrices", kEquipmentGrades, kPrice);
    int firstOfType = kFirstEquipment;
    // A piece's name is 34000 plus its id, below the descriptions' 36000.
    const std::vector<int> types = fields.at("equipment").list({0, 99}, [&](const Field& field) {
        return field.object([&](Fields& row) {
            const int type = row.number("type", kEquipmentTypes);
            const Attributes perGrade = readAttributes(row.at("bonusPerGrade"));
            const std::vector<int> jobs = row.numbers("jobs", {1, kJobs.most + 1}, kJobs);
            for (int grade = 1; grade <= std::ssize(prices); ++grade) {
                // At most 9,999 × 9, past an attribute's own bounds: unitStats counts a piece of the top
                // grade in every slot in the most that a hero's attributes reach, and works out that its sums
                // fit.
                const Attributes bonus{perGrade.str * grade, perGrade.wis * grade, perGrade.dex * grade,
                                       perGrade.luk * grade};
                out.equipment.push_back({firstOfType + grade, type, grade, prices[grade - 1], bonus, jobs});
            }
            firstOfType += kIdsPerType;
            return type;
        });
    });
}

void readItems(const Field& file, Catalogue& out, Later& later) {
    file.object([&](Fields& fields) {
        IdSpace items("item");
        const std::vector<ItemDef> rows =
            readRows<ItemDef>(fields.at("items"), kSomeRows, items, "id", &ItemDef::id,
                              [&](Fields& row) { return readItem(row, later); });
        out.items.assign(rows.begin(), rows.end());
        const Field soulPrice = fields.at("soulPricePerGrade");
        const int perGrade = soulPrice.number(kPrice);
        // A hero's souls are items of their own, paid and counted by their id.
        int index = 0;
        for (const HeroDef& hero : out.heroes) {
            if (hero.playable()) {
                items.claim(Place{"heroes.json", fmt::format("/heroes/{}/soul", index),
                                  std::to_string(hero.soulItem)},
                            hero.soulItem);
                const std::int64_t price = std::int64_t{perGrade} * hero.grade;
                if (!kPrice.holds(price)) {
                    soulPrice.refuse(fmt::format("the souls of hero {}, of grade {}, would cost {}: {}",
                                                 hero.id, hero.grade, price, kPrice.rule()));
                }
                out.items.push_back({hero.soulItem, ItemKind::kSoul, static_cast<int>(price)});
            }
            ++index;
        }
        // A second copy of a hero brings them.
        requireRow(fields.at("items").place(), out.items, kEpicSoul, "the epic soul item");
        readEquipment(fields, out);
    });
}

Limits readLimits(Fields& row) {
    return {.maxGrade = row.number("maxGrade", kGrades),
            .maxRein = row.number("maxRein", kReinforcements),
            // Affection is shown as a share of its most.
            .maxAffection = row.number("maxAffection", kAffection),
            // A unit of the line-up stands on one of the battlefield's six starting places.
            .maxStarters = row.number("maxStarters", {1, 6}),
            .mainHeroShare = row.number("mainHeroShare", kPercent),
            .subHeroShare = row.number("subHeroShare", kPercent),
            // Pieces kept for a player wait in letters of at most this many, and the armoury is listed whole.
            .maxEquipment = row.number("maxEquipment", {1, 1000}),
            // A sale pays at most the price.
            .sellPercent = row.number("sellPercent", kPercent)};
}

// A unit's level opens its sub hero slots one by one, and a unit has room for three.
std::vector<UnitLevel> readLevels(Fields& fields) {
    const Field opening = fields.at("subSlotLevels");
    const std::vector<int> slotLevels = opening.numbers({0, kSubHeroSlots}, kLevels);
    if (!std::ranges::is_sorted(slotLevels)) opening.refuse("the levels must rise from slot to slot");
    std::vector<UnitLevel> levels;
    for (const int exp : fields.numbers("levelExp", kLevels, kAmount)) {
        const int level = static_cast<int>(levels.size()) + 1;
        levels.push_back(
            {exp, static_cast<int>(std::ranges::upper_bound(slotLevels, level) - slotLevels.begin())});
    }
    return levels;
}

GradeRule readGrade(Fields& row, const Limits& limits) {
    GradeRule grade{.id = row.number("id", {1, limits.maxGrade, kMaxGradeFrom}),
                    .exchange = readSoulPrice(row.at("exchange"))};
    // A hero is promoted a step at a time from its grade to the highest.
    // A price of 0 means that the step is not offered for that payment: the client shows a way to pay only
    // for a price above 0, and the server refuses the others. A step of three 0s could never be taken, so it
    // is refused here rather than made to mean free, for which the client would show no way to take it.
    grade.steps = row.at("steps").list({limits.maxGrade - grade.id, kGrades.most, kMaxGradeFrom},
                                       [](const Field& step) {
                                           const SoulPrice price = readSoulPrice(step);
                                           if (price.souls == 0 && price.epicSouls == 0 && price.runes == 0)
                                               step.refuse(
                                                   "a step must be offered for a price in souls, epic "
                                                   "souls or runes, and 0 offers none");
                                           return price;
                                       });
    const auto [souls, epicSouls] = readArray<2>(row.at("duplicate"), kPrice);
    grade.duplicateSouls = souls;
    grade.duplicateEpicSouls = epicSouls;
    return grade;
}

// Rows that are looked up by a number that counts from 1, as a skill's level or an injury's severity is.
template <typename Row, typename Read>
void readCountedFrom1(const Field& list, const Bounds& count, Table<Row>& out, Read read) {
    list.eachObject(count, [&](Fields& row) {
        const Row& value = out.emplace_back(read(row));
        if (value.id != std::ssize(out))
            row.at("id").refuse(fmt::format("it must be {}, since the rows count up from 1", out.size()));
    });
}

const ItemDef& itemAt(Fields& row, const char* key, const Catalogue& catalogue) {
    const Field item = row.at(key);
    return requireRow(item.place(), catalogue.items, item.number(kItemIds), "item");
}

// A reinforcement rolls each attribute between its least and its most.
Stone readStone(Fields& row, const Catalogue& catalogue) {
    Stone stone{.id = itemAt(row, "id", catalogue).id,
                .kind = row.number("kind", {0, Stone::kReset}),
                .min = readAttributes(row.at("min"))};
    const Field most = row.at("max");
    stone.max = readAttributes(most);
    const auto attributes = std::array{stone.min.str, stone.min.wis, stone.min.dex, stone.min.luk};
    const auto highest = std::array{stone.max.str, stone.max.wis, stone.max.dex, stone.max.luk};
    for (std::size_t index = 0; index < attributes.size(); ++index) {
        if (highest[index] < attributes[index])
            most[index].refuse(
                fmt::format("it must not be below the least of its range, {}", attributes[index]));
    }
    return stone;
}

// A gift's affection is rolled between the two numbers of each pair. Gifts are given one at a time until
// affection is full, so one that gave nothing would take the stack.
Gift readGift(Fields& row, const Catalogue& catalogue) {
    const Bounds affection{1, catalogue.limits.maxAffection, kMaxAffectionFrom};
    const auto pair = [&](const char* key) {
        const Field field = row.at(key);
        const auto range = readArray<2>(field, affection);
        if (range[1] < range[0])
            field[1].refuse(fmt::format("it must not be below the least of its range, {}", range[0]));
        return range;
    };
    return {.id = itemAt(row, "id", catalogue).id, .plain = pair("plain"), .favourite = pair("favourite")};
}

// Each injury is one step worse than the one before, and cured by the items it names.
Injury readInjury(Fields& row, const Catalogue& catalogue) {
    Injury injury{.id = row.number("id", {1, 9}),
                  // An injury takes at most all of an attribute.
                  .hurt = row.number("hurt", kPercent),
                  .seconds = row.number("seconds", kSecondsWait)};
    injury.cures = row.at("cures").list({1, kCuresPerInjury}, [&](const Field& cure) {
        return requireRow(cure.place(), catalogue.items, cure.number(kItemIds), "item").id;
    });
    return injury;
}

SkillUp readSkillUp(Fields& row, const Catalogue& catalogue) {
    return {.id = row.number("id", kLevels),
            .seconds = row.number("seconds", kSecondsWait),
            .item = itemAt(row, "item", catalogue).id,
            .amount = row.number("amount", kAmount)};
}

void readGrowth(const Field& file, Catalogue& out) {
    file.object([&](Fields& fields) {
        out.limits = fields.at("limits").object(readLimits);
        out.levels = readLevels(fields);
        readTable(fields.at("grades"), out.grades, "grade",
                  [&](Fields& row) { return readGrade(row, out.limits); });
        // The skill-ups bound a skill's level, and so its growth.
        readCountedFrom1(fields.at("skillUps"), {0, kLevels.most - 1}, out.skillUps,
                         [&](Fields& row) { return readSkillUp(row, out); });
        readTable(fields.at("stones"), out.stones, "stone", [&](Fields& row) { return readStone(row, out); });
        readTable(fields.at("gifts"), out.gifts, "gift", [&](Fields& row) { return readGift(row, out); });
        readCountedFrom1(fields.at("injuries"), {1, 9}, out.injuries,
                         [&](Fields& row) { return readInjury(row, out); });
    });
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
    Later later;
    readCatalogueFile(folder, "soldiers.json", [&](const Field& file) { readSoldiers(file, catalogue); });
    readCatalogueFile(folder, "heroes.json", [&](const Field& file) { readHeroes(file, catalogue, later); });
    readCatalogueFile(folder, "items.json", [&](const Field& file) { readItems(file, catalogue, later); });
    readCatalogueFile(folder, "growth.json", [&](const Field& file) { readGrowth(file, catalogue); });
    for (const auto& check : later) check(catalogue);
    return catalogue;
}

}  // namespace sixfold::server
