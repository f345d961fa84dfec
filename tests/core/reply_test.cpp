/*
 * Checks that replies are read loosely in form but strictly in content: a number may come as text,
 * but a missing column or an unusable value throws UnreadableReply. The Sample table tests the row
 * reader by itself. baseData() then builds a whole reply, with which the last test shows that a
 * failed load leaves the stores as they were.
 */
#include "core/reply.h"

#include <gmock/gmock.h>

#include "core/numbers.h"
#include "core/stores.h"
#include "core/text_format.h"

namespace sixfold {
namespace {

using testing::ElementsAre;

struct Sample {
    std::int64_t id = 0;
    std::string image;
    float range = 0;
    bool flag = false;
    std::array<int, 2> slots{};
    int flipped = 0;
    int untouched = 0;
};

// Each entry ties a column name to the member it fills. The {0} entry fills an array from numbered
// columns, here s0Idx and s1Idx, and the last one uses a function because its value must be
// converted.
const Fields<Sample> kSampleFields{
    {"id", &Sample::id},
    {"img", &Sample::image},
    {"range", &Sample::range},
    {"flag", &Sample::flag},
    {"s{0}Idx", &Sample::slots, 0},
    {"px", [](Sample& sample, const Reply& value) { sample.flipped = saturatingSub(0, value.integer()); }}};

TEST(Reply, ATableReadsNumbersAndNumericTextsAlike) {
    const Reply rows =
        Reply::parse(R"({"rows": [{"id": "9007199254740993", "img": -1, "range": "1.5", "flag": 1,
        "s0Idx": 4, "s1Idx": "-5", "px": -2147483648}]})")["rows"];
    // The id is 2^53 + 1, which a double can't hold, so it must be read as an integer. Negating
    // -2147483648 would overflow an int, so flipped stops at 2147483647. No column fills
    // untouched, which keeps the 8 of the row passed as default.
    const Sample sample = rows.list(kSampleFields, {.untouched = 8}).at(0);
    EXPECT_EQ(sample.id, 9007199254740993);
    EXPECT_EQ(sample.image, "-1");
    EXPECT_EQ(sample.range, 1.5F);
    EXPECT_TRUE(sample.flag);
    EXPECT_THAT(sample.slots, ElementsAre(4, -5));
    EXPECT_EQ(sample.flipped, 2147483647);
    EXPECT_EQ(sample.untouched, 8);
    // A column that the table names but the row lacks makes the whole list unreadable.
    EXPECT_THROW(rows.list(kSampleFields.with({{"more", &Sample::untouched}})), UnreadableReply);
    EXPECT_THROW(rows[1], UnreadableReply);
    EXPECT_THROW(rows[-1], UnreadableReply);
}

TEST(Reply, AnythingButAnIntegerCodeIsUnreadable) {
    EXPECT_EQ(Reply::parse(R"({"code": {"type": "-1"}})").code(), -1);
    // Includes the first value beyond the int range, 2147483648, and a text with a number at its
    // start only.
    for (const char* type : {"null", "1.5", "\"\"", "\"3x\"", "2147483648", "[0]", "{}"}) {
        EXPECT_THROW(Reply::parse(formatText(R"({"code": {"type": {0}}})", type)).code(), UnreadableReply)
            << type;
    }
    for (const char* body : {"", "<html>", "[]", "{}", R"({"code": 0})", R"({"code": {"type": 0}} x)"}) {
        EXPECT_THROW(Reply::parse(body).code(), UnreadableReply) << body;
    }
    // Even where a real number is wanted, it must be finite and fit a float, which 1e300 doesn't.
    for (const char* number : {"\"nan\"", "\"inf\"", "1e300"}) {
        EXPECT_THROW(Reply::parse(number).real(), UnreadableReply) << number;
    }
    // A parser that calls itself for each level could exhaust the stack on a million nested
    // brackets, so this must end in the ordinary exception.
    EXPECT_THROW(Reply::parse(std::string(1'000'000, '[') + std::string(1'000'000, ']')), UnreadableReply);
}

// Fills one reply with three variable parts: the level rows, a number used both as the skin's px
// and as a5 of soldier type 5, and the idx of a second soldier row that has no other columns.
// formatText() leaves the JSON's own braces alone because they don't form a numbered placeholder.
Reply baseData(std::string_view levels, std::string_view skinOffset, std::string_view secondType) {
    return Reply::parse(formatText(R"({"lv": [{0}], "grade": [], "skUp": [], "rein": [], "affect": [],
        "solChange": [], "solForm": [], "heal": [], "lvUpItem": [{"idx": 1, "name": 2, "img": "3", "val": 40}],
        "skin": [{"idx": 130000, "px": {1}, "py": 0}],
        "solType": [{"idx": 5, "f0": 1, "f1": 0, "f2": 1, "f3": 0, "a0": 1, "a1": 2, "a2": 3, "a3": 4, "a4": 5,
                     "a5": {1}, "d0": 7, "d1": 8, "d2": 9, "d3": 10, "d4": 11, "d5": 12}, {"idx": {2}}]})",
                                   levels, skinOffset, secondType));
}

TEST(BaseData, LoadsWholeOrNotAtAll) {
    Stores stores;
    // The second row's type 6 is out of range, so the row is skipped before its missing columns
    // matter; -1 below is treated alike.
    stores.loadBaseData(baseData(R"({"lv": 1, "exp": 100, "sHCnt": 0})", "6", "6"));
    EXPECT_TRUE(stores.base.bBaseData);
    EXPECT_EQ(stores.base.uUpItemData.at(0).exp, 40);
    EXPECT_THAT(stores.soldierTypes.tFormation[5], ElementsAre(1, 0, 1, 0));
    EXPECT_THAT(stores.soldierTypes.tDef[5], ElementsAre(7, 8, 9, 10, 11, 12));
    // A type that the reply doesn't mention keeps its built-in values.
    EXPECT_EQ(stores.soldierTypes.tAtk[1], Stores().soldierTypes.tAtk[1]);

    EXPECT_THROW(stores.loadBaseData(baseData("", "12.5", "6")), UnreadableReply);
    // Type 5 comes first in this reply and is readable, with 99 as a5, before type 0 fails. The 6
    // still found below shows that nothing of a failed reply is taken over.
    EXPECT_THROW(stores.loadBaseData(baseData("", "99", "0")), UnreadableReply) << "type 0 lacks its columns";
    EXPECT_EQ(stores.base.uLvData.size(), 1U);
    EXPECT_THAT(stores.soldierTypes.tAtk[5], ElementsAre(1, 2, 3, 4, 5, 6));

    // An empty list is valid and replaces the old level rows.
    stores.loadBaseData(baseData("", "6", "-1"));
    EXPECT_TRUE(stores.base.uLvData.empty());
}

}  // namespace
}  // namespace sixfold
