#include <gmock/gmock.h>

#include "tests/server/stored_record.h"

namespace sixfold::server {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr const char* kSummon = "0710_summon_result.php";
const Form kFreeMulti{{"sIdx", 1}, {"order", 1}, {"type", -1}};

std::string nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// `record` with the field at `pointer` taken out.
std::string without(const std::string& record, const std::string& pointer) {
    nlohmann::json json = nlohmann::json::parse(record);
    const nlohmann::json::json_pointer place(pointer);
    json.at(place.parent_pointer()).erase(place.back());
    return json.dump();
}

// `record` with a field `junk` of small arrays that takes it past `size` bytes.
std::string padded(const std::string& record, std::size_t size) {
    std::string junk = ",\"junk\":[";
    while (record.size() + junk.size() < size) junk += "[0],";
    junk += "[0]]";
    return std::string(record).insert(record.size() - 1, junk);
}

TEST_F(StoredRecordTest, AFreePoolPastItsFieldIsRefusedRatherThanDrawnFrom) {
    const CapturedLog log;
    for (const std::string amount : {"4294967301", "2147483648"}) {
        store("/freeSummons/0/amount", amount);
        const std::string before = stored();
        EXPECT_EQ(code(kSummon, kFreeMulti), kNotSaved) << amount;
        EXPECT_THAT(log.text(), HasSubstr("field /freeSummons/0/amount cannot hold " + amount));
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
        const int letter = player.newSerial();
        player.posts[letter] = {.id = letter, .attachments = {{RewardType::kItem, 11, 3}}};
    });
    const struct {
        const char* pointer;
        const char* number;
        bool fits;
    } cases[] = {
        // The edition has no range of its own, so the edges of an int are read as they are.
        {"/edition", "2147483647", true},
        {"/edition", "2147483648", false},
        {"/edition", "-2147483648", true},
        {"/edition", "-2147483649", false},
        {"/wallet/gold", "12.0", false},  // floats are refused: the parser has rounded one past 64 bits
        {"/wallet/gold", "1e300", false},
        // A moment fits 64 bits, and the record's model holds it to the years that a date can spell.
        {"/joinedAt", "253402300799", true},
        {"/joinedAt", "9223372036854775807", false},
        {"/joinedAt", "9223372036854775808", false},
        {"/joinedAt", "-9223372036854775809", false},
        {"/heroes/0/0", "4294967297", false},            // a map's key
        {"/heroes/0/1/affection", "4294967396", false},  // a record inside a map
        {"/skins/0", "4294967396", false},
        {"/deeds/0/0", "4294967306", false},  // the deed itself
        {"/deeds/0/1", "4611686018427387904", true},
        {"/deeds/0/1", "9223372036854775807", false},
        {"/deeds/0/1", "18446744073709551615", false},
        {"/posts/0/1/attachments/0/1", "2147483659", false},  // a reward's id
        {"/posts/0/1/type", "-2147483645", true},
        {"/posts/0/1/attachments/0/2", "-4294967293", false},
    };
    EXPECT_EQ(code("0700_summon.php"), 0);  // the day's login is counted
    const std::string sound = stored();
    for (const auto& [pointer, number, fits] : cases) {
        write(sound);
        store(pointer, number);
        const std::string before = stored();
        EXPECT_EQ(code("0700_summon.php"), fits ? 0 : kNotSaved) << pointer << " " << number;
        if (fits) {
            EXPECT_EQ(storedAt(pointer), nlohmann::json::parse(number)) << pointer << " " << number;
        } else {
            EXPECT_EQ(stored(), before) << pointer << " " << number;
        }
    }
}

