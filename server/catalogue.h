#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace sixfold::server {

inline constexpr int kPlayerHero = 1000;
inline constexpr int kEpicSoul = 800;
inline constexpr int kOathRing = 999;
inline constexpr int kSubHeroSlots = 3;
inline constexpr int kEquipSlots = 4;
inline constexpr int kFormations = 4;
inline constexpr int kCuresPerInjury = 3;
inline constexpr int kSoldierTypes = 6;
// Every illustration is drawn with its head at the same height, so one offset serves them all.
inline constexpr int kPictureOffsetX = 0;
inline constexpr int kPictureOffsetY = -160;

// The four numbers that describe a hero, and that equipment and reinforcement add to.
struct Attributes {
    int str = 0, wis = 0, dex = 0, luk = 0;

    Attributes& operator+=(const Attributes& other);
    Attributes percent(int share) const;
    bool operator==(const Attributes&) const = default;
};

// What one plain soldier of a unit brings to a fight.
struct BattleStats {
    int hp = 0, atk = 0, hit = 0, cri = 0, par = 0, sDef = 0, lDef = 0, mov = 0, stamina = 0;
};

// One look of a hero, with its own pictures and spoken lines.
struct SkinDef {
    int hero = 0;
    int number = 0;
    bool hasPicture = true;
    bool hasWornPicture = true;

    int id() const { return hero * 100 + number; }
    int nameText() const { return 1000000 + id(); }
    std::string image1() const { return hasPicture ? std::to_string(id() * 10) : "-1"; }
    std::string image2() const { return hasWornPicture ? std::to_string(id() * 10 + 1) : "-1"; }
};

// A hero or a villain as first met. Villains have no soul, and no player can own one.
struct HeroDef {
    int id = 0;
    int grade = 1;
    int job = 0;
    int sex = 0;
    int soldierClass = 0;
    int skill = 0;
    Attributes attributes;
    int soulItem = -1;
    int favouriteGift = -1;
    std::vector<SkinDef> skins;  // indexed by number

    bool playable() const { return soulItem != -1; }
    bool hasAffection() const { return favouriteGift != -1; }
    int nameText() const { return 10000 + id; }
    int exText() const { return 60000 + id; }
    std::string portrait() const { return skins.front().image1(); }
};

// A skill kind. Values are in hundredths and times in tenths of a second, as on the wire.
struct SkillDef {
    int id = 0;
    std::array<int, 2> base{}, perLevel{};
    int firstTime = 0, reuseTime = 0, duration = 0;

    int val1(int level) const { return base[0] + perLevel[0] * (level - 1); }
    int val2(int level) const { return base[1] + perLevel[1] * (level - 1); }
    int nameText() const { return 51000 + id; }
    int exText() const { return 52000 + id; }
};

// An arm of the army: its formations, and its attack and defence percent against each other arm.
struct SoldierType {
    int id = 0;
    std::array<int, kFormations> formations{};
    std::array<int, kSoldierTypes> attack{}, defence{};

    int nameText() const { return 20000 + id; }
    int exText() const { return 21000 + id; }
};

// How a class strikes. Distances are field units; `time` is in tenths of a second.
struct Weapon {
    int atkKind = 0;  // 1: a crew that serves a single engine
    int atkStyle = 0;
    int atkType = 0;  // 1: ranged
    int hitType = 0;  // 1: strikes everyone in its box
    int searchRange = 0, searchPosX = 0, range = 0, time = 0, sizeX = 0, sizeZ = 0, posX = 0;
};

// A class of soldiers, with its stats and power at level 1 under no hero.
struct SoldierClass {
    int id = 0;
    int type = 0;
    int tier = 0;
    int power = 0;
    BattleStats stats;
    Weapon weapon;

    int nameText() const { return 22000 + id; }
    int exText() const { return 23000 + id; }
    std::string image() const { return std::to_string(id); }
};

struct ClassChange {
    int from = 0, to = 0, level = 0, gold = 0;
};

// The numbers travel on the wire; the client lists kind 9 on its gift screen.
enum class ItemKind { kManual = 1, kStone, kMedicine, kTome, kSupply, kValuable, kSoul, kRing, kGift };

