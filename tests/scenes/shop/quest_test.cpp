/*
 * Checks the quest sorting and filtering functions on plain records, then drives the quest board
 * through scripted input. A scene test typically queues a change to the server's next reply, plays
 * a script that triggers the request, and reads nodes, stores and request counts. The change must
 * be queued before the script runs. Request 1000 brings the board and 1010 claims a reward.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "scenes/shop/quest_scene.h"
#include "tests/scenes/test_game.h"

namespace sixfold::quest {
namespace {

using nlohmann::json;
using testing::ElementsAre;

const std::string kList = "panelMain/View/ScrollPanel";
const std::string kRows = kList + "/";
const std::string kClaimLogin = "tap " + kRows + "Quest_10/Btn; wait idle;";

// A before of -1 stands for no predecessor, so no other quest holds this one back.
questStr quest(int idx, int kind = 0, int state = QUEST_STATE::RUNNING, int before = -1) {
    return {.idx = idx, .kind = kind, .before = before, .state = state};
}

std::vector<int> idsOf(const std::vector<const questStr*>& rows) {
    std::vector<int> ids;
    for (const questStr* row : rows) ids.push_back(row->idx);
    return ids;
}

std::vector<std::string> namesBelow(TestGame& game, std::string_view path) {
    std::vector<std::string> names;
    for (const auto& child : game.node(path).children()) names.push_back(child->name());
    return names;
}

TEST(QuestRecords, TheOrderKeepsEveryRecordReversesTiesAndSinksClearedQuests) {
    std::vector<questStr> quests{quest(5, 0, QUEST_STATE::CLEARED), quest(2'000'000), quest(-3), quest(5, 1),
                                 quest(1, 0, QUEST_STATE::CLEARED)};
    // Ids run upwards whatever their state, so the cleared 1 still precedes 5. The two records
    // with idx 5 go in as kind 0 then 1 and come out as 1 then 0.
    sortAscQuestIdx(quests);
    std::vector<std::pair<int, int>> order;
    for (const questStr& record : quests) order.emplace_back(record.idx, record.kind);
    EXPECT_THAT(order, ElementsAre(std::pair{-3, 0}, std::pair{1, 0}, std::pair{5, 1}, std::pair{5, 0},
                                   std::pair{2'000'000, 0}));

    // 7 follows a quest that waits to be claimed, 8 one that is not on the list.
    const std::vector<questStr> board{
        quest(1, 0, QUEST_STATE::CLEARED),    quest(2, 0, QUEST_STATE::CLAIMABLE),
        quest(3, 0, QUEST_STATE::CLEARED, 1), quest(4, 0, QUEST_STATE::RUNNING, 1),
        quest(7, 0, QUEST_STATE::RUNNING, 2), quest(8, 0, QUEST_STATE::RUNNING, 99),
        quest(9, 2, QUEST_STATE::CLAIMABLE)};
    // Quest 4 shows because its predecessor 1 is cleared. 7 does not, as 2 is claimable but not
    // yet cleared, and 9 is of another kind. The open quests 2 and 4 come before the cleared 1 and
    // 3.
    EXPECT_THAT(idsOf(visibleQuests(board, 0)), ElementsAre(2, 4, 1, 3));
    EXPECT_TRUE(checkQuestKindArchive(board, 2));
    EXPECT_FALSE(checkQuestKindArchive(board, 1));
}

class Quests : public testing::Test {
protected:
    // Returns the result instead of asserting, so that the caller's ASSERT_TRUE ends the test
    // itself. Waiting for idle lets the new board settle before it is read.
    testing::AssertionResult reload(std::function<void(json&)> edit) {
        game.editNext("1000", std::move(edit));
        return game.play("resume; frames 1; wait idle");
    }

    TestGame game{"110_quest"};
};

TEST_F(Quests, TabsStandInTheOrderOfTheirKindsAndAKindWithoutATabShowsNowhere) {
    ASSERT_TRUE(reload([](json& reply) {
        json quests = json::array();
        for (const auto& [idx, kind] : {std::pair{5, 3}, {6, 1}, {7, 9}, {8, -1}, {9, 3}}) {
            quests.push_back(reply["quest"][0]);
            quests.back().update({{"idx", idx}, {"kind", kind}, {"before", -1}, {"state", 0}});
        }
        // Replaced only after the loop, because each pass still copies the first quest out of the
        // old list.
        reply["quest"] = quests;
    }));
    // The board opens on the first tab even when it has nothing.
    EXPECT_TRUE(namesBelow(game, kList).empty());
    EXPECT_EQ(game.node("panelMain/Btn/BtnKind3").position(), (Vec2{0, 340}));
    EXPECT_EQ(game.node("panelMain/Btn/BtnKind1").position(), (Vec2{0, 220}));
    for (const char* hidden : {"BtnKind0", "BtnKind2", "BtnKind4"})
        EXPECT_FALSE(game.node(std::string("panelMain/Btn/") + hidden).shown()) << hidden;

    ASSERT_TRUE(game.play("tap panelMain/Btn/BtnKind3"));
    // Quests 7 and 8 carry kinds 9 and -1, which match none of the buttons above, and must not
    // slip in here.
    EXPECT_THAT(namesBelow(game, kList), ElementsAre("Quest_5", "Quest_9"));
}

TEST_F(Quests, ARewardCardDoesNotOutliveTheRowsBeneathIt) {
    const std::string icon = kRows + "Quest_10/Attach/Attach_10_1";
    // The press is held, so the card is still open when the reload replaces the rows.
    ASSERT_TRUE(game.play("press " + icon));
    // Without this check the comparison with null below would pass even if no card had ever
    // appeared.
    ASSERT_NE(game.scene()["panelMain"].find("Detail"), nullptr);
    ASSERT_TRUE(game.play("resume; frames 1; wait idle"));
    EXPECT_EQ(game.scene()["panelMain"].find("Detail"), nullptr);
    ASSERT_TRUE(game.play("release; press " + icon + "; release"));
    EXPECT_EQ(game.scene()["panelMain"].find("Detail"), nullptr);
    EXPECT_EQ(game.state(), MAIN);
}

TEST_F(Quests, TheRewardFrameFitsItsRewardsAndFiveEmptySlotsGiveAnEmptyNarrowOne) {
    // Taken from the prototype, so the expected widths follow the cell's size. Up to three rewards
    // keep the width of 640, while four need 4 * cell + 40.
    const float cell = game.scene().prototype("GetItem").size().x;
    struct Case {
        std::vector<int> slots;
        float width;
        std::vector<std::string> cells;
    };
    for (const auto& [slots, width, cells] :
         {Case{{}, 640, {}}, Case{{2}, 640, {"get_2"}}, Case{{1, 3, 4}, 640, {"get_1", "get_3", "get_4"}},
          Case{{0, 1, 2, 3}, 4 * cell + 40, {"get_0", "get_1", "get_2", "get_3"}},
          Case{{0, 1, 2, 3, 4}, 5 * cell + 40, {"get_0", "get_1", "get_2", "get_3", "get_4"}}}) {
        json data{{"runeY", 1}, {"runeM", 2}, {"gold", 3}, {"stamina", 4}};
        for (int slot = 0; slot < 5; ++slot) {
            // Reply fields count from 1 but cells from 0: slot 2 fills gType3 and appears as
            // get_2. A slot that is not given has -1 as type and picture but still an amount of
            // 100, which alone must not create a cell.
            const bool given = std::ranges::count(slots, slot) > 0;
            const std::string n = std::to_string(slot + 1);
            data.update({{"gType" + n, given ? 0 : -1},
                         {"gIdx" + n, 0},
                         {"gName" + n, 90046},
                         {"gImg" + n, given ? "0" : "-1"},
                         {"gAmount" + n, 100}});
        }
        game.answerNext("1010", json{{"code", {{"type", 0}}}, {"data", {data}}}.dump());
        ASSERT_TRUE(game.play(kClaimLogin + "expect state 1"));
        EXPECT_EQ(game.node("popComplete/Back").size().x, width) << slots.size();
        EXPECT_EQ(namesBelow(game, "popComplete/Back/View"), cells);
        // The wallet takes over the reply's balance and does not add to it, so gold reads 3 after
        // every pass.
        EXPECT_EQ(game.stores().mData.gold, 3);
        ASSERT_TRUE(game.play("tap popComplete/Back/Btn; wait idle"));
    }
}

TEST_F(Quests, ASecondClaimIsRefusedByTheServerAndChangesNothing) {
    ASSERT_TRUE(game.play(kClaimLogin + "tap popComplete/Back/Btn; wait idle"));
    const mainstr before = game.stores().mData;
    EXPECT_EQ(before.gold, 10'500);

    // A board that has not heard of the claim offers it again.
    ASSERT_TRUE(reload([](json& reply) {
        // Only the list is altered. The server still knows that quest 10 was claimed and refuses
        // the second claim itself.
        for (json& row : reply["quest"])
            if (row["idx"] == 10) row["state"] = QUEST_STATE::CLAIMABLE;
    }));
    // Counted after the reload, so the comparison below shows that neither the refusal nor closing
    // its message asks for a new list.
    const int lists = game.timesSent("1000");
    ASSERT_TRUE(game.play(kClaimLogin));
    EXPECT_TRUE(game.says(ENUM_POPUP1::QUESTERROR2));
    EXPECT_EQ(game.state(), POPUP_MSG);
    ASSERT_TRUE(game.play("tap panelPop1/Body/Button"));
    EXPECT_EQ(game.state(), MAIN);
    EXPECT_EQ(game.timesSent("1000"), lists);
    EXPECT_EQ(game.stores().mData.gold, before.gold);
    EXPECT_EQ(game.stores().mData.stamina, before.stamina);
    EXPECT_TRUE(game.node(kRows + "Quest_10/Btn").shown());
}

TEST_F(Quests, AnUnreadableReplyChangesNothingAndEndsAsATransportErrorWithoutARetry) {
    using Edit = std::function<void(json&)>;
    // A case sets either body, which replaces the whole answer, or edit, which alters the normal
    // one.
    struct Case {
        const char* endpoint;
        const char* what;
        std::optional<std::string> body;
        Edit edit;
    };
    // The damaged list fields sit in the fourth and the last quest, behind other rows, so a board
    // filled row by row would keep part of the reply.
    const std::vector<Case> cases{
        {"1000", "not JSON", "<html>busy</html>", {}},
        {"1000", "a quest without its count", {}, [](json& reply) { reply["quest"][3].erase("aNow"); }},
        {"1000", "a word for a number", {}, [](json& reply) { reply["quest"].back()["gAmount2"] = "many"; }},
        {"1010", "not JSON", "{\"code\":", {}},
        {"1010", "no stamina", {}, [](json& reply) { reply["data"][0].erase("stamina"); }},
        {"1010", "a word for a number", {}, [](json& reply) { reply["data"][0]["gAmount2"] = "many"; }},
    };
    for (const Case& fault : cases) {
        // A new game for each case, since the previous one ends in its error state.
        TestGame fresh("110_quest");
        const mainstr wallet = fresh.stores().mData;
        if (fault.body) fresh.answerNext(fault.endpoint, *fault.body);
        // Wealth that the reply would bring shows if any of it were kept.
        if (fault.edit)
            fresh.editNext(fault.endpoint, [&fault](json& reply) {
                reply["data"][0]["gold"] = 1;
                fault.edit(reply);
            });
        // Counting from here leaves out the requests made while the scene opened. Exactly one more
        // may follow, even after 60 further frames.
        const int sent = fresh.timesSent(fault.endpoint);
        const std::string act =
            std::string(fault.endpoint) == "1000" ? "resume; frames 1; wait idle" : kClaimLogin;
        ASSERT_TRUE(fresh.play(act)) << fault.what;

        EXPECT_EQ(fresh.state(), POPUP_ERROR) << fault.what;
        EXPECT_TRUE(fresh.says(ENUM_POPUP1::ERROR)) << fault.what;
        EXPECT_EQ(fresh.stores().mData.gold, wallet.gold) << fault.what;
        EXPECT_EQ(fresh.stores().mData.stamina, wallet.stamina) << fault.what;
        EXPECT_TRUE(fresh.node(kRows + "Quest_10/Btn").shown()) << fault.what;
        EXPECT_FALSE(fresh.node("popComplete").shown()) << fault.what;
        EXPECT_TRUE(fresh.play("frames 60")) << fault.what;
        EXPECT_EQ(fresh.timesSent(fault.endpoint), sent + 1) << fault.what;
    }
}

}  // namespace
}  // namespace sixfold::quest
