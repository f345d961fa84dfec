// Catalogue updates as a property: random play on the shipped catalogue and on variants that each remove or
// change an id of one kind, switching between them. No record is ever refused, nothing set aside is lost,
// and the way back gives back what was set aside as it was.

#include <gmock/gmock.h>

#include <fstream>
#include <random>

#include "server/campaign.h"
#include "tests/server/stored_record.h"

namespace sixfold::server {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using Files = std::map<std::string, ordered_json>;

constexpr int kGoneHero = 1401;
constexpr int kGoneKind = 1061;
constexpr int kGoneItem = 56;
constexpr int kGoneClass = 20;
constexpr int kSkinnedHero = 1300;
constexpr int kGoneInjury = 3;
// Two kinds that the skinned hero may wear, in slots 0 and 1; a variant moves the first to slot 1.
constexpr int kMovedKind = 1021;
constexpr int kSlotOneKind = 1041;

// Takes out of `list` every value that `gone` picks.
template <typename Gone>
void dropFrom(ordered_json& list, Gone gone) {
    ordered_json kept = ordered_json::array();
    for (const ordered_json& value : list)
        if (!gone(value)) kept.push_back(value);
    list = kept;
}

// Takes out, wherever it stands in the catalogue, every reward of `type` that names an id `gone` picks, and
// every row that gives one.
template <typename Gone>
void dropRewards(ordered_json& value, const char* type, Gone gone) {
    const auto gives = [&](const ordered_json& member) {
        const ordered_json& reward =
            member.is_object() && member.contains("reward") ? member["reward"] : member;
        return reward.is_array() && reward.size() >= 2 && reward[0] == type && reward[1].is_number() &&
               gone(reward[1].get<int>());
    };
    if (value.is_array()) dropFrom(value, gives);
    if (value.is_structured())
        for (ordered_json& member : value) dropRewards(member, type, gone);
}

template <typename Gone>
void dropRewards(Files& files, const char* type, Gone gone) {
    for (auto& [name, document] : files) dropRewards(document, type, gone);
}

// A quest of reaching every one of a kind reaches one fewer.
void capGoal(Files& files, const char* goal, int most) {
    for (ordered_json& chain : files["quests.json"]["chains"])
        if (chain["goal"] == goal)
            for (ordered_json& step : chain["steps"])
                step["target"] = std::min(step["target"].get<int>(), most);
}

ordered_json& heroRow(Files& files, int hero) {
    for (ordered_json& row : files["heroes.json"]["heroes"])
        if (row["id"] == hero) return row;
    throw std::runtime_error("no hero " + std::to_string(hero));
}

struct Variant {
    const char* name;
    void (*edit)(Files& files);
    // What it sets aside, by the part of the record that kept() names, if anything.
    const char* setsAside = "";
};

const Variant kVariants[] = {
    {"a hero removed",
     [](Files& files) {
         const int soul = heroRow(files, kGoneHero)["soul"];
         dropFrom(files["heroes.json"]["heroes"],
                  [](const ordered_json& row) { return row["id"] == kGoneHero; });
         dropRewards(files, "hero", [](int id) { return id == kGoneHero; });
         dropRewards(files, "item", [&](int id) { return id == soul; });
         capGoal(files, "heroes", 24);
     },
     "units"},
    {"a hero's base grade raised", [](Files& files) { heroRow(files, kSkinnedHero)["grade"] = 5; }},
    {"a hero's skins cut",
     [](Files& files) {
         heroRow(files, kSkinnedHero)["skins"] = 1;
         dropFrom(files["lobby.json"]["goods"], [](const ordered_json& row) {
             return std::ranges::any_of(row["contents"],
                                        [](const ordered_json& reward) { return reward[0] == "skin"; });
         });
         dropRewards(files, "skin", [](int id) { return id / 100 == kSkinnedHero; });
     }},
    {"a soldier class removed",
     [](Files& files) {
         ordered_json& soldiers = files["soldiers.json"];
         dropFrom(soldiers["classes"], [](const ordered_json& row) { return row["id"] == kGoneClass; });
         dropFrom(soldiers["changes"], [](const ordered_json& row) {
             return row["from"] == kGoneClass || row["to"] == kGoneClass;
         });
     },
     "units"},
    {"a kind of equipment removed",
     [](Files& files) {
         constexpr int kType = (kGoneKind - 1000) / 10;
         dropRewards(files, "equipment", [](int id) { return id / 10 == kGoneKind / 10; });
         dropFrom(files["items.json"]["equipment"],
                  [](const ordered_json& row) { return row["type"] == kType; });
     },
     "equipment"},
    {"an item removed",
     [](Files& files) {
         dropFrom(files["items.json"]["items"],
                  [](const ordered_json& row) { return row["id"] == kGoneItem; });
         dropRewards(files, "item", [](int id) { return id == kGoneItem; });
     },
     "items"},
    {"the worst injury removed",
     [](Files& files) {
         dropFrom(files["growth.json"]["injuries"],
                  [](const ordered_json& row) { return row["id"] == kGoneInjury; });
     }},
    {"a kind of equipment moved to another slot",
     [](Files& files) { files["items.json"]["equipment"][(kMovedKind - 1000) / 10]["type"] = 12; }},
    {"a stage removed",
     [](Files& files) {
         ordered_json& armies = files["campaign.json"]["dungeons"].back()["armies"];
         armies.erase(armies.size() - 1);
         capGoal(files, "floors", 29);
     }},
    {"goods removed",
     [](Files& files) {
         ordered_json& lobby = files["lobby.json"];
         dropFrom(lobby["goods"], [](const ordered_json& row) { return row["id"] == 34; });
     }},
    {"a coupon removed", [](Files& files) { files["lobby.json"]["coupons"].erase("SIXBANNERS"); }},
    {"the limits lowered",
     [](Files& files) {
         ordered_json& limits = files["growth.json"]["limits"];
         limits["maxRein"] = 1;
         limits["maxStarters"] = 4;
         limits["maxEquipment"] = 30;
     }},
};

Files readCatalogue(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename()] = ordered_json::parse(std::ifstream(entry.path()));
    return files;
}

