#include <gmock/gmock.h>

#include "server/campaign.h"
#include "tests/server/stored_record.h"

namespace sixfold::server {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

constexpr int kMainHero = 1300;  // the kit's, with a second skin that the kit does not give
constexpr int kNoSuchPost = 91054;
constexpr int kNoOpenBattle = 91172;

class RecordMeaningTest : public StoredRecordTest {
protected:
    // Where a held hero stands in the record: maps are stored as arrays of [key, value] pairs.
    std::string heroAt(int hero) {
        const nlohmann::json heroes = storedAt("/heroes");
        for (std::size_t index = 0; index < heroes.size(); ++index)
            if (heroes[index][0] == hero) return "/heroes/" + std::to_string(index) + "/1";
        throw std::runtime_error("hero " + std::to_string(hero) + " is not held");
    }

    // An id of `table` that the catalogue lacks.
    template <typename Row>
    static int missingFrom(const Table<Row>& table, int from) {
        while (table.find(from) != nullptr) ++from;
        return from;
    }
};

// Every row is a record that play cannot make, with numbers that fit their fields: each endpoint refuses it
// in the server's words, naming the field, and leaves it as it was. The lobby's two ways to choose a main
// hero are among them, since they read nothing that would meet the damage.
TEST_F(RecordMeaningTest, ARecordThatPlayCannotMakeIsDamaged) {
    const std::string hero = heroAt(kMainHero);
    const struct {
        std::string pointer;
        const char* value;
        std::string said;
    } cases[] = {
        // Hero 2001 is playable, and not in the kit.
        {"/mainHero", "2001", "field /mainHero names hero 2001, which is not held"},
        {"/units/0/1/heroes/1", "2001", "field /units/0/1/heroes/1 names hero 2001, which is not held"},
        {"/units/0/1/heroes/0", "-1", "field /units/0/1/heroes/0 names hero -1, which is not held"},
        {"/units/0/1/level", "0", "field /units/0/1/level is 0: it must be from 1 to 1000"},
        {"/equipment/0/1/wearer", "2001", "field /equipment/0/1/wearer names hero 2001, which is not held"},
        {hero + "/skinNumber", "1", "field " + hero + "/skinNumber names skin 130001, which is not held"},
        {hero + "/skinNumber", "100", "field " + hero + "/skinNumber is 100: it must be from 0 to 99"},
        {hero + "/skinNumber", "-1", "field " + hero + "/skinNumber is -1: it must be from 0 to 99"},
        {hero + "/rein", "2000000000", "field " + hero + "/rein is 2000000000: it must be from 0 to 100"},
        {hero + "/reinforced/str", "2000000000",
         "field " + hero +
             "/reinforced/str is 2000000000: it must be from 0 to 0, the most that 0 reinforcements add"},
        {hero + "/skillUpEndsAt", "253402300800",
         "field " + hero + "/skillUpEndsAt is 253402300800: it must be from 0 to 253402300799"},
        {hero + "/gradeUps", "-1", "field " + hero + "/gradeUps is -1: it must be from 0 to "},
        {hero + "/skillLevel", "0", "field " + hero + "/skillLevel is 0: it must be from 1 to 1001"},
        {hero + "/health", "-1", "field " + hero + "/health is -1: it must be from 0 to 1000"},
        {"/battle/units", "[99]", "field /battle/units names units, but no battle is open"},
        {"/heroes/0/1/id", "1001", "field /heroes/0/1/id is 1001, but its key is 1000"},
        {"/items/0/1", "-5", "field /items/0/1 is -5: it must be from 0 to 999999999"},
        {"/wallet/gold", "-5", "field /wallet/gold is -5: it must be from 0 to 999999999"},
        {"/wallet/runes", "1000000000", "field /wallet/runes is 1000000000: it must be from 0 to 999999999"},
        {"/posts/0/1/attachments/0/2", "-5",
         "field /posts/0/1/attachments/0/2 is -5: it must be from 1 to 999999999"},
    };
    const Form choose{{"hIdx", kMainHero}};
    const std::string sound = stored();
    const CapturedLog log;
    for (const auto& [pointer, value, said] : cases) {
        write(sound);
        store(pointer, value);
        const std::string before = stored();
        for (const char* endpoint :
             {"0400_main.php", "0402_main_hero_change.php", "0534_unit_hero_main.php"}) {
            const std::size_t logged = log.text().size();
            EXPECT_EQ(code(endpoint, choose), kNotSaved) << pointer << " at " << endpoint;
            expectOneLine(log, logged, said, pointer + " at " + endpoint);
            EXPECT_EQ(stored(), before) << pointer << " at " << endpoint;
        }
    }
}

// Places that are each sound alone, and that play never gives together: a hero stands in one unit's lead
// and one other unit's sub slot at most.
TEST_F(RecordMeaningTest, AHeroThatStandsInTwoPlacesPlayCannotGiveIsDamage) {
    const struct {
        const char* name;
        void (*place)(Unit& first, Unit& second);
        const char* said;
    } cases[] = {
        {"serves in two units",
         [](Unit& first, Unit& second) { first.heroes[1] = second.heroes[1] = kMainHero; },
         "names hero 1300, who already stands there in a unit"},
        {"leads two units", [](Unit& first, Unit& second) { second.heroes[0] = first.heroes[0]; },
         "who already stands there in a unit"},
        {"serves in the unit it leads", [](Unit& first, Unit&) { first.heroes[1] = first.heroes[0]; },
         "who leads this unit"},
    };
    const std::string sound = stored();
    const CapturedLog log;
    for (const auto& row : cases) {
        write(sound);
        damage([&](Player& player) {
            auto unit = player.units.begin();
            Unit& first = unit->second;
            row.place(first, std::next(unit)->second);
        });
        const std::string damaged = stored();
        EXPECT_EQ(code("0400_main.php"), kNotSaved) << row.name;
        EXPECT_THAT(log.text(), HasSubstr(row.said)) << row.name;
        EXPECT_EQ(stored(), damaged) << row.name;
    }
}

// A newer catalogue that moves a kind to another slot may leave a hero with two pieces in one: the later is
// taken off, and the player plays on.
TEST_F(RecordMeaningTest, ASecondPieceWornInOneSlotIsTakenOff) {
    int second = kNone;
    edit([&](Player& player) {
        const Equipment& worn = player.equipment.begin()->second;
        second = player.newSerial();
        player.equipment[second] = {.id = second, .kind = worn.kind, .wearer = kMainHero};
        for (auto& [id, piece] : player.equipment)
            if (piece.kind == worn.kind) piece.wearer = kMainHero;
    });
    EXPECT_EQ(code("0500_unit.php"), 0);
    const Player after = player();
    EXPECT_EQ(after.equipment.at(second).wearer, kNone);
    EXPECT_EQ(std::ranges::count_if(after.equipment,
                                    [](const auto& entry) { return entry.second.wearer == kMainHero; }),
              1);
}

// Were the last of two keys to win, a record could say two things of one field.
TEST_F(RecordMeaningTest, AKeyWrittenTwiceIsDamage) {
    std::string record = stored();
    record.insert(record.find("\"gold\":"), "\"gold\":999,");
    write(record);
    const CapturedLog log;
    EXPECT_EQ(code("0400_main.php"), kNotSaved);
    EXPECT_THAT(log.text(), AllOf(HasSubstr("account 1 is damaged"), HasSubstr("/wallet/gold"),
                                  HasSubstr("written twice")));
    EXPECT_EQ(stored(), record);
}

// A catalogue that drops what saves still hold locks nobody out: what it lacks is kept out of play, and
// saved back as it was, ready for a catalogue that has it again.
TEST_F(RecordMeaningTest, WhatANewerCatalogueLacksIsSetAsideAndKept) {
    const Catalogue& catalogue = server->catalogue();
    const int gone = missingFrom(catalogue.heroes, 9000);
    const int goneKind = missingFrom(catalogue.equipment, 1);
    const int goneItem = missingFrom(catalogue.items, 1);
    int unit = 0;
    int pieces = 0;
    edit([&](Player& player) {
        player.heroes[gone] = {.id = gone};
        unit = player.units.rbegin()->first + 1;
        player.units[unit] = {.id = unit, .heroes = {gone, kNone, kNone, kNone}, .soldierClass = 2};
        const int odd = player.newSerial();
        player.equipment[odd] = {.id = odd, .kind = goneKind};
        const int worn = player.newSerial();
        player.equipment[worn] = {.id = worn, .kind = player.equipment.begin()->second.kind, .wearer = gone};
        pieces = static_cast<int>(player.equipment.size());
        player.items[goneItem] = 3;
        player.mainHero = gone;
        player.heroes.at(1000).skinNumber = 1;  // the hero has one skin now
    });
    std::vector<std::string> endpoints{"0110_title_user.php"};
    for (const auto& [endpoint, handler] : server->endpoints().guarded) endpoints.push_back(endpoint);
    const CapturedLog log;
    for (const std::string& endpoint : endpoints) EXPECT_NE(code(endpoint), kNotSaved) << endpoint;
    EXPECT_THAT(log.text(), Not(HasSubstr("could not answer")));

    const Player kept = playerFromJson(stored());
    EXPECT_TRUE(kept.heroes.contains(gone));
    // A unit made meanwhile, for a hero from the post, may have taken the number of the one set aside.
    EXPECT_EQ(
        std::ranges::count_if(kept.units, [&](const auto& entry) { return entry.second.heroes[0] == gone; }),
        1);
    EXPECT_EQ(kept.units.rbegin()->first, unit + 1);
    EXPECT_EQ(std::ssize(kept.equipment), pieces);
    EXPECT_EQ(kept.items.at(goneItem), 3);
    EXPECT_EQ(kept.mainHero, gone) << "the main hero is kept for the catalogue that has it again";
    EXPECT_NE(call("0400_main.php")["main"][0]["mHeroIdx"], gone) << "a main hero in play leads the lobby";
    EXPECT_EQ(kept.heroes.at(1000).skinNumber, 1) << "the skin worn is kept for a catalogue that has it";
}

// A battle begun on a stage that a newer catalogue lacks is told as no battle, and the next one starts.
TEST_F(RecordMeaningTest, ABattleOnAStageTheCatalogueLacksIsToldAsNoneOpen) {
    const int gone = missingFrom(server->campaign().stages, 1);
    edit([&](Player& player) { player.battle = {.stage = gone, .units = {player.units.begin()->first}}; });
    const CapturedLog log;
    EXPECT_EQ(code("0920_play_end.php", {{"sIdx", gone}, {"win", 1}}), kNoOpenBattle);
    EXPECT_THAT(log.text(), Not(HasSubstr("could not answer")));
    EXPECT_EQ(player().battle.stage, gone) << "a refusal changes nothing";
}

// A letter naming what the catalogue lacks waits, unlisted; the rest of the box is listed and received.
TEST_F(RecordMeaningTest, ALetterNamingWhatTheCatalogueLacksBlocksOnlyItself) {
    const Catalogue& catalogue = server->catalogue();
    const std::vector<Reward> lacking{
        {RewardType::kItem, missingFrom(catalogue.items, 1), 1},
        {RewardType::kEquipment, missingFrom(catalogue.equipment, 1), 1},
        {RewardType::kHero, missingFrom(catalogue.heroes, 9000), 1},
        {RewardType::kSkin, kMainHero * 100 + 2, 1},
    };
    std::vector<int> blocked;
    edit([&](Player& player) {
        for (const Reward& reward : lacking) {
            const int id = player.newSerial();
            player.posts[id] = {
                .id = id, .type = 4, .code = 4, .attachments = {{RewardType::kGold, 0, 5}, reward}};
            blocked.push_back(id);
        }
    });
    const std::size_t sound = player().posts.size() - blocked.size();
    const nlohmann::json listed = call("0410_main_post.php");
    ASSERT_EQ(codeOf(listed), 0);
    EXPECT_EQ(listed["post"].size(), sound);
    EXPECT_EQ(call("0400_main.php")["main"][0]["post"], sound);
    for (const int id : blocked) expectRefused("0411_main_post_receive.php", {{"pIdx", id}}, kNoSuchPost);

    const nlohmann::json received = call("0412_main_post_receive_all.php");
    ASSERT_EQ(codeOf(received), 0);
    EXPECT_EQ(received["data"][0]["getCnt"], sound);
    EXPECT_EQ(received["data"][0]["post"], 0);
    std::vector<int> waiting;
    for (const auto& [id, post] : player().posts) waiting.push_back(id);
    EXPECT_EQ(waiting, blocked);
}

}  // namespace
}  // namespace sixfold::server