// What using an item from the storage screen gives.
enum class ItemUse { kNothing, kGold, kStamina, kChest, kSummon };

struct ItemDef {
    int id = 0;
    ItemKind kind = ItemKind::kValuable;
    int price = 0;
    int value = 0;  // a manual's experience, or how much a use gives
    ItemUse use = ItemUse::kNothing;

    int nameText() const { return 32000 + id; }
    int exText() const { return 33000 + id; }
    std::string image() const { return std::to_string(id); }
};

struct EquipDef {
    int id = 0;
    int type = 0;
    int grade = 1;
    int price = 0;
    Attributes bonus;
    std::vector<int> jobs;

    int slot() const { return type / 10; }
    bool fits(int job) const;
    int nameText() const { return 34000 + id; }
    int exText() const { return 36000 + id; }
    std::string image() const { return std::to_string(id); }
};

struct UnitLevel {
    int exp = 0;  // needed to leave the level
    int subSlots = 0;
};

// The three ways to pay for a hero or a grade-up. A way that costs 0 is not offered.
struct SoulPrice {
    int souls = 0, epicSouls = 0, runes = 0;
};

// What heroes of one base grade cost, and what summoning one a second time gives instead.
struct GradeRule {
    int id = 0;
    SoulPrice exchange;
    std::vector<SoulPrice> steps;
    int duplicateSouls = 0, duplicateEpicSouls = 0;
};

// Raising a skill from level `id` takes `seconds`, or ends at once for `amount` of `item`.
struct SkillUp {
    int id = 0, seconds = 0, item = 0, amount = 0;
};

// A reinforcement stone; `id` is its item.
struct Stone {
    static constexpr int kReset = 5;
    int id = 0;
    int kind = 0;
    Attributes min, max;
};

// The affection one gift gives, in hundredths; `id` is its item.
struct Gift {
    int id = 0;
    std::array<int, 2> plain{}, favourite{};
};

// An injury of severity `id` takes `hurt` percent of a hero's attributes for `seconds`.
struct Injury {
    int id = 0, hurt = 0, seconds = 0;
    std::vector<int> cures;

    int nameText() const { return 26000 + id; }
};

struct Limits {
    int maxGrade = 0, maxRein = 0, maxAffection = 0, maxStarters = 0;
    int mainHeroShare = 0, subHeroShare = 0;  // percent of a hero's attributes that reach the unit
    int maxEquipment = 0, sellPercent = 0;
};

// Rows with an `id`. `at` is for ids that the server wrote itself, `find` for those a client sent.
template <typename Row>
class Table : public std::vector<Row> {
public:
    const Row* find(long long id) const {
        for (const Row& row : *this)
            if (row.id == id) return &row;
        return nullptr;
    }
    const Row& at(long long id) const {
        if (const Row* row = find(id)) return *row;
        throw std::out_of_range("the catalogue has no id " + std::to_string(id));
    }
};

// Everything about heroes, soldiers and their belongings that is the same for every player.
struct Catalogue {
    Table<HeroDef> heroes;
    Table<SkillDef> skills;
    Table<SoldierType> soldierTypes;
    Table<SoldierClass> classes;
    std::vector<ClassChange> classChanges;
    Table<ItemDef> items;
    Table<EquipDef> equipment;
    std::vector<UnitLevel> levels;  // from level 1
    Table<GradeRule> grades;
    Table<SkillUp> skillUps;
    Table<Stone> stones;
    Table<Gift> gifts;
    Table<Injury> injuries;
    Limits limits;

    static Catalogue load(const std::filesystem::path& folder);

    int maxLevel() const { return static_cast<int>(levels.size()); }
    int maxSkillLevel() const { return static_cast<int>(skillUps.size()) + 1; }
    // An enemy may stand above the last level, and so may a unit saved under a longer table: both are taken
    // at the last.
    const UnitLevel& level(int number) const { return levels.at(std::clamp(number, 1, maxLevel()) - 1); }
    const SkinDef& skin(int skinId) const { return heroes.at(skinId / 100).skins.at(skinId % 100); }
};

}  // namespace sixfold::server
