// Structured mutations of a real record, one to three at a time, each played over every endpoint. Seeded; a
// longer run takes SIXFOLD_RECORD_FUZZ_SEED and SIXFOLD_RECORD_FUZZ_COUNT from the environment, as
// tools/fuzz_records.sh gives them.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>

#include "server/ranges.h"
#include "server/record_meaning.h"
#include "tests/server/stored_record.h"

namespace sixfold::server {
namespace {

using nlohmann::json;

constexpr const char* kLibraryWords[] = {"json.exception", "_M_range_check", "map::at",
                                         "vector::",       "time_t",         "basic_string",
                                         "stoi",           "out_of_range",   "bad_alloc"};

// The ends of every range that a record holds, and one past each, with the ends of the types.
const std::vector<json>& edgeValues() {
    static const std::vector<json> values = [] {
        std::vector<json> edges{json(std::numeric_limits<std::int64_t>::max()),
                                json(std::numeric_limits<std::int64_t>::min()),
                                json(std::numeric_limits<std::uint64_t>::max()),
                                json(std::int64_t{kIntMost} + 1),
                                json(-std::int64_t{kIntMost} - 2),
                                json(1e300),
                                json(0.5),
                                json("x"),
                                json(true),
                                json(nullptr),
                                json::array(),
                                json::object()};
        for (const Bounds& bounds :
             {kMoments, kPeriods, kTimesDone, kDeedCounts, kGradeUps, kSkillLevels, kReinforced, kSerials,
              kAmount, kPrice, kLevels, kAffection, kRows, kReinforcements, kHeroIds, kItemIds, kSkinCount}) {
            for (const std::int64_t end : {bounds.least, bounds.most}) {
                edges.emplace_back(end - 1);
                edges.emplace_back(end);
                edges.emplace_back(end + 1);
            }
        }
        return edges;
    }();
    return values;
}

// Every place in `value`, containers included, by its JSON pointer.
void placesOf(const json& value, const std::string& pointer, std::vector<std::string>& places) {
    places.push_back(pointer);
    if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index)
            placesOf(value[index], fmt::format("{}/{}", pointer, index), places);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            placesOf(member, fmt::format("{}/{}", pointer, key), places);
    }
}

// Changes one place of `record`, and says how.
std::string mutate(json& record, std::mt19937_64& random) {
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    // A field of the record, then as often a place at the top of it as deep within, so that a field of few
    // values is met as often as the post box of many.
    const auto fields = record.items();
    auto field = fields.begin();
    std::advance(field, static_cast<std::ptrdiff_t>(pick(record.size())));
    std::vector<std::string> places;
    placesOf(field.value(), "/" + field.key(), places);
    std::size_t depth = 0;
    const auto depthOf = [](const std::string& pointer) { return std::ranges::count(pointer, '/'); };
    for (const std::string& place : places) depth = std::max<std::size_t>(depth, depthOf(place));
    const std::size_t wanted = 1 + pick(depth);
    std::vector<std::string> atDepth;
    for (const std::string& place : places)
        if (static_cast<std::size_t>(depthOf(place)) == wanted) atDepth.push_back(place);
    const std::string pointer = atDepth[pick(atDepth.size())];
    json& value = record[json::json_pointer(pointer)];
    if (value.is_array() && !value.empty() && pick(3) != 0) {
        const std::size_t first = pick(value.size());
        const std::size_t second = pick(value.size());
        switch (pick(5)) {
            case 0:
                value.insert(value.begin() + static_cast<std::ptrdiff_t>(first), value[first]);
                return pointer + ": an entry doubled";
            case 1: value.erase(first); return pointer + ": an entry dropped";
            case 2: value = json::array(); return pointer + ": emptied";
            case 3:
                // Maps are arrays of [key, value] pairs: their keys swap, and the values stay.
                if (value[first].is_array() && value[second].is_array() && value[first].size() == 2 &&
                    value[second].size() == 2) {
                    std::swap(value[first][0], value[second][0]);
                    return pointer + ": two keys swapped";
                }
                [[fallthrough]];
            default: std::swap(value[first], value[second]); return pointer + ": two entries swapped";
        }
    }
    const std::vector<json>& edges = edgeValues();
    value = edges[pick(edges.size())];
    return pointer + " = " + value.dump();
}

// What play shows below -1: a change of affection, which a rout takes down, the pictures' offsets, and the
// enemy's heroes, which are numbered down from -2 and name their skills.
const std::set<std::string_view> kMayBeNegative{"aff",  "py",   "py1",   "py2", "pY1",  "pY2",
                                                "mPy1", "mPy2", "mHero", "idx", "hIdx", "skill"};

// Whether every number of a reply is one that play shows: within 32 bits, and at least -1, which stands for
// none, but for those above.
bool showable(const json& value, std::string_view key = "") {
    if (value.is_number_unsigned()) return std::in_range<std::int32_t>(value.get<std::uint64_t>());
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return std::in_range<std::int32_t>(number) && (number >= -1 || kMayBeNegative.contains(key));
    }
    if (value.is_object())
        return std::ranges::all_of(value.items(),
                                   [](const auto& member) { return showable(member.value(), member.key()); });
    if (value.is_array())
        return std::ranges::all_of(value, [&](const json& member) { return showable(member, key); });
    return true;
}

