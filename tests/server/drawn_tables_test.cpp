#include <gmock/gmock.h>

#include <fstream>

#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// A copy of the shipped catalogue with one value of one file replaced.
class EditedCatalogue {
public:
    EditedCatalogue(const std::string& file, const std::string& pointer, const std::string& value) {
        std::filesystem::copy(catalogueFolder(), folder_.path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path path = folder_.path() / file;
        nlohmann::json data = nlohmann::json::parse(std::ifstream(path));
        data.at(nlohmann::json::json_pointer(pointer)) = nlohmann::json::parse(value);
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
    };
    for (const auto& [file, pointer, value, error] : cases) {
        const EditedCatalogue catalogue(file, pointer, value);
        EXPECT_THAT(startUpError(catalogue.path()), AllOf(HasSubstr(file), HasSubstr(error))) << pointer;
    }
}

TEST(DrawnTablesTest, TheDiceRefuseADrawThatHasNothingToDrawFrom) {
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
