#include <gmock/gmock.h>

#include "server/accounts.h"
#include "server/faults.h"
#include "server/ranges.h"
#include "server/record_meaning.h"
#include "tests/server/stored_record.h"

namespace sixfold::server {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int kSubHero = 1401;  // the kit's gift, in a unit of its own
constexpr int kPromotedHero = 1300;
constexpr int kServesElsewhere = 91103;
constexpr int kTopGrade = 91111;
constexpr int kGoodsChanged = 91148;
constexpr int kMissingHero = 9000;
constexpr int kFourthGrade = 4001;  // a hero of base grade 4

// Words of the libraries that no log line or reply carries.
constexpr const char* kLibraryWords[] = {"json.exception", "_M_range_check", "map::at", "vector::",
                                         "time_t value",   "basic_string",   "stoi",    "out_of_range"};

void expectServerWords(const std::string& text, const std::string& context) {
    for (const char* words : kLibraryWords) EXPECT_THAT(text, Not(HasSubstr(words))) << context;
}

class RecordModelTest : public StoredRecordTest {
protected:
    // Whether the stored record reads as sound under the server's catalogue.
    bool soundNow() {
        try {
            Player player = playerFromJson(stored());
            settleRecord(server->catalogue(), player);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};

// From records that the reader accepts, one ordinary request saved one that every later request refused:
// the stamina's refill, a skill's catch-up and a reinforcement's roll each stay within the model now.
TEST_F(RecordModelTest, PlayNeverSavesWhatItsReaderRefuses) {
    const struct {
        const char* name;
        void (*change)(Player& player);
        const char* endpoint;
        Form form;
    } cases[] = {
        {"stamina refilling since 1970",
         [](Player& player) {
             player.wallet.stamina = {0, kMoments.least};
         },
         "0400_main.php",
         {}},
        {"a skill's training over at the widest level",
         [](Player& player) {
             Hero& hero = player.heroes.at(kPromotedHero);
             hero.skillLevel = static_cast<int>(kSkillLevels.most);
             hero.skillUpEndsAt = 1;
         },
         "0500_unit.php",
         {}},
        {"reinforced as far as the reinforcements so far reach",
         [](Player& player) {
             Hero& hero = player.heroes.at(kPromotedHero);
             hero.rein = 3;
             hero.reinforced = {3 * 9'999, 3 * 9'999, 3 * 9'999, 3 * 9'999};
             player.items[51] = 1;
         },
         "0531_unit_hero_rein.php",
         {{"hIdx", kPromotedHero}, {"iIdx", 51}}},
        {"a unit's experience at the most an int holds",
         [](Player& player) { player.units.begin()->second.exp = kIntMost; },
         "0540_unit_lvUp.php",
         {{"uIdx", 1}, {"iIdx", 21}, {"iCnt", 1}}},
        {"a stage's tries at the most an int holds",
         [](Player& player) {
             player.stages[1] = {kIntMost, kIntMost, 1};
         },
         "0900_play.php",
         {{"kind", 0}}},
    };
    const std::string start = stored();
    const CapturedLog log;
    for (const auto& row : cases) {
        write(start);
        damage(row.change);
        EXPECT_NE(code(row.endpoint, row.form), kNotSaved) << row.name;
        EXPECT_TRUE(soundNow()) << row.name;
    }
    EXPECT_THAT(log.text(), Not(HasSubstr("could not answer")));
}

// Each is damage that the reader once took, or that crashed the server, or that a library described: now
// each is refused in the server's words with its pointer, and the record is kept as it was.
TEST_F(RecordModelTest, DamageIsToldInTheServersWordsWithItsPointer) {
    const struct {
        const char* name;
        std::string pointer;
        const char* value;
        const char* said;
    } cases[] = {
        {"a refill that began before 1970", "/wallet/stamina/since", "-9000000000000000000",
         "field /wallet/stamina/since is -9000000000000000000"},
        {"reinforced past what its reinforcements add", "/heroes/3/1/reinforced/dex", "999900",
         "field /heroes/3/1/reinforced/dex is 999900: it must be from 0 to 0"},
        {"a last stage below none", "/lastStage", "-2", "field /lastStage is -2: it must be from 1 to 9999"},
        {"a battle on no stage that play makes", "/battle", R"({"stage": 0, "units": [1]})",
         "field /battle/stage is 0: it must be from 1 to 9999"},
        {"a stage's record under an id past every stage's", "/stages",
         R"([[10000, {"tries": 1, "wins": 1, "rank": 1}]])",
         "field /stages/0/0 is 10000: it must be from 1 to 9999"},
        {"an open battle of no units", "/battle", R"({"stage": 1, "units": []})",
         "field /battle/units names no unit that set out"},
        {"two heroes under one key", "/heroes/1/0", "1000",
         "field /heroes/1/0 is 1000, a key that an earlier"},
        {"heroes out of the order of their keys", "/heroes/1/0", "999",
         "field /heroes/1/0 is 999, a key that comes"},
        {"two pieces under one serial", "/equipment/1/0", "1", "field /equipment/1/0 is 1, a key that"},
        {"a serial past the last given", "/lastSerial", "0",
         "field /equipment/0/1/id is 1: it must be from 1 to 0"},
        {"attendance of -1 days", "/boards", "[[0, {\"days\": -1, \"lastDay\": 20458}]]",
         "field /boards/0/1/days is -1: it must be from 0 to"},
        {"attendance claimed on no day", "/boards", "[[0, {\"days\": 3, \"lastDay\": -1}]]",
         "field /boards/0/1/days is 3, but the last day claimed is -1"},
        {"a letter sent at the end of time", "/posts/0/1/sentAt", "9223372036854775807",
         "field /posts/0/1/sentAt is 9223372036854775807"},
        {"a reward that is no array", "/posts/0/1/attachments/0", "[]",
         "field /posts/0/1/attachments/0 is an array of 0 values where a reward"},
        {"a reward named by no word", "/posts/0/1/attachments/0", R"([7, 1, 1])",
         "field /posts/0/1/attachments/0/0 is 7 where the name of a reward belongs"},
        {"a text where a flag belongs", "/heroes/0/1/married", "\"yes\"",
         "field /heroes/0/1/married is \"yes\" where true or false belongs"},
        {"a unit's heroes cut short", "/units/0/1/heroes", "[1000]",
         "field /units/0/1/heroes is an array of 1 values where an array of 4 belongs"},
        {"free summons below 0", "/freeSummons/0/amount", "-5", "field /freeSummons/0/amount is -5"},
        {"a mark past what it marks", "/dayStart", R"({"period": 1, "deeds": [[0, 5]]})",
         "field /dayStart/deeds/0/1 is 5: it must be from 0 to"},
    };
    call("0400_main.php");  // the day's marks are set
    const std::string start = stored();
    const CapturedLog log;
    for (const auto& row : cases) {
        write(start);
        store(row.pointer, row.value);
        const std::string damaged = stored();
        for (const char* endpoint : {"0400_main.php", "0410_main_post.php", "0920_play_end.php"}) {
            const std::size_t logged = log.text().size();
            EXPECT_EQ(code(endpoint, {{"sIdx", 1}, {"win", 1}}), kNotSaved) << row.name << " at " << endpoint;
            expectOneLine(log, logged, row.said, std::string(row.name) + " at " + endpoint);
            EXPECT_EQ(stored(), damaged) << row.name;
        }
    }
    expectServerWords(log.text(), "the log");
}

// A record that began with other starters lacks the player's own hero, which the map's tutorials ask after.
TEST_F(RecordModelTest, ARecordWithoutThePlayersOwnHeroPlays) {
    damage([](Player& player) {
        for (auto& [id, unit] : player.units)
            if (unit.heroes.front() == kPlayerHero) unit.heroes.front() = kSubHero, unit.heroes[1] = kNone;
        player.units.erase(5);
        player.heroes.erase(kPlayerHero);
    });
    const CapturedLog log;
    EXPECT_EQ(code("0900_play.php", {{"kind", 0}}), 0);
    EXPECT_THAT(log.text(), Not(HasSubstr("could not answer")));
}

// What the client is shown of a moment is a wait it can count down in 32 bits.
TEST_F(RecordModelTest, AWaitShownFitsThirtyTwoBits) {
    damage([](Player& player) {
        Hero& hero = player.heroes.at(kPromotedHero);
        hero.health = 1;
        hero.healsAt = kMoments.most;
        hero.skillUpEndsAt = kMoments.most;
    });
    const nlohmann::json unit = call("0510_unit_detail.php", {{"uIdx", 2}});
    ASSERT_EQ(codeOf(unit), 0);
    EXPECT_EQ(rowWith(unit["hero"], "hIdx", kPromotedHero)["hTime"], kLongestCountdown);
    EXPECT_EQ(rowWith(unit["skill"], "idx", kPromotedHero)["stTime"], kLongestCountdown);
}

// A serial below one in use is damage; a new one never takes the place of a piece or a letter held.
TEST_F(RecordModelTest, ANewSerialNeverWritesOverOneHeld) {
    Player player;
    player.lastSerial = 4;
    player.equipment[5] = {.id = 5};
    player.posts[6] = {.id = 6};
    EXPECT_EQ(player.newSerial(), 7);
    player.lastSerial = kSerials.most;
    EXPECT_THROW(player.newSerial(), ServerFault);
}

// What the log says of an error that a library threw names its kind in the server's words.
TEST(InOwnWords, KeepsTheServersWordsAndNamesOnlyTheKindOfALibrarysError) {
    EXPECT_EQ(inOwnWords(ServerFault("the record has no serial left")), "the record has no serial left");
    EXPECT_EQ(inOwnWords(std::runtime_error("Cannot start libsodium")), "Cannot start libsodium");
    EXPECT_EQ(inOwnWords(std::out_of_range("vector::_M_range_check: __n (which is 18446744073709551615)")),
              "a look-up found nothing");
    EXPECT_EQ(inOwnWords(std::invalid_argument("stoi")), "an error that the server does not name");
}

// The check before a save refuses, with nothing saved, whatever would fail the reader, and says so as the
// server's own fault with the pointer.
TEST_F(RecordModelTest, ARecordThatWouldFailItsReaderIsNeverSaved) {
    const std::string before = stored();
    try {
        edit([](Player& player) { player.heroes.at(kPromotedHero).skillLevel = 0; });
        ADD_FAILURE() << "saved";
    } catch (const ServerFault& fault) {
        EXPECT_THAT(fault.what(), HasSubstr("would be saved damaged: field /heroes/3/1/skillLevel is 0"));
    }
    EXPECT_EQ(stored(), before);
}

// A unit set aside, for a lead the catalogue lacks, keeps its sub hero in its service: the hero cannot be
// placed in another unit meanwhile, which would leave it in two when the unit comes back.
TEST_F(RecordModelTest, ASetAsideUnitKeepsItsSubHero) {
    damage([](Player& player) {
        player.units.at(4).level = 1000;  // with every sub slot open
        player.heroes[kMissingHero] = {.id = kMissingHero};
        player.units[6] = {.id = 6, .heroes = {kMissingHero, kSubHero, kNone, kNone}, .soldierClass = 2};
    });
    expectRefused("0521_unit_hero_unit.php",
                  {{"uIdx", 4}, {"slot", 1}, {"hIdx1", kSubHero}, {"hIdx2", kNone}}, kServesElsewhere);
    for (const auto& [endpoint, handler] : server->endpoints().guarded)
        EXPECT_NE(code(endpoint), kNotSaved) << endpoint;
    EXPECT_EQ(playerFromJson(stored()).units.at(6).heroes[1], kSubHero);
}

// A catalogue may give a hero a higher base grade: promotions bounded by this catalogue's would lock its
// player out, so they are bounded by the widest range of grades.
TEST_F(RecordModelTest, PromotionsPastThisCataloguesGradesAreKept) {
    ASSERT_EQ(server->catalogue().heroes.at(kFourthGrade).grade, 4);
    damage([](Player& player) {
        player.heroes[kFourthGrade] = {.id = kFourthGrade, .gradeUps = static_cast<int>(kGradeUps.most)};
    });
    EXPECT_EQ(code("0500_unit.php"), 0);
    expectRefused("0530_unit_hero_up.php", {{"hIdx", kFourthGrade}, {"order", 0}}, kTopGrade);
}

// A shop stock that names an item the catalogue lacks is filled anew; it locks neither the shop nor a buy.
TEST_F(RecordModelTest, AShopStockNamingWhatTheCatalogueLacksIsFilledAnew) {
    call("0600_shop.php");
    damage([](Player& player) { player.shop.wares.front().goods = {RewardType::kItem, 998, 1}; });
    EXPECT_EQ(code("0610_shop_buy.php", {{"sIdx", 1}, {"sCnt", 1}}), kGoodsChanged);
    const nlohmann::json shop = call("0600_shop.php");
    ASSERT_EQ(codeOf(shop), 0);
    for (const nlohmann::json& ware : shop["shop"]) EXPECT_NE(ware["tIdx"], 998);
}

}  // namespace
}  // namespace sixfold::server