int environmentNumber(const char* name, int absent) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : absent;
}

class RecordFuzzTest : public StoredRecordTest {
protected:
    // What each endpoint is asked, from the record as play left it.
    Form formFor(std::string_view endpoint, const Player& player) const {
        const int hero = player.mainHero;
        const int piece = player.equipment.empty() ? kNone : player.equipment.begin()->first;
        Form form{{"iIdx", player.items.empty() ? 1 : player.items.begin()->first},
                  {"iCnt", 1},
                  {"sIdx", 1},
                  {"bType", 0},
                  {"order", 0},
                  {"slot", 1},
                  {"hIdx", hero},
                  {"hIdx1", hero},
                  {"hIdx2", kNone},
                  {"sNum", 0},
                  {"sCount", 1},
                  {"sCnt", 1},
                  {"qIdx", 10},
                  {"pIdx", player.posts.empty() ? 1 : player.posts.begin()->first},
                  {"old", kNone},
                  {"new", piece},
                  {"nClass", 0},
                  {"kind", 0},
                  {"gIdx", 1},
                  {"form", 0},
                  {"attType", 0},
                  {"uIdx", 1},
                  {"uIdx1", 1},
                  {"win", 1},
                  {"type", 0},
                  {"coupon", "SIXBANNERS"},
                  {"name", "Fuzzed"},
                  {"lang", 0},
                  {"str", "x"}};
        for (int slot = 0; slot < 30; ++slot)
            form.set({"eIdx" + std::to_string(slot), slot == 0 ? piece : kNone});
        if (endpoint == "0535_unit_hero_skill_up.php" || endpoint == "0536_unit_hero_skill_up_now.php")
            form.set({"sIdx", hero});
        if (endpoint == "0920_play_end.php") {
            form.set({"sIdx", player.battle.stage});
            for (std::size_t place = 0; place < player.battle.units.size(); ++place) {
                form.set({"uIdx" + std::to_string(place), player.battle.units[place]});
                form.set({"uState" + std::to_string(place), place == 0 ? 10 : 4});
            }
        }
        return form;
    }

    // A record with something in most of its fields: an open battle, a shop stock, letters, claims.
    void playSome() {
        for (const char* endpoint :
             {"0401_main_att.php", "0600_shop.php", "0700_summon.php", "0910_play_start.php"})
            call(endpoint, formFor(endpoint, player()));
        call("0539_unit_hero_equip_change.php", formFor("", player()));
    }

    bool isSound(const std::string& record) {
        try {
            Player player = playerFromJson(record);
            settleRecord(server->catalogue(), player);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};

TEST_F(RecordFuzzTest, NoMutationOfARealRecordCrashesLeaksOrSavesWhatItsReaderRefuses) {
    const int seed = environmentNumber("SIXFOLD_RECORD_FUZZ_SEED", 1);
    const int count = environmentNumber("SIXFOLD_RECORD_FUZZ_COUNT", 50);
    playSome();
    const json real = json::parse(stored());
    std::vector<std::string> endpoints{"0110_title_user.php"};
    for (const auto& [endpoint, handler] : server->endpoints().guarded) endpoints.push_back(endpoint);
    std::mt19937_64 random(seed);
    const CapturedLog log;
    int refusedWhole = 0;
    for (int round = 0; round < count; ++round) {
        // One change, or two or three together: values that each pass alone may not pass together.
        json record = real;
        std::string change = mutate(record, random);
        for (int more = 0; more < 2 && random() % 2 == 0; ++more) change += "; " + mutate(record, random);
        const std::string mutated = record.dump();
        const Player asPlayed = isSound(mutated) ? playerFromJson(mutated) : playerFromJson(real.dump());
        refusedWhole += !isSound(mutated);
        for (const std::string& endpoint : endpoints) {
            const std::string context =
                fmt::format("seed {} round {}: {} at {}", seed, round, change, endpoint);
            write(mutated);
            const std::size_t logged = log.text().size();
            Form form = formFor(endpoint, asPlayed);
            const std::string reply = server->handle(endpoint, form.fillFrom(account));
            const json answer = json::parse(reply, nullptr, false);
            ASSERT_FALSE(answer.is_discarded()) << context;
            EXPECT_TRUE(showable(answer)) << context << ": " << reply.substr(0, 300);
            const std::string said = log.text().substr(logged) + reply;
            for (const char* words : kLibraryWords)
                ASSERT_THAT(said, testing::Not(testing::HasSubstr(words))) << context;
            const std::string after = stored();
            if (after != mutated) {
                ASSERT_TRUE(isSound(after)) << context << ": saved what its reader refuses";
            }
        }
    }
    // The mutations reach both sides of the model.
    EXPECT_GT(refusedWhole, 0);
    EXPECT_LT(refusedWhole, count);
}

}  // namespace
}  // namespace sixfold::server
