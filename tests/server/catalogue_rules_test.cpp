#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "server/campaign.h"
#include "server/catalogue.h"
#include "server/lobby.h"
#include "server/offers.h"
#include "server/refusal.h"
#include "server/unit_stats.h"
#include "server/wallet.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

using testing::HasSubstr;

// A copy of the shipped catalogue with one value of one file replaced.
class EditedCatalogue {
public:
    EditedCatalogue(const std::string& file, const std::string& pointer, const std::string& value) {
        std::filesystem::copy(catalogueFolder(), folder_.path(), std::filesystem::copy_options::recursive);
        edit(file, pointer, value);
    }

    void edit(const std::string& file, const std::string& pointer, const std::string& value) {
        const std::filesystem::path path = folder_.path() / file;
        nlohmann::json data = nlohmann::json::parse(std::ifstream(path));
        // A pointer to a member that is not there adds it.
        data[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(value);
        std::ofstream(path) << data;
    }

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    ScratchFolder folder_;
};

// The server's start-up error, or nothing when it starts.
std::string startUpError(const std::filesystem::path& catalogue) {
    const ScratchFolder data;
    try {
        const GameServer server(ServerOptions{.dataDir = data.path(), .catalogueDir = catalogue, .seed = 1});
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// The start-up error of the shipped catalogue with one value of `file` replaced.
std::string errorAfterEdit(const std::string& file, const std::string& pointer, const std::string& value) {
    const EditedCatalogue catalogue(file, pointer, value);
    return startUpError(catalogue.path());
}

// The start-up error of the shipped catalogue with the first `from` in the text of `file` written as `to`:
// for what a JSON library will not write, as a key twice, a number as its author spelt it, or a bad byte.
std::string errorAfterTextEdit(const std::string& file, const std::string& from, const std::string& to) {
    const EditedCatalogue catalogue(file, "", "{}");
    std::filesystem::copy_file(catalogueFolder() / file, catalogue.path() / file,
                               std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(catalogue.path() / file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "no " + from + " in " + file;
    text.replace(at, from.size(), to);
    std::ofstream(catalogue.path() / file, std::ios::trunc) << text;
    return startUpError(catalogue.path());
}

// The first chapter of the shipped campaign, alone.
std::string firstChapterAlone() {
    const nlohmann::json campaign = nlohmann::json::parse(std::ifstream(catalogueFolder() / "campaign.json"));
    return nlohmann::json::array({campaign["chapters"][0]}).dump();
}

TEST(CatalogueRulesTest, TheServerWillNotStartOnATableThatPlayWouldChokeOn) {
    const struct {
        const char* file;
        const char* pointer;
        const char* value;
        const char* error;
    } cases[] = {
        {"summons.json", "/cards/1/drops", "[]", "/cards/1/drops: nothing to draw from"},
        // Rows of a grade that no hero has expand to nothing.
        {"summons.json", "/cards/0/drops", R"([{"heroesOfGrade": 6, "perMillionEach": 5000}])",
         "/cards/0/drops: nothing to draw from"},
        {"summons.json", "/chests/1/drops", R"([{"reward": ["item", 1, 1], "perMillionEach": 0}])",
         "/chests/1/drops: every weight is 0"},
        {"summons.json", "/chests/0/drops",
         R"([{"reward": ["item", 1, 1], "perMillionEach": -5}, {"reward": ["item", 2, 1], "perMillionEach": 9}])",
         "/chests/0/drops/0/perMillionEach is -5: it must be from 0 to 2147483647"},
        {"summons.json", "/cards/0/drops",
         R"([{"reward": ["item", 1, 1], "perMillionEach": 2147483647}, {"reward": ["item", 2, 1], "perMillionEach": 1}])",
         "/cards/0/drops: the weights add up past 2147483647"},
        {"shop.json", "/shelves/2", "[]", "/shelves/2 is []: it must hold from 1 to 1000 values"},
        {"shop.json", "/shelves/0", R"([{"equipmentOfGrade": 9}])", "/shelves/0: nothing to draw from"},
        {"campaign.json", "/dungeons/1/drops", "[]", "/dungeons/1/drops on floor 1: nothing to draw from"},
        {"campaign.json", "/dungeons/2/drops", R"([{"reward": ["gold", 800], "chance": 0}])",
         "/dungeons/2/drops on floor 1: every weight is 0"},
        // Only the floors from the fourth on have nothing.
        {"campaign.json", "/dungeons/0/drops", R"([{"reward": ["gold", 800], "chance": 5, "to": 3}])",
         "/dungeons/0/drops on floor 4: nothing to draw from"},
        {"campaign.json", "/chapters/1/drops/0/most", "1",
         "/chapters/1/drops/0/most is 1: it must be at least the reward's amount, 2"},
        {"growth.json", "/stones/0/max", "[4, 0, -1, 0]", "/stones/0/max/2 is -1: it must be from 0 to 9999"},
        {"growth.json", "/gifts/1/favourite", "[300, 200]",
         "/gifts/1/favourite/1 is 200: it must not be below the least of its range, 300"},
        {"lobby.json", "/boards/1/days", "[]", "/boards/1/days is []: it must hold from 1 to 366 values"},
        // Periods that the clock is divided by.
        {"shop.json", "/restockHours", "0", "/restockHours is 0: it must be from 1 to 8784"},
        {"summons.json", "/freePools/1/minutes", "-3",
         "/freePools/1/minutes is -3: it must be from 1 to 527040"},
        // Numbers past their field, which would be read wrapped: both 4294967297 and -4294967295 as 1.
        {"shop.json", "/restockHours", "4294967297",
         "/restockHours is 4294967297: it must be from 1 to 8784"},
        {"summons.json", "/chests/0/drops/0/perMillionEach", "4294967297",
         "/chests/0/drops/0/perMillionEach is 4294967297: it must be from 0 to 2147483647"},
        {"summons.json", "/cards/0/drops/5/perMillionEach", "-4294967295",
         "/cards/0/drops/5/perMillionEach is -4294967295: it must be from 0 to 2147483647"},
        // Read by the lobby's field lists; a float past int's range has no int to be read as.
        {"lobby.json", "/goods/0/price", "1e300",
         "/goods/0/price is 1e+300: it must be a whole number from 0 to 999999999"},
        // What play looks up by id, divides by, loops on or indexes.
        {"growth.json", "/limits/maxEquipment", "0", "/limits/maxEquipment is 0: it must be from 1 to 1000"},
        {"growth.json", "/limits/maxAffection", "0",
         "/limits/maxAffection is 0: it must be from 1 to 1000000"},
        {"heroes.json", "/heroes/15/skins", "0", "/heroes/15/skins is 0: it must be from 1 to 100"},
        {"campaign.json", "/chapters/0/drops/0/reward", R"(["item", 9999, 1])",
         "/chapters/0/drops/0/reward is [\"item\",9999,1]: item 9999 is not in the catalogue"},
        {"campaign.json", "/chapters/0/firstWins/4", R"(["hero", 9999])",
         "/chapters/0/firstWins/4 is [\"hero\",9999]: hero 9999 is not in the catalogue"},
        {"campaign.json", "/chapters/0/firstWins/1", R"(["equipment", 1002, 1000000000])",
         "/chapters/0/firstWins/1/2 is 1000000000: it must be from 1 to 200"},
        // The pieces a drop gives grow with the difficulty, past what an armoury holds at the hardest.
        {"campaign.json", "/chapters/0/drops/3/reward", R"(["equipment", 1011, 100])",
         "/chapters/0/drops/3 is an object of 3 fields: at place 1, times 3, it gives up to 300: it must be "
         "from 1 to 200, by growth.json's /limits/maxEquipment"},
        {"campaign.json", "/chapters", "[]", "/chapters is []: it must hold from 1 to 12 values"},
        {"campaign.json", "/difficulties", "[]", "/difficulties is []: it must hold from 1 to 10 values"},
        // Three times a billion at the hardest difficulty.
        {"campaign.json", "/rankReward", R"(["runes", 1000000000])",
         "/rankReward/1 is 1000000000: it must be from 1 to 999999999"},
        {"quests.json", "/chains/0/steps/0/rewards/1", R"(["item", 9999, 1])",
         "/chains/0/steps/0/rewards/1 is [\"item\",9999,1]: item 9999 is not in the catalogue"},
        {"lobby.json", "/boards/0/days/3", R"(["equipment", 9999])",
         "/boards/0/days/3 is [\"equipment\",9999]: equipment 9999 is not in the catalogue"},
        {"summons.json", "/cards/0/drops/5/reward", R"(["item", 9999, 3])",
         "/cards/0/drops/5/reward is [\"item\",9999,3]: item 9999 is not in the catalogue"},
        {"lobby.json", "/newPlayer/mainHero", "9999",
         "/newPlayer/mainHero is 9999: it must be one of the starters"},
        {"lobby.json", "/newPlayer/starters/1", "9999",
         "/newPlayer/starters/1 is 9999: hero 9999 is not in the catalogue"},
        {"lobby.json", "/newPlayer/starters/0", "1401",
         "/newPlayer/starters is [1401,1300,1001,1201]: the player's own hero 1000 must be among them"},
        {"lobby.json", "/newPlayer/gifts/14", R"(["equipment", 9999])",
         "/newPlayer/gifts/14 is [\"equipment\",9999]: equipment 9999 is not in the catalogue"},
        {"lobby.json", "/newPlayer/letters/0/attachments/0", R"(["hero", 5001])",
         "/newPlayer/letters/0/attachments/0 is [\"hero\",5001]: hero 5001 is one that no player can own"},
        {"lobby.json", "/goods/12/contents/0", R"(["skin", 130005])",
         "/goods/12/contents/0 is [\"skin\",130005]: skin 130005 is not in the catalogue"},
        {"lobby.json", "/coupons/SIXBANNERS/attachments/2", R"(["item", 9999, 1])",
         "/coupons/SIXBANNERS/attachments/2 is [\"item\",9999,1]: item 9999 is not in the catalogue"},
        {"lobby.json", "/packages/0/goods/2", "99",
         "/packages/0/goods/2 is 99: goods 99 is not in the catalogue"},
        {"lobby.json", "/boards/0/type", "2",
         "/boards is a list of 2 values: one board must be of type 0, the daily board"},
        // A ware priced in runes is not looked up for its worth in gold.
        {"shop.json", "/shelves/3/0/reward", R"(["item", 9999, 3])",
         "/shelves/3/0/reward is [\"item\",9999,3]: item 9999 is not in the catalogue"},
        {"summons.json", "/chests/0/item", "56", "/chests/0/item is 56: that item is not used as a chest"},
        {"summons.json", "/cards/0/pool", "2", "/cards/0/pool is 2: it must be from 0 to 1"},
        {"summons.json", "/cards/0/multiple", "0", "/cards/0/multiple is 0: it must be from 1 to 100"},
        {"summons.json", "/cards/0/multiple", "2147483647",
         "/cards/0/multiple is 2147483647: it must be from 1 to 100"},
        {"summons.json", "/cards/1/bonus", "-5", "/cards/1/bonus is -5: it must be from 0 to 99"},
        // Products worked out at load.
        {"items.json", "/soulPricePerGrade", "2147483647",
         "/soulPricePerGrade is 2147483647: it must be from 0 to 999999999"},
        {"items.json", "/equipment/0/bonusPerGrade", "[1073741824, 0, 0, 0]",
         "/equipment/0/bonusPerGrade/0 is 1073741824: it must be from 0 to 9999"},
        {"items.json", "/equipmentPrices", "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10]",
         "/equipmentPrices is a list of 10 values: it must hold from 1 to 9 values"},
        // Each fits an int, but not their sum.
        {"summons.json", "/cards/0/drops",
         R"([{"reward": ["item", 1, 1], "perMillionEach": 1500000000}, {"reward": ["item", 1, 1], "perMillionEach": 1500000000},
             {"reward": ["item", 1, 1], "perMillionEach": 1500000000}])",
         "/cards/0/drops: the weights add up past 2147483647"},
        {"campaign.json", "/chapters/0/armies/0", R"("")",
         "/chapters/0/armies/0 is \"\": it must name from 1 to 12 units"},
        {"campaign.json", "/officer", "9999", "/officer is 9999: hero 9999 is not in the catalogue"},
        {"campaign.json", "/troops/F", "999", "/troops/F is 999: soldier class 999 is not in the catalogue"},
        {"campaign.json", "/chapters/1/villain", "[5301, 999]",
         "/chapters/1/villain/1 is 999: soldier class 999 is not in the catalogue"},
        // Five and six times a billion; an int would wrap them to amounts that pass.
        {"campaign.json", "/dungeons/0/drops/0",
         R"({"reward": ["gold", 800], "most": 1000000000, "chance": 70, "grows": true, "from": 5, "to": 6})",
         "/dungeons/0/drops/0/most is 1000000000: it must be from 1 to 999999999"},
        {"soldiers.json", "/classes/0/type", "9",
         "/classes/0/type is 9: soldier type 9 is not in the catalogue"},
        {"soldiers.json", "/changes/0/to", "999",
         "/changes/0/to is 999: soldier class 999 is not in the catalogue"},
        {"heroes.json", "/heroes/1/skill", "99", "/heroes/1/skill is 99: skill 99 is not in the catalogue"},
        {"heroes.json", "/heroes/1/soldierClass", "999",
         "/heroes/1/soldierClass is 999: soldier class 999 is not in the catalogue"},
        {"heroes.json", "/heroes/1/gift", "99", "/heroes/1/gift is 99: gift 99 is not in the catalogue"},
        {"heroes.json", "/heroes/1/grade", "9", "/heroes/1/grade is 9: grade 9 is not in the catalogue"},
        // A soul is an item of its own.
        {"heroes.json", "/heroes/1/soul", "1", "/heroes/1/soul is 1: another item has the id 1"},
        {"items.json", "/items/0/value", "0", "/items/0/value is 0: it must be from 1 to 999999999"},
        {"items.json", "/items/26/value", "0", "/items/26/value is 0: it must be from 1 to 999999999"},
        {"items.json", "/items/30/id", "801",
         "/items is a list of 32 values: the epic soul item 800 is not in the catalogue"},
        {"growth.json", "/levelExp", "[]", "/levelExp is []: it must hold from 1 to 1000 values"},
        {"growth.json", "/subSlotLevels", "[5, 15, 25, 35]",
         "/subSlotLevels is [5,15,25,35]: it must hold from 0 to 3 values"},
        {"growth.json", "/grades/2/steps", "[[40, 80, 200]]",
         "/grades/2/steps is a list of 1 value: it must hold from 3 to 10 values"},
        {"growth.json", "/skillUps/0/item", "9999", "/skillUps/0/item is 9999: it must be from 1 to 999"},
        {"growth.json", "/skillUps/3/id", "7",
         "/skillUps/3/id is 7: it must be 4, since the rows count up from 1"},
        {"growth.json", "/stones/0/id", "99", "/stones/0/id is 99: item 99 is not in the catalogue"},
        {"growth.json", "/gifts/0/id", "99", "/gifts/0/id is 99: item 99 is not in the catalogue"},
        {"growth.json", "/gifts/0/plain", "[0, 200]", "/gifts/0/plain/0 is 0: it must be from 1 to 10000"},
        {"growth.json", "/injuries", "[]", "/injuries is []: it must hold from 1 to 9 values"},
        {"growth.json", "/injuries/1/id", "5",
         "/injuries/1/id is 5: it must be 2, since the rows count up from 1"},
        {"growth.json", "/injuries/0/cures/0", "9999",
         "/injuries/0/cures/0 is 9999: it must be from 1 to 999"},
    };
    for (const auto& [file, pointer, value, error] : cases) {
        // The file named is the one that holds the value.
        EXPECT_THAT(errorAfterEdit(file, pointer, value), HasSubstr(fmt::format("{}: {}", file, error)))
            << pointer;
    }
}

// One row for each kind of rule, each an edit that the server once started on and then failed in play with,
// or refused in a library's words.
TEST(CatalogueRulesTest, EachKindOfRuleStopsTheServerNamingTheFileTheFieldAndTheRule) {
    std::string elevenSteps = "[";
    for (int step = 0; step < 11; ++step) elevenSteps += R"({"target": 1, "rewards": [["gold", 1]]},)";
    elevenSteps.back() = ']';
    std::string twoThousandLevels = "[100";
    for (int level = 1; level < 2000; ++level) twoThousandLevels += ", 100";
    twoThousandLevels += "]";
    const struct {
        const char* rule;
        std::string file, pointer, value, error;
        // When another file than the edited one holds the field that is refused.
        std::string refusedIn = {};
    } cases[] = {
        {"range", "campaign.json", "/difficulties/0/cost", "[-1000000, 10]",
         "/difficulties/0/cost/0 is -1000000: it must be from 0 to 999999999"},
        {"range", "lobby.json", "/newPlayer/gifts/1", R"(["gold", 2147483647])",
         "/newPlayer/gifts/1/1 is 2147483647: it must be from 1 to 999999999"},
        {"range", "growth.json", "/injuries/0/hurt", "150",
         "/injuries/0/hurt is 150: it must be from 0 to 100"},
        {"range", "growth.json", "/skillUps/0/amount", "0",
         "/skillUps/0/amount is 0: it must be from 1 to 999999999"},
        {"range", "quests.json", "/chains/1/steps/0/target", "-5",
         "/chains/1/steps/0/target is -5: it must be from 1 to 999999999"},
        {"word", "lobby.json", "/goods/0/currency", R"("gems")",
         R"(/goods/0/currency is "gems": it must be gold or runes)"},
        {"word", "lobby.json", "/goods/2/renewal", R"("monthly")",
         R"(/goods/2/renewal is "monthly": it must be never, daily or weekly)"},
        {"word", "quests.json", "/chains/0/goal", R"("logon")",
         R"(/chains/0/goal is "logon": it must be stages, )"},
        {"word", "soldiers.json", "/classes/0/weapon", R"("axe")",
         R"(/classes/0/weapon is "axe": it must be sword, )"},
        {"unique id", "summons.json", "/cards/1/id", "1", "/cards/1/id is 1: another card has the id 1"},
        {"unique id", "quests.json", "/chains/1/id", "1", "/chains/1/id is 1: another chain has the id 1"},
        {"unique id", "lobby.json", "/newPlayer/starters/2", "1000",
         "/newPlayer/starters/2 is 1000: another starter has the id 1000"},
        {"unique id", "lobby.json", "/newPlayer/starters", "[1000, 1300, 1001, 1201, 1401, 2001, 2101]",
         "/newPlayer/starters is a list of 7 values: it must hold from 1 to 6 values"},
        {"id scheme", "heroes.json", "/heroes/0/skins", "101",
         "/heroes/0/skins is 101: it must be from 1 to 100"},
        {"id scheme", "items.json", "/equipment/0/type", "40",
         "/equipment/0/type is 40: it must be from 0 to 39"},
        {"id scheme", "quests.json", "/chains/0/steps", elevenSteps,
         "/chains/0/steps is a list of 11 values: it must hold from 1 to 10 values"},
        {"id scheme", "quests.json", "/chains/0/id", "2147483647",
         "/chains/0/id is 2147483647: it must be from 1 to 99"},
        {"index", "campaign.json", "/chapters/0/armies/0", R"("MMQ")",
         R"(/chapters/0/armies/0 is "MMQ": 'Q' is no troop of /troops, nor '*' for the villain)"},
        {"index", "campaign.json", "/difficulties/0/level/0", "0",
         "/difficulties/0/level/0 is 0: it must be from 1 to 1000"},
        // A misspelt price would leave the goods free.
        {"unknown key", "lobby.json", "/goods/0/prise", "100",
         "/goods/0/prise is 100: no such field is read here, so it may be misspelt: the fields are "
         "contents, "},
        {"arithmetic", "items.json", "/soulPricePerGrade", "200000000",
         "/soulPricePerGrade is 200000000: the souls of hero 6201, of grade 5, would cost 1000000000"},
        {"arithmetic", "campaign.json", "/rankReward", R"(["runes", 400000000])",
         R"(/rankReward is ["runes",400000000]: at the hardest difficulty it gives 1200000000)"},
        // Given with each of the eleven draws of a multi.
        {"arithmetic", "summons.json", "/cards/0/epicSouls", "100000000",
         "/cards/0/epicSouls is 100000000: it must be from 0 to 90909090"},
        {"allocation", "heroes.json", "/heroes/0/skins", "2147483647",
         "/heroes/0/skins is 2147483647: it must be from 1 to 100"},
        {"allocation", "growth.json", "/levelExp", twoThousandLevels,
         "/levelExp is a list of 2000 values: it must hold from 1 to 1000 values"},
        // The field that the row does give is the one named.
        {"which field", "shop.json", "/shelves/0/0", R"({"heroesOfGrade": 2})",
         "/shelves/0/0/heroesOfGrade is 2: a shelf holds items and equipment"},
        {"which field", "summons.json", "/cards/0/drops/0",
         R"({"reward": ["item", 1, 1], "heroesOfGrade": 2, "perMillionEach": 5})",
         "/cards/0/drops/0/heroesOfGrade is 2: a row names one of reward, heroesOfGrade or equipmentOfGrade, "
         "and this one has reward as well"},
        // Pieces of every id share the armoury, which the starters' three already take room in.
        {"sum across ids", "lobby.json", "/newPlayer/gifts/17", R"(["equipment", 1001, 200])",
         "/newPlayer/gifts is a list of 18 values: the starters and the gifts would bring a new player to "
         "203 pieces: an armoury holds 200, by growth.json's /limits/maxEquipment"},
        {"sum across ids", "lobby.json", "/goods/0/contents",
         R"([["equipment", 1001, 100], ["equipment", 1011, 100]])",
         "/goods/0/contents is a list of 2 values: the contents would bring a new player to 203 pieces"},
        {"sum of a kind", "lobby.json", "/newPlayer/letters/1/attachments/0", R"(["gold", 999999990])",
         "/newPlayer/letters is a list of 2 values: the letters would bring a new player to 1000019990 of "
         "gold: a player may hold at most 999999999"},
        {"sum of a kind", "lobby.json", "/coupons/SIXBANNERS/attachments/1", R"(["gold", 999999999])",
         "/coupons/SIXBANNERS is an object of 3 fields: the coupon's letter would bring a new player to "
         "1000020999 of gold: a player may hold at most 999999999"},
        {"reserved room", "summons.json", "/cards/0/drops/0",
         R"({"reward": ["equipment", 1011, 200], "perMillionEach": 3000})",
         "/cards/0/drops is a list of 16 values: one draw of them, counting a hero drawn again as its "
         "grade's duplicate souls, would bring a new player to 204 pieces"},
        {"reserved room", "items.json", "/items/26/value", "200",
         "/chests/0/drops is a list of 3 values: the 200 chests that one item 53 opens, by its value in "
         "items.json, would bring a new player to 203 pieces",
         "summons.json"},
        // The rune card draws heroes of grade 5, eleven times in a multi.
        {"duplicate souls", "growth.json", "/grades/4/duplicate", "[999999999, 1]",
         "/cards/1/drops is a list of 4 values: the 11 draws of a multi, counting a hero drawn again as its "
         "grade's duplicate souls, would bring a new player to 10999999989 of item ",
         "summons.json"},
        {"zero step", "growth.json", "/grades/0/steps/0", "[0, 0, 0]",
         "/grades/0/steps/0 is [0,0,0]: a step must be offered for a price in souls, epic souls or runes, "
         "and 0 offers none"},
        {"quest out of reach", "campaign.json", "/chapters", firstChapterAlone(),
         "/chains/11/steps/4/target is 48: it must be from 1 to 24, by the campaign stages of campaign.json",
         "quests.json"},
        {"quest out of reach", "quests.json", "/chains/14/steps/5/target", "41",
         "/chains/14/steps/5/target is 41: it must be from 1 to 40, by growth.json's /levelExp"},
        {"quest out of reach", "quests.json", "/chains/16/steps/2/target", "1000000",
         "/chains/16/steps/2/target is 1000000: it must be from 1 to 78, by the grades that growth.json's "
         "/limits/maxGrade leaves above the heroes"},
        {"quest out of reach", "quests.json", "/chains/19/steps/2/target", "999999999",
         "/chains/19/steps/2/target is 999999999: it must be from 1 to 30325, by the manuals that play "
         "gives"},
        {"quest out of reach", "quests.json", "/chains/0/steps/0/target", "2",
         "/chains/0/steps/0/target is 2: it must be 1, by a login counted once a day"},
        {"quest out of reach", "quests.json", "/chains/5/steps/0/target", "7",
         "/chains/5/steps/0/target is 7: it must be from 1 to 6, the daily quests that can be claimed in its "
         "day"},
    };
    for (const auto& [rule, file, pointer, value, error, refusedIn] : cases) {
        EXPECT_THAT(errorAfterEdit(file, pointer, value),
                    HasSubstr(fmt::format("{}: {}", refusedIn.empty() ? file : refusedIn, error)))
            << rule << " " << pointer;
    }
    // Edits of the text itself.
    const struct {
        const char* rule;
        std::string file, from, to, error;
    } written[] = {
        // The last would win, and make the goods free.
        {"written twice", "lobby.json", R"("price": 100,)", R"("price": 100, "price": 0,)",
         "lobby.json: field /goods/0/price is written twice"},
        {"written twice", "lobby.json", R"("coupons": {)", R"("coupons": {}, "coupons": {)",
         "lobby.json: field /coupons is written twice"},
        {"bad byte", "lobby.json", R"("event_package")", "\"event_package\xc3\"",
         "lobby.json: field /packages/0/icon/picture is unreadable: line 55, column 83: the byte 0xc3 begins "
         "no UTF-8 character"},
        {"number out of range", "lobby.json", R"("price": 100,)", R"("price": 1e400,)",
         "lobby.json: field /goods/0/price is unreadable: line 28, column 93: the number 1e400 is past what "
         "a number may hold"},
        {"exponent", "lobby.json", R"("price": 100,)", R"("price": 6e3,)",
         "lobby.json: /goods/0/price is 6e3: it is written with an exponent or a fraction: it must be "
         "written as a whole number from 0 to 999999999"},
    };
    for (const auto& [rule, file, from, to, error] : written)
        EXPECT_THAT(errorAfterTextEdit(file, from, to), HasSubstr(error)) << rule;
}

struct Edit {
    std::string file, pointer, value;
};

// The start-up error of the shipped catalogue with each of `edits` made.
std::string errorAfterEdits(const std::vector<Edit>& edits) {
    EditedCatalogue catalogue(edits.front().file, edits.front().pointer, edits.front().value);
    for (const auto& [file, pointer, value] : edits) catalogue.edit(file, pointer, value);
    return startUpError(catalogue.path());
}

// The checks count what play does: a reward from the state that the catalogue puts a new player in, the first
// letters and the uses of what they hold included; an item's use as a chest's draws are counted; and a
// quest's target against what play can reach and give. Each row is refused now and started before, or the
// other way round where the error is empty.
TEST(CatalogueRulesTest, TheChecksCountWhatPlayDoes) {
    const std::string unreadManual = R"({"id": 5, "kind": "manual", "price": 1, "value": 1})";
    const struct {
        const char* rule;
        std::vector<Edit> edits;
        std::string error;
    } cases[] = {
        // The new player holds 10,000 gold of the gifts and 10,000 of the first letter.
        {"an item's use",
         {{"items.json", "/items/24/value", "999999999"}},
         "items.json: /items/24/value is 999999999: using one item 51 would bring a new player to 1000019999 "
         "of gold: a player may hold at most 999999999"},
        {"an item's use",
         {{"items.json", "/items/25/value", "999999999"}},
         "items.json: /items/25/value is 999999999: using one item 52 would bring a new player to 1000000119 "
         "of stamina"},
        // The pools are full at first look.
        {"an item's use",
         {{"items.json", "/items/28/value", "999999999"}},
         "items.json: /items/28/value is 999999999: using one item 55 would bring a new player to 1000000998 "
         "free summons"},
        // The first letter brings 600 runes to the gifts' 600.
        {"the first letters",
         {{"lobby.json", "/goods/4/contents/0", R"(["runes", 999999000])"}},
         "lobby.json: /goods/4/contents is a list of 1 value: the contents would bring a new player to "
         "1000000200 of runes"},
        // The second letter's two stamina potions are drunk: 60 on the full 120.
        {"the items held, used",
         {{"lobby.json", "/goods/4/contents/0", R"(["stamina", 999999850])"}},
         "lobby.json: /goods/4/contents is a list of 1 value: the contents would bring a new player to "
         "1000000030 of stamina"},
        // What a claim cannot give waits in a letter that the new player could not receive.
        {"a quest's rewards",
         {{"quests.json", "/chains/0/steps/0/rewards/0", R"(["gold", 999980000])"}},
         "quests.json: /chains/0/steps/0/rewards is a list of 2 values: the step's rewards would bring a new "
         "player to 1000001000 of gold"},
        {"a win's rewards",
         {{"campaign.json", "/chapters/0/firstWins/1", R"(["gold", 999990000])"}},
         "campaign.json: /chapters/0/firstWins/1 is [\"gold\",999990000]: the first win would bring a new "
         "player to 1000011000 of gold"},
        // Three times at the hardest of the three difficulties, on the new player's 1,200 runes.
        {"a win's rewards",
         {{"campaign.json", "/rankReward", R"(["runes", 333333333])"}},
         "campaign.json: /rankReward is [\"runes\",333333333]: the reward at the hardest difficulty would "
         "bring a new player to 1000001199 of runes"},
        // The second letter's chest, opened, leaves too little room for another: 3 pieces, 100 and 100.
        {"the chests held, opened",
         {{"summons.json", "/chests/0/drops/0",
           R"({"reward": ["equipment", 1011, 100], "perMillionEach": 1})"}},
         "summons.json: /chests/0/drops is a list of 3 values: opening one item 53 would bring a new player "
         "to 203 pieces"},
        // Only the enemy's troops are of that class.
        {"what no unit reaches",
         {{"soldiers.json", "/classes/21/tier", "9"}, {"quests.json", "/chains/15/steps/2/target", "9"}},
         "quests.json: /chains/15/steps/2/target is 9: it must be from 1 to 4, by the tiers of the classes"},
        // A manual that nothing gives is never read.
        {"what play never gives",
         {{"items.json", "/items/32", unreadManual}, {"quests.json", "/chains/19/steps/2/target", "1000000"}},
         "quests.json: /chains/19/steps/2/target is 1000000: it must be from 1 to 30325, by the manuals that "
         "play gives"},
        {"a week of claims",
         {{"quests.json", "/chains/10/steps/0/target", "50"}},
         "quests.json: /chains/10/steps/0/target is 50: it must be from 1 to 49, the daily quests that can "
         "be claimed in its week"},
        // Routs take affection, and gifts raise it again without end.
        {"gifts after routs", {{"quests.json", "/chains/4/steps/0/target", "2401"}}, ""},
        {"gifts after routs",
         {{"quests.json", "/chains/22/goal", R"("gift")"},
          {"quests.json", "/chains/22/steps/2/target", "999999999"}},
         ""},
        // The seven daily quests, the claims' own among them, seven days over.
        {"a week of claims", {{"quests.json", "/chains/10/steps/0/target", "49"}}, ""},
        // The second step counts the first one's claim.
        {"a day of claims",
         {{"quests.json", "/chains/5/steps",
           R"([{"target": 4, "rewards": [["gold", 1]]}, {"target": 7, "rewards": [["gold", 1]]}])"}},
         ""},
        {"a day of claims",
         {{"quests.json", "/chains/26",
           R"({"id": 7, "kind": "daily", "goal": "claimDailyQuest", "steps": [{"target": 7, "rewards": [["gold", 1]]}]})"}},
         ""},
        // Each waits for the other's claim, so neither is ever claimed.
        {"a day of claims",
         {{"quests.json", "/chains/5/steps/0/target", "7"},
          {"quests.json", "/chains/26",
           R"({"id": 7, "kind": "daily", "goal": "claimDailyQuest", "steps": [{"target": 7, "rewards": [["gold", 1]]}]})"}},
         "quests.json: /chains/5/steps/0/target is 7: it must be from 1 to 6, the daily quests that can be "
         "claimed in its day before it"},
    };
    for (const auto& [rule, edits, error] : cases) {
        const std::string refusal = errorAfterEdits(edits);
        if (error.empty())
            EXPECT_EQ(refusal, "") << rule;
        else
            EXPECT_THAT(refusal, HasSubstr(error)) << rule;
    }
}

// Each field of the shipped catalogue is read under a rule: a value of the wrong kind, or past any field,
// stops the server naming that very field, and so does a field that no rule reads.
TEST(CatalogueRulesTest, EveryFieldOfTheShippedCatalogueIsDeclared) {
    int edits = 0;
    for (const auto& entry : std::filesystem::directory_iterator(catalogueFolder())) {
        const std::string file = entry.path().filename();
        const nlohmann::json data = nlohmann::json::parse(std::ifstream(entry.path()));
        const std::function<void(const nlohmann::json&, const std::string&)> walk =
            [&](const nlohmann::json& value, const std::string& pointer) {
                if (value.is_object()) {
                    EXPECT_THAT(errorAfterEdit(file, pointer + "/zzz", "1"),
                                HasSubstr(fmt::format("{}: {}/zzz is 1: ", file, pointer)));
                    ++edits;
                    for (const auto& [key, member] : value.items())
                        walk(member, fmt::format("{}/{}", pointer, key));
                    return;
                }
                if (value.is_array()) {
                    // The first two of a table stand for the rest.
                    for (std::size_t index = 0; index < std::min<std::size_t>(2, value.size()); ++index)
                        walk(value[index], fmt::format("{}/{}", pointer, index));
                    return;
                }
                const std::string wrong = value.is_number()   ? "2147483648"
                                          : value.is_string() ? "12345"
                                                              : R"("yes")";
                EXPECT_THAT(errorAfterEdit(file, pointer, wrong),
                            HasSubstr(fmt::format("{}: {} is {}: ", file, pointer, wrong)));
                ++edits;
            };
        walk(data, "");
    }
    EXPECT_GT(edits, 200);
}

class CataloguePlayTest : public ServerTest {};

// The sale of an item priced at what a player may hold pays its share of the price, not a wrapped sum.

TEST_F(CataloguePlayTest, TheSaleOfThePriciestItemPaysItsShareOfThePrice) {
    const EditedCatalogue edited("items.json", "/items/29/price", "999999999");
    restart(edited.path());
    edit([](Player& player) { player.items[56] = 1; });
    const int before = player().wallet.gold;
    EXPECT_EQ(code("0802_item_sell.php", {{"iIdx", 56}, {"iCnt", 1}}), 0);
    EXPECT_EQ(player().wallet.gold - before, 299'999'999);
}

// A draw that may bring several pieces keeps room for all of them before it draws: with room for one, a
// line of five that is seldom drawn refuses every press, not only the unlucky ones.
TEST_F(CataloguePlayTest, ADrawKeepsRoomForTheMostPiecesThatItCanBring) {
    const struct {
        std::string file, pointer, value;
        std::string endpoint;
        Form form;
    } cases[] = {
        {"summons.json", "/cards/0/drops/0", R"({"reward": ["equipment", 1011, 5], "perMillionEach": 1})",
         "0710_summon_result.php", Form{{"sIdx", 1}, {"order", 0}, {"type", 0}}},
        {"summons.json", "/chests/0/drops/0", R"({"reward": ["equipment", 1011, 3], "perMillionEach": 1})",
         "0801_item_use.php", Form{{"iIdx", 53}, {"iCnt", 1}}},
    };
    for (const auto& [file, pointer, value, endpoint, form] : cases) {
        const EditedCatalogue edited(file, pointer, value);
        restart(edited.path());
        const int armoury = server->catalogue().limits.maxEquipment;
        edit([&](Player& player) {
            player.wallet.gold = 1'000'000;
            player.items[53] = 20;
            player.equipment.clear();
            while (std::ssize(player.equipment) < armoury - 1) {
                const int id = player.newSerial();
                player.equipment[id] = {.id = id, .kind = 1001};
            }
        });
        const Player before = player();
        for (int press = 0; press < 20; ++press) EXPECT_EQ(code(endpoint, form), kArmouryFull) << endpoint;
        EXPECT_EQ(player().wallet.gold, before.wallet.gold);
        EXPECT_EQ(player().items, before.items);
        EXPECT_EQ(player().equipment.size(), before.equipment.size());
    }
}

// A lost battle gives a quarter of the stage's experience, which is worked out past an int's range.
TEST_F(CataloguePlayTest, ALossGivesItsShareOfTheMostExperience) {
    const EditedCatalogue edited("campaign.json", "/difficulties/0/exp", "[999999999]");
    restart(edited.path());
    join("loser");
    ASSERT_EQ(code("0910_play_start.php", {{"sIdx", 1}}), 0);
    Form report{{"sIdx", 1}, {"win", 0}};
    int place = 0;
    for (const int unit : player().battle.units) {
        report.set({fmt::format("uIdx{}", place), unit}).set({fmt::format("uState{}", place), 4});
        ++place;
    }
    const nlohmann::json reply = call("0920_play_end.php", report);
    ASSERT_EQ(codeOf(reply), 0);
    ASSERT_FALSE(reply["unit"].empty());
    for (const nlohmann::json& unit : reply["unit"]) EXPECT_EQ(unit["pExp"], 249'999'999);
}

// One amount of the shipped catalogue, given a value at random: either the server refuses to start, naming
// the file, the field and the rule, or a new player can receive the first letters and, from there, use one
// of each item, buy each of the goods, redeem the coupon and summon on each card, and nothing of it is
// refused for passing what a player may hold or what the armoury holds, or for a result that the record's
// check refuses.
TEST_F(CataloguePlayTest, AnAmountEditedAtRandomIsRefusedByNameOrPlays) {
    const std::vector<std::pair<std::string, std::string>> amounts = {
        {"items.json", "/items/24/value"},
        {"items.json", "/items/25/value"},
        {"items.json", "/items/28/value"},
        {"lobby.json", "/newPlayer/gifts/1/1"},
        {"lobby.json", "/newPlayer/gifts/13/2"},
        {"lobby.json", "/newPlayer/letters/0/attachments/1/1"},
        {"lobby.json", "/newPlayer/letters/0/attachments/2/1"},
        {"lobby.json", "/newPlayer/letters/0/attachments/4/2"},
        {"lobby.json", "/newPlayer/letters/1/attachments/2/2"},
        {"lobby.json", "/coupons/SIXBANNERS/attachments/1/1"},
        {"lobby.json", "/goods/0/contents/0/1"},
        {"lobby.json", "/goods/2/contents/0/2"},
        {"lobby.json", "/goods/7/contents/0/2"},
        {"summons.json", "/cards/0/epicSouls"},
        {"summons.json", "/cards/1/epicSouls"},
    };
    const std::set<int> neverInPlay{91033, kArmouryFull, kTooMuchToHold};
    std::mt19937 random(35);
    // Half of them near the most, within what the other rewards add to it.
    const auto anyValue = [&]() -> std::int64_t {
        switch (random() % 4) {
            case 0:
            case 1: return kMostHeld - random() % 20'000;
            case 2: return 1 + random() % kMostHeld;
            default: return 1 + random() % 1000;
        }
    };
    for (int round = 0; round < 32; ++round) {
        const auto& [file, pointer] = amounts[random() % amounts.size()];
        const std::string value = std::to_string(anyValue());
        SCOPED_TRACE(fmt::format("{} {} {}", file, pointer, value));
        const EditedCatalogue edited(file, pointer, value);
        if (const std::string error = startUpError(edited.path()); !error.empty()) {
            EXPECT_THAT(error, testing::MatchesRegex("[a-z]+\\.json: /[^ ]* is .+: .+"));
            continue;
        }
        restart(edited.path());
        join(fmt::format("player{}", round));
        EXPECT_EQ(code("0412_main_post_receive_all.php"), 0);
        EXPECT_TRUE(player().posts.empty());
        const Player start = player();
        const auto fromStart = [&](const std::function<void(Player&)>& change = {}) {
            edit([&](Player& player) {
                player = start;
                if (change) change(player);
            });
        };
        const auto expectPlays = [&](std::string_view endpoint, const Form& form, int id = 0) {
            EXPECT_EQ(neverInPlay.count(code(endpoint, form)), 0u) << endpoint << " " << id;
        };
        for (const ItemDef& item : server->catalogue().items) {
            if (item.use == ItemUse::kNothing) continue;
            fromStart([&](Player& player) { ++player.items[item.id]; });
            expectPlays("0801_item_use.php", {{"iIdx", item.id}, {"iCnt", 1}}, item.id);
        }
        for (const Goods& goods : server->lobby().goods) {
            fromStart();
            expectPlays("0421_main_cShop_buy.php", {{"gIdx", goods.id}, {"bType", 0}}, goods.id);
        }
        fromStart();
        expectPlays("0430_main_coupon.php", {{"coupon", "SIXBANNERS"}});
        expectPlays("0412_main_post_receive_all.php", {});
        EXPECT_TRUE(player().posts.empty());
        const Offers offers =
            Offers::load(edited.path(), server->catalogue(), server->campaign(), server->lobby());
        for (const SummonCard& card : offers.summons) {
            for (const int order : {0, 1}) {
                fromStart();
                expectPlays("0710_summon_result.php", {{"sIdx", card.id}, {"order", order}, {"type", 0}},
                            card.id);
            }
        }
    }
}

// A unit saved under a longer table of levels than the catalogue now has is taken at the last level.
TEST_F(CataloguePlayTest, AUnitAboveTheLastLevelIsTakenAtTheLast) {
    EditedCatalogue edited("growth.json", "/levelExp", "[100, 135, 180, 235, 300, 375, 460, 555, 660, 775]");
    // The quest of unit levels would ask for levels that the shorter table does not have, and the quest of
    // soldier tiers for a class change at level 30.
    edited.edit("quests.json", "/chains/14/goal", R"("fight")");
    edited.edit("quests.json", "/chains/15/goal", R"("fight")");
    restart(edited.path());
    int unit = kNone;
    edit([&](Player& player) {
        for (auto& [id, own] : player.units) {
            if (own.heroes[0] != kPlayerHero) continue;
            own.level = 20;
            unit = id;
        }
    });
    EXPECT_EQ(
        code("0521_unit_hero_unit.php", {{"uIdx", unit}, {"slot", 1}, {"hIdx1", 1401}, {"hIdx2", kNone}}), 0);
    EXPECT_EQ(code("0500_unit.php"), 0);
}

// A unit led by heroes of six times an attribute's most, at the top level and the top strength, is held to
// what the client shows rather than wrapped.
TEST(CatalogueRulesTest, TheStrongestUnitIsHeldToWhatTheClientShows) {
    const EditedCatalogue edited("soldiers.json", "/classes/0/stats",
                                 "[1000000, 1000000, 1, 1, 1, 1, 1, 1, 1]");
    const Catalogue catalogue = Catalogue::load(edited.path());
    const Attributes most{9999 * 6, 9999 * 6, 9999 * 6, 9999 * 6};
    const UnitStats stats = unitStats(catalogue, {.soldierClass = 0,
                                                  .level = 1000,
                                                  .mainHero = most,
                                                  .subHeroes = {most, most, most},
                                                  .strength = 1000});
    EXPECT_EQ(stats.stats.hp, 999'999'999);
    EXPECT_EQ(stats.stats.atk, 999'999'999);
    EXPECT_GT(stats.power, 0);
}

TEST(CatalogueRulesTest, ACurveRunsBetweenItsPointsHoweverFarApartTheyAre) {
    constexpr int kMost = kMostHeld;
    const EditedCatalogue edited("campaign.json", "/difficulties/0/gold", "[0, 999999999]");
    const Catalogue catalogue = Catalogue::load(edited.path());
    int before = 0;
    for (const Stage& stage :
         loadCampaign(edited.path(), catalogue, loadLobby(edited.path(), catalogue).newPlayer).stages) {
        if (stage.dungeon != 0 || stage.difficulty != 0) continue;
        EXPECT_GE(stage.gold, before) << stage.id;
        before = stage.gold;
    }
    EXPECT_EQ(before, kMost);
}

TEST(CatalogueRulesTest, TheDiceRefuseADrawThatHasNothingToDrawFrom) {
    Random random(1);
    const auto weight = [](int choice) { return choice; };
    EXPECT_THROW(random.between(1, 0), std::logic_error);
    EXPECT_THROW(random.between(0, -5), std::logic_error);
    EXPECT_THROW(random.weighted(std::vector<int>{}, weight), std::logic_error);
    EXPECT_THROW(random.weighted(std::vector{0, 0}, weight), std::logic_error);
    EXPECT_EQ(random.between(7, 7), 7);
    EXPECT_EQ(random.weighted(std::vector{0, 3, 0}, weight), 3);
}

}  // namespace
}  // namespace sixfold::server