// However deep or large the damage, its owner is refused in a line that names the field, and the others play
// on. A number past its field stands beside each damage, for the reading to find once past it.
TEST_F(StoredRecordTest, DamageOfAnyDepthOrSizeIsRefusedInAFewWords) {
    // Short of the longest record, which is refused unread.
    const std::string longText(3 << 20, 'a');
    const struct {
        const char* pointer;
        std::string damage;
        const char* said;
    } cases[] = {
        {"/wallet/gold", nested(100'000), "field /wallet/gold/0/0/0"},
        {"/junk", nested(1'000'000), "field /junk/0/0/0"},
        {"/wallet/gold", '"' + longText + '"', "field /wallet/gold cannot hold \"aaaa"},
        // Unreadable: a control character must be escaped. nlohmann's message quotes all it read of the
        // string.
        {"/wallet/gold", '"' + longText + "\x01\"", "field /wallet/gold is unreadable: "},
    };
    const Form captain = account;
    const std::string sound = stored();
    join("mate");
    const CapturedLog log;
    for (const auto& [pointer, damage, said] : cases) {
        write(sound);
        store("/wallet/gold", "4294967297");
        plant(pointer, damage);
        const std::string before = stored();
        const std::size_t logged = log.text().size();
        EXPECT_EQ(code("0700_summon.php", captain), kNotSaved) << pointer;
        const std::string line = log.text().substr(logged);
        EXPECT_THAT(line, AllOf(HasSubstr("account 1 is damaged"), HasSubstr(said))) << pointer;
        EXPECT_LE(line.size(), 400U) << pointer;
        EXPECT_EQ(stored(), before) << pointer;
        EXPECT_EQ(code("0700_summon.php"), 0) << "another account, after damage at " << pointer;
    }
}

// A record damaged as a whole is refused by every endpoint that reads it and left as it was, and the log says
// in one line whose it is and what is wrong with it.
TEST_F(StoredRecordTest, ARecordDamagedAsAWholeIsRefusedEverywhereAndKept) {
    const std::string sound = stored();
    const std::string tooLong = padded(sound, 5 << 20);
    const struct {
        const char* damage;
        std::string record;
        std::string said;
    } cases[] = {
        {"empty", "{}", "field /name is missing"},
        {"without heroes", without(sound, "/heroes"), "field /heroes is missing"},
        {"a unit without its level", without(sound, "/units/0/1/level"), "field /units/0/1/level is missing"},
        {"bytes after a NUL", sound + std::string("\0{\"gold\":5}", 11), "the document holds a NUL at byte"},
        {"longer than play makes", tooLong, "it is " + std::to_string(tooLong.size()) + " bytes long"},
    };
    std::vector<std::string> endpoints{"0110_title_user.php"};
    for (const auto& [endpoint, handler] : server->endpoints().guarded) endpoints.push_back(endpoint);
    const Form captain = account;
    join("mate");
    const CapturedLog log;
    for (const auto& [damage, record, said] : cases) {
        write(record);
        for (const std::string& endpoint : endpoints) {
            const std::size_t logged = log.text().size();
            EXPECT_EQ(code(endpoint, captain), kNotSaved) << damage << " at " << endpoint;
            expectOneLine(log, logged, said, damage + (" at " + endpoint));
            ASSERT_TRUE(stored() == record) << damage << " at " << endpoint;  // too long to print
        }
        EXPECT_EQ(code("0700_summon.php"), 0) << "another account, after " << damage;
    }
    // What came after the first build, an older save lacks.
    std::string older = sound;
    for (const char* later : {"/shop", "/freeSummons", "/dayStart", "/weekStart", "/questClaims"})
        older = without(older, later);
    write(older);
    EXPECT_EQ(code("0700_summon.php", captain), 0);
}

// A refusal names the place that the reading stopped at, on one line whatever the keys hold.
TEST_F(StoredRecordTest, AnUnreadableRecordIsBlamedOnThePlaceBeingRead) {
    const struct {
        const char* pointer;
        std::string damage;
        const char* said;
    } cases[] = {
        {"/wallet/gold", "1 ?", "field /wallet is unreadable after /wallet/gold: "},
        {"/wallet/gold", "1, \"ke\x01y\": 2", "field /wallet is unreadable after /wallet/gold: "},
        {"/wallet/gold", "1, \"key\": ?", "field /wallet/key is unreadable: "},
        {"/wallet/gold", "[1 ?]", "field /wallet/gold is unreadable after /wallet/gold/0: "},
        {"/line\nbreak", nested(40), "field /line\\u000abreak/0/0/0"},
    };
    const CapturedLog log;
    const std::string sound = stored();
    for (const auto& [pointer, damage, said] : cases) {
        write(sound);
        plant(pointer, damage);
        const std::string before = stored();
        const std::size_t logged = log.text().size();
        EXPECT_EQ(code("0400_main.php"), kNotSaved) << damage;
        expectOneLine(log, logged, said, damage);
        EXPECT_EQ(stored(), before) << damage;
    }
    write(sound + " ?");
    const std::size_t logged = log.text().size();
    EXPECT_EQ(code("0400_main.php"), kNotSaved);
    expectOneLine(log, logged, "the document is unreadable after its end: ", "after the end");
}

}  // namespace
}  // namespace sixfold::server