class CatalogueUpdateTest : public StoredRecordTest {
protected:
    fs::path writeVariant(const Variant& variant) {
        Files files = readCatalogue(catalogueFolder());
        variant.edit(files);
        fs::path folder = variants_.path() / std::to_string(made_++);
        fs::create_directories(folder);
        for (const auto& [name, document] : files) std::ofstream(folder / name) << document.dump(2);
        return folder;
    }

    // One request of ordinary play, with ids taken from what the player holds.
    void playOnce(std::mt19937_64& random) {
        const Player now = player();
        const auto pick = [&](const auto& map) {
            auto entry = map.begin();
            std::advance(entry, std::uniform_int_distribution<std::size_t>(0, map.size() - 1)(random));
            return entry->first;
        };
        const int hero = pick(now.heroes);
        const int unit = pick(now.units);
        const int piece = now.equipment.empty() ? kNone : pick(now.equipment);
        const int item = now.items.empty() ? 1 : pick(now.items);
        Form endBattle{{"sIdx", now.battle.stage}, {"win", 1}};
        for (std::size_t place = 0; place < now.battle.units.size(); ++place)
            endBattle.set({"uIdx" + std::to_string(place), now.battle.units[place]})
                .set({"uState" + std::to_string(place), 4});
        const std::vector<std::pair<const char*, Form>> moves{
            {"0401_main_att.php", {{"attType", 0}}},
            {"0910_play_start.php", {{"sIdx", 1}}},
            {"0920_play_end.php", endBattle},
            {"0412_main_post_receive_all.php", {}},
            {"0710_summon_result.php", {{"sIdx", 1}, {"order", 0}, {"type", 0}}},
            {"0610_shop_buy.php", {{"sIdx", 1}, {"sCnt", 1}}},
            {"0531_unit_hero_rein.php", {{"hIdx", hero}, {"iIdx", item}}},
            {"0533_unit_hero_gift.php", {{"hIdx", hero}, {"iIdx", item}, {"iCnt", 1}}},
            {"0530_unit_hero_up.php", {{"hIdx", hero}, {"order", 0}}},
            {"0521_unit_hero_unit.php", {{"uIdx", unit}, {"slot", 1}, {"hIdx1", hero}, {"hIdx2", kNone}}},
            {"0501_unit_pos.php", {{"uIdx1", unit}}},
            {"0539_unit_hero_equip_change.php", {{"hIdx", hero}, {"old", kNone}, {"new", piece}}},
            {"0811_equip_sell.php", {{"eIdx0", piece}}},
            {"0802_item_sell.php", {{"iIdx", item}, {"iCnt", 1}}},
            {"0534_unit_hero_main.php", {{"hIdx", hero}}},
            {"0537_unit_hero_skin_change.php", {{"hIdx", hero}, {"sNum", 1}}},
            {"0430_main_coupon.php", {{"coupon", "SIXBANNERS"}}},
            {"0421_main_cShop_buy.php", {{"gIdx", 34}, {"bType", 0}}},
            {"0600_shop.php", {}},
            {"0500_unit.php", {}},
        };
        const auto& [endpoint, form] =
            moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
        EXPECT_NE(code(endpoint, form), kNotSaved) << endpoint;
    }

