#include <gmock/gmock.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "server/database.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

constexpr int kNotSaved = 91033;
constexpr const char* kSummon = "0710_summon_result.php";
const Form kFreeMulti{{"sIdx", 1}, {"order", 1}, {"type", -1}};

// Keeps the log's last line while it lives.
class LastLogLine {
public:
    LastLogLine() { spdlog::default_logger()->sinks().push_back(line_); }
    ~LastLogLine() { spdlog::default_logger()->sinks().pop_back(); }
    LastLogLine(const LastLogLine&) = delete;
    LastLogLine& operator=(const LastLogLine&) = delete;

    std::string text() const {
        const auto lines = line_->last_formatted();
        return lines.empty() ? "" : lines.back();
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> line_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(1);
};

// Changes the stored record behind the server's back, as a damaged disk or a hand edit would.
class StoredRecordTest : public ServerTest {
protected:
    std::string stored() { return database().run("SELECT player FROM accounts").at(0); }

    // Writes `number` as it is spelt, so that values which no field can hold reach the record too.
    void store(const std::string& pointer, const std::string& number) {
        nlohmann::json record = nlohmann::json::parse(stored());
        record[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(number);
        database().run("UPDATE accounts SET player = ?", {record.dump()});
    }

    nlohmann::json storedAt(const std::string& pointer) {
        return nlohmann::json::parse(stored()).at(nlohmann::json::json_pointer(pointer));
    }

private:
    Database& database() {
        if (!database_) database_.emplace(dataFolder.path() / "server.db");
        return *database_;
    }

    std::optional<Database> database_;
};

TEST_F(StoredRecordTest, AFreePoolPastItsFieldIsRefusedRatherThanDrawnFrom) {
    const LastLogLine log;
    for (const std::string amount : {"4294967301", "2147483648"}) {
        store("/freeSummons/0/amount", amount);
        const std::string before = stored();
        EXPECT_EQ(code(kSummon, kFreeMulti), kNotSaved) << amount;
        EXPECT_THAT(log.text(), testing::HasSubstr("field /freeSummons/0/amount cannot hold " + amount));
        EXPECT_EQ(stored(), before) << amount;
    }
}

// Each case is a field at an edge of what it holds: a number just inside is kept as it is, and one just
// past refuses every request that reads the record.
TEST_F(StoredRecordTest, NumbersAreReadOnlyWhenTheyFitTheirField) {
    edit([](Player& player) {
        player.heroes[1] = {.id = 1};
        player.skins.insert(100);
        player.count(Deed::kSummon);
        player.posts[7] = {.id = 7, .attachments = {{RewardType::kItem, 11, 3}}};
    });
    const struct {
        const char* pointer;
        const char* number;
        bool fits;
    } cases[] = {
        {"/wallet/gold", "2147483647", true},
        {"/wallet/gold", "2147483648", false},
        {"/wallet/gold", "-2147483648", true},
        {"/wallet/gold", "-2147483649", false},
        {"/wallet/gold", "12.0", false},  // floats are refused: the parser has rounded one past 64 bits
        {"/wallet/gold", "1e300", false},
        {"/joinedAt", "9223372036854775807", true},
        {"/joinedAt", "9223372036854775808", false},
        {"/joinedAt", "-9223372036854775808", true},
        {"/joinedAt", "-9223372036854775809", false},
        {"/heroes/0/0", "4294967297", false},            // a map's key
        {"/heroes/0/1/affection", "4294967396", false},  // a record inside a map
        {"/skins/0", "4294967396", false},
        {"/deeds/0/0", "4294967306", false},  // the deed itself
        {"/deeds/0/1", "9223372036854775807", true},
        {"/deeds/0/1", "18446744073709551615", false},
        {"/posts/0/1/attachments/0/1", "2147483659", false},  // a reward's id
        {"/posts/0/1/attachments/0/2", "-2147483645", true},
        {"/posts/0/1/attachments/0/2", "-4294967293", false},
    };
    for (const auto& [pointer, number, fits] : cases) {
        store(pointer, number);
        const std::string before = stored();
        EXPECT_EQ(code("0700_summon.php"), fits ? 0 : kNotSaved) << pointer << " " << number;
        if (fits) {
            EXPECT_EQ(storedAt(pointer), nlohmann::json::parse(number)) << pointer << " " << number;
        } else {
            EXPECT_EQ(stored(), before) << pointer << " " << number;
        }
        store(pointer, "1");
    }
}

}  // namespace
}  // namespace sixfold::server
