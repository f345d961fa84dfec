/*
 * Breaks the catalogue one value at a time and checks that the server refuses to start, with an
 * error that names the file and the entry at fault. Each row of the big table becomes an
 * EditedCatalogue, whose folder startUpError hands to a new GameServer, and the text of the
 * exception is compared with the row. The other two tests go without a server: one loads a
 * campaign with an extreme curve of gold, the other calls the dice directly with ranges and
 * weights that leave nothing to draw.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <limits>

#include "server/campaign.h"
#include "server/catalogue.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// A copy of the shipped catalogue with one value of one file replaced.
class EditedCatalogue {
public:
    // `pointer` is a JSON pointer, whose array indexes count from 0, so /cards/1 is the second
    // card of the list. It must lead to a value that is already there: at() throws for a missing
    // one, so a row whose path has gone stale fails loudly and does not quietly add a field.
    // `value` is JSON text, so a string needs quotes of its own, as in R"("")" for an empty one.
    EditedCatalogue(const std::string& file, const std::string& pointer, const std::string& value) {
        // The scratch folder already exists, so the contents of the catalogue land directly in it,
        // and the edit below touches only the copy.
        std::filesystem::copy(catalogueFolder(), folder_.path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path path = folder_.path() / file;
        // The file has to be read to its end before it is opened for writing, which empties it.
        // Parsing keeps a number such as 4294967297 whole in 64 bits, so the loader meets it as
        // written and not already wrapped to 1.
        nlohmann::json data = nlohmann::json::parse(std::ifstream(path));
        data.at(nlohmann::json::json_pointer(pointer)) = nlohmann::json::parse(value);
        // The stream is a temporary, closed at the end of this statement, so the edit is flushed
        // before anyone loads the folder.
        std::ofstream(path) << data;
    }

    // The folder is removed with this object, so whoever loads from the path must do so while the
    // object lives.
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    ScratchFolder folder_;
};

// The server's start-up error, or nothing when it starts.
std::string startUpError(const std::filesystem::path& catalogue) {
    // A new data folder for each call keeps the saves of one start away from the next. It is
    // declared outside the try block, so it outlives the server that uses it.
    const ScratchFolder data;
    try {
        // Constructing the server is the whole trial: the tables are loaded and checked in there,
        // and no request is sent. When the constructor throws, there is no server left to shut
        // down.
        const GameServer server(ServerOptions{.dataDir = data.path(), .catalogueDir = catalogue, .seed = 1});
    } catch (const std::exception& error) {
        // The message is copied into the returned string while the exception that owns it is still
        // alive.
        return error.what();
    }
    // An empty string contains neither a file name nor a message, so a row whose server starts
    // after all fails its expectation.
    return "";
}

// A row gives the file, the place in it, the new value and a part of the error expected. The
// values sit at the edges of the checks. Weights of 2147483647 and 1 add up to one more than an
// int holds. Three weights of 1500000000 make 4500000000, which 32 bits would wrap to 205032704, a
// total that looks fine, so a look at the sign of the final sum would not be enough. Messages must
// show the true number, such as 2147483648 draws, so the sums behind them need a type wider than
// int.
TEST(DrawnTablesTest, TheServerWillNotStartOnATableThatADrawWouldChokeOn) {
    const struct {
        const char* file;
        const char* pointer;
        const char* value;
        const char* error;
    } cases[] = {
        {"summons.json", "/cards/1/drops", "[]", "the drops of summon card 2: nothing to draw from"},
        // Rows of a grade that no hero has expand to nothing.
        {"summons.json", "/cards/0/drops", R"([{"heroesOfGrade": 9, "perMillionEach": 5000}])",
         "the drops of summon card 1: nothing to draw from"},
        {"summons.json", "/chests/1/drops", R"([{"reward": ["item", 1, 1], "perMillionEach": 0}])",
         "the drops of chest 54: every weight is 0"},
        {"summons.json", "/chests/0/drops",
         R"([{"reward": ["item", 1, 1], "perMillionEach": -5}, {"reward": ["item", 2, 1], "perMillionEach": 9}])",
         "the drops of chest 53: a weight is below 0"},
        {"summons.json", "/cards/0/drops",
         R"([{"reward": ["item", 1, 1], "perMillionEach": 2147483647}, {"reward": ["item", 2, 1], "perMillionEach": 1}])",
         "the drops of summon card 1: the weights add up past 2147483647"},
        {"shop.json", "/shelves/2", "[]", "shelf 3: nothing to draw from"},
        {"shop.json", "/shelves/0", R"([{"equipmentOfGrade": 9}])", "shelf 1: nothing to draw from"},
        {"campaign.json", "/dungeons/1/drops", "[]",
         "the drops of floor 1 of dungeon 2: nothing to draw from"},
        {"campaign.json", "/dungeons/2/drops", R"([{"reward": ["gold", 800], "chance": 0}])",
         "the drops of floor 1 of dungeon 3: every weight is 0"},
        // Only the floors from the fourth on have nothing.
        {"campaign.json", "/dungeons/0/drops", R"([{"reward": ["gold", 800], "chance": 5, "to": 3}])",
         "the drops of floor 4 of dungeon 1: nothing to draw from"},
        {"campaign.json", "/chapters/1/drops/0/most", "1",
         "the amount of item from stage 1 of chapter 2 at difficulty 0: runs from 2 down to 1"},
        {"growth.json", "/stones/0/max", "[4, 0, -1, 0]", "the dex of stone 11: runs from 0 down to -1"},
        {"growth.json", "/gifts/1/favourite", "[300, 200]",
         "the favourite affection of gift 32: runs from 300 down to 200"},
        {"lobby.json", "/boards/1/days", "[]", "attendance board 1 has no days"},
        // Periods that the clock is divided by.
        {"shop.json", "/restockHours", "0", "the restock period is 0: it must be above 0"},
        {"summons.json", "/freePools/1/minutes", "-3", "the refill of free pool 1 is -3: it must be above 0"},
        // Numbers past their field, which would be read wrapped: both 4294967297 and -4294967295 as 1.
        {"shop.json", "/restockHours", "4294967297", "field /restockHours cannot hold 4294967297"},
        {"summons.json", "/chests/0/drops/0/perMillionEach", "4294967297",
         "field /chests/0/drops/0/perMillionEach cannot hold 4294967297"},
        {"summons.json", "/cards/0/drops/5/perMillionEach", "-4294967295",
         "field /cards/0/drops/5/perMillionEach cannot hold -4294967295"},
        // Read by the lobby's field lists; a float past int's range has no int to be read as.
        {"lobby.json", "/goods/0/price", "1e300", "field /goods/0/price cannot hold 1e+300"},
        // What play looks up by id, divides by, loops on or indexes.
        {"growth.json", "/limits/maxEquipment", "0", "the limit maxEquipment is 0: it must be above 0"},
        {"growth.json", "/limits/maxAffection", "0", "the limit maxAffection is 0: it must be above 0"},
        {"heroes.json", "/heroes/15/skins", "0", "the number of skins of hero 4001 is 0: it must be above 0"},
        {"campaign.json", "/chapters/0/drops/0/reward", R"(["item", 9999, 1])",
         "the drops of stage 1 of chapter 1 at difficulty 0: item 9999 is not in the catalogue"},
        {"campaign.json", "/chapters/0/firstWins/4", R"(["hero", 9999])",
         "the first win of stage 4 of chapter 1: hero 9999 is not in the catalogue"},
        {"campaign.json", "/chapters/0/firstWins/1", R"(["equipment", 1002, 1000000000])",
         "the first win of stage 1 of chapter 1: 1000000000 of equipment 1002 is more than an armoury holds"},
        {"campaign.json", "/chapters", "[]", "the table of chapters is empty"},
        {"campaign.json", "/difficulties", "[]", "the table of difficulties is empty"},
        // Three times a billion at the hardest difficulty.
        {"campaign.json", "/rankReward", R"(["runes", 1000000000])",
         "the rankReward at difficulty 2: 3000000000 is past what an int holds"},
        {"quests.json", "/chains/0/steps/0/rewards/1", R"(["item", 9999, 1])",
         "the rewards of quest 10: item 9999 is not in the catalogue"},
        {"lobby.json", "/boards/0/days/3", R"(["equipment", 9999])",
         "the days of attendance board 0: equipment 9999 is not in the catalogue"},
        {"summons.json", "/cards/0/drops/5/reward", R"(["item", 9999, 3])",
         "the drops of summon card 1: item 9999 is not in the catalogue"},
        {"lobby.json", "/newPlayer/mainHero", "9999",
         "the new player's main hero: hero 9999 is not one of the heroes it is given"},
        {"lobby.json", "/newPlayer/starters/1", "9999",
         "the new player's starters: hero 9999 is not in the catalogue"},
        {"lobby.json", "/newPlayer/starters/0", "1401",
         "the new player's starters: the player's own hero 1000 is not among them"},
        {"lobby.json", "/newPlayer/gifts/14", R"(["equipment", 9999])",
         "the new player's gifts: equipment 9999 is not in the catalogue"},
        {"lobby.json", "/newPlayer/letters/0/attachments/0", R"(["hero", 5001])",
         "the new player's letters: hero 5001 is one that no player can own"},
        {"lobby.json", "/goods/12/contents/0", R"(["skin", 130005])",
         "the contents of goods 31: skin 130005 is not in the catalogue"},
        {"lobby.json", "/coupons/SIXBANNERS/attachments/2", R"(["item", 9999, 1])",
         "coupon SIXBANNERS: item 9999 is not in the catalogue"},
        {"lobby.json", "/packages/0/goods/2", "99",
         "the goods of package 3: goods 99 is not in the catalogue"},
        {"lobby.json", "/boards/0/type", "2",
         "the attendance boards: there is none of type 0, the daily board"},
        // A ware priced in runes is not looked up for its worth in gold.
        {"shop.json", "/shelves/3/0/reward", R"(["item", 9999, 3])",
         "shelf 4: item 9999 is not in the catalogue"},
        {"summons.json", "/chests/0/item", "56", "the chests: there is none for item 53, which opens as one"},
        {"summons.json", "/cards/0/pool", "2", "summon card 1: free pool 2 is not in the catalogue"},
        {"summons.json", "/cards/0/multiple", "0", "the multiple of summon card 1 is 0: it must be above 0"},
        {"summons.json", "/cards/0/multiple", "2147483647",
         "the draws of a multi of summon card 1 is 2147483648: it must be at most 100"},
        {"summons.json", "/cards/1/bonus", "-5", "the bonus of summon card 2 is -5: it must be at least 0"},
        // Products worked out at load.
        {"items.json", "/soulPricePerGrade", "2147483647", "the price of the souls of hero"},
        {"items.json", "/equipment/0/bonusPerGrade", "[1073741824, 0, 0, 0]",
         "the bonus of equipment 1002: 2147483648 is past what an int holds"},
        {"items.json", "/equipmentPrices", "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10]",
         "the number of equipment grades is 10: it must be at most 9"},
        // Each fits an int, but not their sum.
        {"summons.json", "/cards/0/drops",
         R"([{"reward": ["item", 1, 1], "perMillionEach": 1500000000}, {"reward": ["item", 1, 1], "perMillionEach": 1500000000},
             {"reward": ["item", 1, 1], "perMillionEach": 1500000000}])",
         "the drops of summon card 1: the weights add up past 2147483647"},
        {"campaign.json", "/chapters/0/armies/0", R"("")", "the army of stage 1 of chapter 1 is empty"},
        {"campaign.json", "/officer", "9999", "the officer: hero 9999 is not in the catalogue"},
        {"campaign.json", "/troops/F", "999", "the troops: soldier class 999 is not in the catalogue"},
        {"campaign.json", "/chapters/1/villain", "[5301, 999]",
         "the villain of chapter 2: soldier class 999 is not in the catalogue"},
        // Five and six times a billion; an int would wrap them to amounts that pass.
        {"campaign.json", "/dungeons/0/drops/0",
         R"({"reward": ["gold", 800], "most": 1000000000, "chance": 70, "grows": true, "from": 5, "to": 6})",
         "the amount of gold from floor 5 of dungeon 1: 5000000000 is past what an int holds"},
        {"soldiers.json", "/classes/0/type", "9", "soldier class 0: soldier type 9 is not in the catalogue"},
        {"soldiers.json", "/changes/0/to", "999",
         "class change 1: soldier class 999 is not in the catalogue"},
        {"heroes.json", "/heroes/1/skill", "99", "hero 1300: skill 99 is not in the catalogue"},
        {"heroes.json", "/heroes/1/soldierClass", "999",
         "hero 1300: soldier class 999 is not in the catalogue"},
        {"heroes.json", "/heroes/1/gift", "99", "hero 1300: gift 99 is not in the catalogue"},
        {"heroes.json", "/heroes/1/grade", "9", "hero 1300: grade 9 is not in the catalogue"},
        // A soul is an item of its own.
        {"heroes.json", "/heroes/1/soul", "1", "hero 1300: soul 1 is the id of another item too"},
        {"items.json", "/items/0/value", "0", "the value of item 1 is 0: it must be above 0"},
        {"items.json", "/items/26/value", "0", "the value of item 53 is 0: it must be above 0"},
        {"items.json", "/items/30/id", "801", "the epic souls: item 800 is not in the catalogue"},
        {"growth.json", "/levelExp", "[]", "the table of levels is empty"},
        {"growth.json", "/subSlotLevels", "[5, 15, 25, 35]",
         "the number of sub hero slots is 4: it must be at most 3"},
        {"growth.json", "/grades/2/steps", "[[40, 80, 200]]",
         "the number of steps of grade 3 is 1: it must be at least 3"},
        {"growth.json", "/skillUps/0/item", "9999",
         "the skill-up from level 1: item 9999 is not in the catalogue"},
        {"growth.json", "/skillUps/3/id", "7", "the skill-ups: there is none from level 4"},
        {"growth.json", "/stones/0/id", "99", "stone 99: item 99 is not in the catalogue"},
        {"growth.json", "/gifts/0/id", "99", "gift 99: item 99 is not in the catalogue"},
        {"growth.json", "/gifts/0/plain", "[0, 200]",
         "the least plain affection of gift 31 is 0: it must be above 0"},
        {"growth.json", "/injuries", "[]", "the table of injuries is empty"},
        {"growth.json", "/injuries/1/id", "5", "the injuries: there is none of severity 2"},
        {"growth.json", "/injuries/0/cures/0", "9999", "injury 1: item 9999 is not in the catalogue"},
    };
    // Each row gets a fresh copy of the shipped catalogue, so edits do not pile up and the order
    // of the rows does not matter.
    for (const auto& [file, pointer, value, error] : cases) {
        const EditedCatalogue catalogue(file, pointer, value);
        // Both parts must occur in the message, in whichever order, and the rest of it is left
        // open: the row on soulPricePerGrade does not say which hero is reported. The pointer is
        // printed because every row fails at this same line. A failure does not stop the loop, so
        // one run shows all the rows that are wrong.
        EXPECT_THAT(startUpError(catalogue.path()), AllOf(HasSubstr(file), HasSubstr(error))) << pointer;
    }
}

// The two ends are as far apart as non-negative ints can be. Multiplying that distance by a
// stage's place on the curve leaves int's range at once, as 2147483647 * 2 is 4294967294, so the
// points between must be worked out in a wider type.
TEST(DrawnTablesTest, ACurveRunsBetweenItsPointsHoweverFarApartTheyAre) {
    constexpr int kMost = std::numeric_limits<int>::max();
    const EditedCatalogue edited("campaign.json", "/difficulties/0/gold", "[0, 2147483647]");
    // The campaign is loaded against a catalogue from the same edited folder, so the two agree on
    // ids.
    const Catalogue catalogue = Catalogue::load(edited.path());
    // Starting from 0 makes the first comparison reject a negative amount too.
    int before = 0;
    for (const Stage& stage : loadCampaign(edited.path(), catalogue).stages) {
        // The edit is to the first of the difficulties, so the stages of the others are passed
        // over, and so are those of the dungeons. The stages left are compared in the order of the
        // list, which therefore has to follow the curve.
        if (stage.dungeon != 0 || stage.difficulty != 0) continue;
        // Neighbours may be equal, but an amount that had wrapped round would drop below the one
        // before it.
        EXPECT_GE(stage.gold, before) << stage.id;
        before = stage.gold;
    }
    // After the loop this is the gold of the last stage, which must reach the end of the curve
    // exactly, with nothing lost to rounding. It also fails if the loop skipped every stage, since
    // `before` would still be 0.
    EXPECT_EQ(before, kMost);
}

// The dice throw on a bad draw themselves, apart from the checks made when the tables are loaded.
// The seed does not matter here, as each call either throws or has a single possible result.
TEST(DrawnTablesTest, TheDiceRefuseADrawThatHasNothingToDrawFrom) {
    Random random(1);
    // Each choice is its own weight, so the vectors below list choices and weights at once.
    const auto weight = [](int choice) { return choice; };
    EXPECT_THROW(random.between(1, 0), std::logic_error);
    EXPECT_THROW(random.between(0, -5), std::logic_error);
    EXPECT_THROW(random.weighted(std::vector<int>{}, weight), std::logic_error);
    // Unlike the empty list above, this one has choices, but their weights add up to 0, so none
    // can be picked.
    EXPECT_THROW(random.weighted(std::vector{0, 0}, weight), std::logic_error);
    // Both ends belong to the range, so equal ends are a valid draw of one value, and only a range
    // that runs downwards is refused.
    EXPECT_EQ(random.between(7, 7), 7);
    // A weight of 0 is never drawn, whether it stands before or after the others. The result is
    // the choice itself, 3, and not its index, 1.
    EXPECT_EQ(random.weighted(std::vector{0, 3, 0}, weight), 3);
}

}  // namespace
}  // namespace sixfold::server