    ScratchFolder variants_;
    int made_ = 0;
};

// What a variant's catalogue lacks, as the shipped one had it: a hero, its injury, a unit's heroes and
// class, a piece and where pieces are worn, a stack, by what the record holds.
nlohmann::json kept(const std::string& record) {
    const nlohmann::json whole = nlohmann::json::parse(record);
    nlohmann::json parts;
    for (const auto& entry : whole["heroes"]) {
        const int hero = entry[0];
        if (hero == kGoneHero || hero == kSkinnedHero) parts["heroes"].push_back(entry[1]);
    }
    for (const auto& entry : whole["units"]) {
        nlohmann::json unit = entry[1];
        unit.erase("id");  // a unit made meanwhile may take the number of one set aside
        if (unit["soldierClass"] == kGoneClass || unit["heroes"][0] == kGoneHero)
            parts["units"].push_back(unit);
    }
    for (const auto& entry : whole["equipment"]) {
        if (entry[1]["kind"] == kGoneKind) parts["equipment"].push_back(entry);
        if (entry[1]["wearer"] == kSkinnedHero) parts["worn"].push_back(entry);
    }
    for (const auto& entry : whole["items"])
        if (entry[0] == kGoneItem) parts["items"].push_back(entry);
    parts["mainHero"] = whole["mainHero"];
    return parts;
}

TEST_F(CatalogueUpdateTest, NoUpdateLocksAPlayerOutLosesWhatTheyHoldOrKeepsItOnTheWayBack) {
    // The record holds something of each kind that a variant takes away.
    edit([](Player& player) {
        player.units.at(5).soldierClass = kGoneClass;
        player.heroes.at(kSkinnedHero).skinNumber = 1;
        player.heroes.at(kSkinnedHero).gradeUps = 5;  // at the top of today's grades
        player.skins.insert(kSkinnedHero * 100 + 1);
        player.mainHero = kGoneHero;
        for (auto& [id, piece] : player.equipment)
            piece.wearer = piece.kind == kGoneKind ? kSkinnedHero : kNone;
        for (const int kind : {kMovedKind, kSlotOneKind}) {
            const int serial = ++player.lastSerial;
            player.equipment[serial] = {.id = serial, .kind = kind, .wearer = kSkinnedHero};
        }
        Hero& hurt = player.heroes.at(kSkinnedHero);
        hurt.health = kGoneInjury;
        hurt.healsAt = player.joinedAt + 1800;
        player.items[kGoneItem] = 2;
        player.wallet.gold = player.wallet.runes = 100'000;
    });
    std::vector<fs::path> folders;
    for (const Variant& variant : kVariants) {
        folders.push_back(writeVariant(variant));
        ASSERT_NO_THROW(restart(folders.back())) << variant.name;
    }
    restart();
    std::mt19937_64 random(1);
    const CapturedLog log;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t index = 0; index < std::size(kVariants); ++index) {
            SCOPED_TRACE(kVariants[index].name);
            // There and back, with a look at the lobby on the way: all is as it was.
            const std::string before = stored();
            restart(folders[index]);
            EXPECT_NE(code("0400_main.php"), kNotSaved);
            restart();
            EXPECT_NE(code("0400_main.php"), kNotSaved);
            EXPECT_EQ(kept(stored()), kept(before));
            // Play under the variant leaves what it set aside as it was.
            restart(folders[index]);
            const nlohmann::json aside = kept(stored());
            for (int move = 0; move < 6; ++move) playOnce(random);
            restart();
            EXPECT_NE(code("0400_main.php"), kNotSaved);
            if (*kVariants[index].setsAside != '\0') {
                const char* part = kVariants[index].setsAside;
                EXPECT_EQ(kept(stored()).value(part, nlohmann::json()), aside.value(part, nlohmann::json()))
                    << part;
            }
            for (int move = 0; move < 6; ++move) playOnce(random);
        }
    }
    EXPECT_THAT(log.text(), testing::Not(testing::HasSubstr("could not answer")));
}

}  // namespace
}  // namespace sixfold::server
