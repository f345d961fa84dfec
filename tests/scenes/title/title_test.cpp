/*
 * Plays the logo and title scenes from a fresh start through joining, logging in, linking and
 * being refused. Most tests chain the command snippets below, then compare pop-up texts, stored
 * settings and sent requests. Server-side state is changed through withPlayer or by editing a
 * reply, and it reaches the client with the next request, so such a change has to come before the
 * login or opening that should show it. A few tests cast the current scene to its class to call
 * its parts directly.
 */
#include <gmock/gmock.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <algorithm>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "scenes/title/title.h"
#include "server/player.h"
#include "tests/scenes/test_game.h"

namespace sixfold::title {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

// The snippets end in ";" so that further commands can be appended without a separator.
const std::string kOpen = "open 010_title; frames 3; wait idle;";
const std::string kLogIn = "tap panelLogIn/Body/BtnLogin; frames 1; wait hidden panelNetLoading;";
const std::string kOk = "tap panelPop1/Body/Button;";

TEST(Logo, PreparesAFreshInstallationAndMovesOnAfterThreeSeconds) {
    TestGame game;
    for (const char* key : {"aChapter6", "tuto6", "tutorial", "id", "uLang"}) {
        EXPECT_TRUE(game.game().settings.hasKey(key)) << key;
    }
    // 89 frames fall just short of the three seconds, so the loading screen must still be hidden
    // there and appear right after.
    ASSERT_TRUE(game.play(
        "frames 89; wait hidden sceneLoading 0; wait shown sceneLoading 2; wait scene 010_title 3"));

    // A second pass through the logo must not reset what is already stored: tuto4 stays 1, and
    // tutorial's 7 is copied into tutoNum.
    game.game().settings.setInt("tuto4", 1);
    game.game().settings.setInt("tutorial", 7);
    ASSERT_TRUE(game.play("open 000_logo"));
    EXPECT_EQ(game.game().settings.getInt("tuto4"), 1);
    EXPECT_EQ(game.stores().tutoNum, 7);
}

TEST(Logo, MovesOnEvenWhenTheSceneBeforeLeftTheClockStopped) {
    TestGame game("030_battle");
    game.engine().clock.timeScale = 0;  // as a paused battle leaves it
    // At a time scale of 0 a countdown on scaled time would never end, so reaching the title shows
    // that the logo does not depend on the scale it was left.
    EXPECT_TRUE(game.play("open 000_logo; wait scene 010_title 120"));
}

TEST(Title, AFailedPlatformSignInFallsBackToJoiningWithAnIdAndKeepsThePasswordSecret) {
    TestGame game;
    // No service command comes first, unlike in the Play Games tests, so the join button leads to
    // the panel that asks for an id.
    ASSERT_TRUE(game.play(kOpen + "tap panelLogIn/Body/BtnJoin"));
    // The rows build on one another and must stay in order: each supplies what the message before
    // asked for, and the next check then complains. Typing the id, for example, moves the message
    // from IDERROR1 to PASSERROR2. The "&" in the password is also the separator of form fields,
    // so joining has to cope with it.
    const std::pair<std::string, int> steps[]{
        {"", ENUM_POPUP1::IDERROR1},
        {"type panelJoinGuest/Body/InputId captain", ENUM_POPUP1::PASSERROR2},
        {"type panelJoinGuest/Body/InputPass Open&Sesame9", ENUM_POPUP1::PASSERROR3},
        {"type panelJoinGuest/Body/InputPass2 Open&Sesame9", ENUM_POPUP1::JOINERROR1},
        {"tap panelJoinGuest/Body/Term/ButtonAgree", ENUM_POPUP1::JOINERROR2},
        {"tap panelJoinGuest/Body/Privacy/ButtonAgree; tap panelJoinGuest/Body/ButtonCheck; wait idle; back",
         ENUM_POPUP1::JOINOK}};
    for (const auto& [step, message] : steps) {
        // The first step is empty, so its commands begin with an empty line, which play lets pass.
        ASSERT_TRUE(game.play(step + "; tap panelJoinGuest/Body/ButtonJoin; wait idle"));
        EXPECT_TRUE(game.says(message)) << step;
        ASSERT_TRUE(game.play(kOk));
    }
    ASSERT_TRUE(game.play("wait scene 020_talk; expect complete"));

    for (const auto& file : std::filesystem::directory_iterator(game.dataDir())) {
        std::ostringstream content;
        content << std::ifstream(file.path()).rdbuf();
        // "Sesame" is the part of the password after the "&", so a copy stored with that character
        // escaped would be found as well.
        EXPECT_EQ(content.str().find("Sesame"), std::string::npos) << file;
    }
}

TEST(Title, ARestartKeepsTheAccountAndAWrongPasswordIsRefused) {
    // Declared first so that the folder outlives both games that use it.
    const drive::TemporaryFolder folder;
    // The first game is a temporary and ends with this statement, so the second one opens the
    // folder after it has closed, as a restart would.
    TestGame({.dataDir = folder.path()}).signUp("captain");

    TestGame game({.dataDir = folder.path()});
    ASSERT_TRUE(game.play(kOpen + "type panelLogIn/Body/InputPass wrong;" + kLogIn));
    EXPECT_EQ(game.state(), POPUP_MSG);
    ASSERT_TRUE(game.play(kOk + "wait idle; type panelLogIn/Body/InputPass secret123;" + kLogIn +
                          "wait scene 040_main"));
    // Each TestGame counts on its own wire, so both checks belong to the second game: the visit to
    // the title, including the refused login, sends 0100 twice.
    EXPECT_EQ(game.timesSent("0100"), 2);
    EXPECT_EQ(game.stores().gName, "captain");
}

/// Keeps the debug log's latest lines while it lives.
class DebugLog {
public:
    // Remembers the level before raising it, because the level is global to spdlog and would
    // otherwise leak into later tests.
    DebugLog() : level_(spdlog::get_level()) {
        spdlog::default_logger()->sinks().push_back(lines_);
        spdlog::set_level(spdlog::level::debug);
    }
    ~DebugLog() {
        // Takes off the last sink, which is this object's own as long as logs end in the reverse
        // order of their creation. Scoped objects do.
        spdlog::default_logger()->sinks().pop_back();
        spdlog::set_level(level_);
    }
    // A copy would remove a sink a second time when it is destroyed.
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    std::vector<std::string> lines() const { return lines_->last_formatted(); }
    // Counts lines that contain the text, since a formatted line also carries the logger's prefix.
    long count(std::string_view text) const {
        return std::ranges::count_if(
            lines(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    // The ring holds 500 lines and drops the oldest, so a count is complete only while fewer have
    // been logged.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> lines_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(500);
    spdlog::level::level_enum level_;
};

TEST(Title, WhatTakesTheStartButtonOrTheLoginPanelAwayIsUndoneInTheNextFrame) {
    // Has to match the logged text letter for letter, spelling included.
    constexpr std::string_view kActivated = "Start Butten Activate";
    // A player with an own account is shown the login panel, one without it the start button, so
    // each case hides the part that its title screen offers.
    const struct {
        bool ownAccount;
        const char* away;
    } cases[]{{true, "panelLogIn"}, {false, "btnStart"}};
    for (const auto& [ownAccount, away] : cases) {
        TestGame game;
        if (ownAccount) game.signUp("captain");
        ASSERT_TRUE(game.play("service playgames g42 Robin;" + kOpen + "frames 5"));
        ASSERT_TRUE(game.node(away).shown()) << away;
        // Created after the title has settled, so whatever opening it logs is not counted.
        const DebugLog log;
        ASSERT_TRUE(game.play("frames 5"));
        // Five quiet frames without a line show that the repair runs when something is missing,
        // not in each frame.
        EXPECT_EQ(log.count(kActivated), 0) << "nothing is missing yet";

        game.node(away).hide();
        ASSERT_TRUE(game.play("frames 2"));
        EXPECT_TRUE(game.node(away).shown()) << away;
        EXPECT_EQ(log.count(kActivated), 1) << away;
        // The log is searched for the password too, because the debug lines must not give it away.
        EXPECT_EQ(log.count(drive::Session::kPassword), 0);
    }
}

TEST(Title, StoryProgressChoosesTheNextScene) {
    TestGame game;
    game.signUp("captain");
    for (const auto& [scenario, scene] : {std::pair{1, "020_talk"}, {2, "030_battle"}, {3, "020_talk"}}) {
        // The progress is set on the server's player, so the client learns it from the login that
        // follows: 1 leads to the talk, 2 to the battle and 3 to the talk again.
        game.withPlayer([progress = scenario](server::Player& player) { player.scenario = progress; });
        EXPECT_TRUE(game.play(kOpen + kLogIn + "wait scene " + scene));
    }
}

TEST(Title, TheVersionCheckCanDemandAnUpdateAnnounceMaintenanceOrShowANotice) {
    TestGame game;
    game.editNext("0100", [](json& reply) { reply["ver"][0]["ver"] = 1001; });
    // OK is tapped twice to show that the demand cannot be dismissed: the pop-up stays, and both
    // taps open the market, hence two equal addresses below.
    ASSERT_TRUE(game.play(kOpen + kOk + kOk));
    EXPECT_TRUE(game.says(ENUM_POPUP1::NEEDUPDATE));
    EXPECT_THAT(game.device().openedUrls,
                ElementsAre(game.game().getMarketURL(), game.game().getMarketURL()));

    // The message holds a backslash and an "n" as two characters, and the panel has to turn them
    // into a real line break.
    game.editNext("0100", [](json& reply) {
        reply["notice"][0].update({{"type", 0}, {"msg", "a\\nb"}, {"bMarket", 1}});
    });
    // The notice must still stand after 590 frames, then trade places with Talk1 and come back
    // later.
    ASSERT_TRUE(game.play(kOpen + "wait shown btnMarket 0; frames 590; wait shown panelNotice 0"));
    EXPECT_EQ(game.node("panelNotice/nText").text(), "a\nb");
    ASSERT_TRUE(
        game.play("wait shown panelBack/Talk1 20; wait hidden panelNotice 0; wait shown panelNotice 370"));

    // A notice of type 1 comes as a pop-up that tells the time instead of a panel, and going back
    // from it asks the device to quit.
    game.editNext("0100", [](json& reply) { reply["notice"][0].update({{"type", 1}, {"time", 7200}}); });
    ASSERT_TRUE(game.play(kOpen + "back"));
    EXPECT_THAT(game.node("panelPop1/Body/Text").text(), HasSubstr(game.game().texts.getTimeString(7200)));
    EXPECT_TRUE(game.device().quitRequested());
}

TEST(Title, ABanComesBeforeTheVersionOfferAndLeavesOnlyQuitting) {
    TestGame game;
    game.signUp("captain");
    game.withPlayer([](server::Player& player) { player.edition = 1; });
    // Declining leaves the edition as it was, so the next login offers it again. After the Yes
    // that follows, the third login reaches the main scene without a question.
    ASSERT_TRUE(game.play(kOpen + kLogIn + "tap panelPop2/Body/ButtonNo; wait scene 040_main"));
    ASSERT_TRUE(game.play(kOpen + kLogIn + "tap panelPop2/Body/ButtonYes; wait scene 040_main"));
    ASSERT_TRUE(game.play(kOpen + kLogIn + "wait scene 040_main"));

    // The edition goes back to 1 so that the offer is due again and would show if it came before
    // the ban. The ban ends 600 seconds ahead, well after the test.
    game.withPlayer([](server::Player& player) {
        player.edition = 1;
        player.bannedUntil = std::time(nullptr) + 600;
    });
    // Going back must neither close the ban nor quit. The OK button below is what asks the device
    // to quit.
    ASSERT_TRUE(game.play(kOpen + kLogIn + "back; expect complete"));
    EXPECT_EQ(game.state(), POPUP_BLACK);
    EXPECT_FALSE(game.device().quitRequested());
    ASSERT_TRUE(game.play(kOk));
    EXPECT_TRUE(game.device().quitRequested());
}

TEST(Title, PlayGamesJoinsWithoutAnIdAndSignsInAgain) {
    TestGame game;
    ASSERT_TRUE(game.play("service playgames g42 Robin;" + kOpen +
                          "tap btnStart; wait idle; expect text panelJoin/Body/Name Robin;"
                          "tap panelJoin/Body/Term/ButtonAgree; tap panelJoin/Body/Privacy/ButtonAgree;"
                          "tap panelJoin/Body/ButtonJoin; wait idle; back; wait scene 020_talk"));
    ASSERT_TRUE(game.play(kOpen + "tap btnStart; wait scene 020_talk"));
    // sentField reads the latest 0110 request, so this checks the second sign-in, which took one
    // tap and no panel.
    EXPECT_EQ(game.sentField("0110", "pId"), "g42");
}

TEST(Title, ThePlatformLineAddsTheNameAlwaysForPlayGamesAndForFacebookOnceItKnowsTheUser) {
    struct Line {
        int type;
        const char* facebookName;
        const char* facebookId;
        int platform;  // text id, or 0 for an empty line
        const char* added;
    };
    // Types 1 and 3 both count as Play Games and add its name. Type 2 adds the Facebook name when
    // name and id are both known: "Ann" with "f7" gives " (Ann)", and either one alone adds
    // nothing. Types -1 and 0 ignore the Facebook user, even with both values filled.
    const Line lines[] = {
        {1, "", "", ENUM_UI::GOOGLE, " (Robin)"},
        {3, "", "", ENUM_UI::GOOGLE, " (Robin)"},
        {2, "Ann", "f7", ENUM_UI::FACEBOOK, " (Ann)"},
        {2, "Ann", "", ENUM_UI::FACEBOOK, ""},
        {2, "", "f7", ENUM_UI::FACEBOOK, ""},
        {-1, "Ann", "f7", ENUM_UI::GUEST, ""},
        {0, "Ann", "f7", 0, ""},
    };
    TestGame game;
    ASSERT_TRUE(game.play("service playgames g42 Robin;" + kOpen));
    game.game().gpgs.initGPGS();
    ASSERT_TRUE(game.play("frames 2"));
    // The cast to a reference throws if another scene is up, so the test stops here instead of
    // going on with the wrong one.
    auto& scene = dynamic_cast<title&>(game.scene());
    for (const Line& line : lines) {
        SCOPED_TRACE(line.type);
        game.game().settings.setInt(myPrefs::uLoginType, line.type);
        game.game().fb.userName = line.facebookName;
        game.game().fb.userId = line.facebookId;
        // Rebuilds the line from the settings just written, without waiting for a frame.
        scene.signIn.showPlatformLine();
        const std::string named =
            line.platform == 0 ? ""
                               : scene.texts.format(ENUM_UI::NOWPLATFORM, scene.texts.getText(line.platform));
        EXPECT_EQ(game.node("textPlatform").text(), named + line.added);
    }
    game.game().gpgs.logoutGPGS();
    game.game().settings.setInt(myPrefs::uLoginType, 3);
    scene.signIn.showPlatformLine();
    EXPECT_THAT(game.node("textPlatform").text(), testing::EndsWith(" ()")) << "Play Games without a name";
}

TEST(Title, FacebookIsLinkedToTheStoredAccountEvenAfterANetworkError) {
    TestGame game;
    game.signUp("captain");
    ASSERT_TRUE(game.play(kOpen + "tap btnChange; back; back; service facebook f7 Ann;"
                                  "tap panelPlayform/BtnFacebook; wait shown panelNetLoading"));
    // The id is stored while the loading panel still shows, so a request that fails later cannot
    // lose it.
    EXPECT_EQ(game.game().settings.getString("uPId"), "f7");

    game.failNext("0010");
    ASSERT_TRUE(game.play("wait idle; frames 3; tap btnStart; wait idle"));
    EXPECT_THAT(game.node("panelPop2/Body/Text").text(),
                testing::AllOf(HasSubstr("captain"), HasSubstr("Ann")));
    // Yes is tapped twice with a message to confirm in between: the question has to come back and
    // take a second answer.
    ASSERT_TRUE(game.play("tap panelPop2/Body/ButtonYes; wait idle;" + kOk +
                          "tap panelPop2/Body/ButtonYes; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::LINKINGOK));
    ASSERT_TRUE(game.play(kOk + "wait scene 040_main"));
    EXPECT_FALSE(game.device().quitRequested());
}

TEST(Title, ARefusalHandsOnWhatTablesItCarriesButALoginWithoutThemChangesNothing) {
    TestGame game;
    game.signUp("captain");
    const std::size_t levels = game.stores().base.uLvData.size();
    // Emptied so that the tables found after the refusal can have come from nowhere but its reply.
    game.stores().base = {};
    ASSERT_TRUE(game.play(kOpen + "type panelLogIn/Body/InputPass wrong;" + kLogIn));
    EXPECT_TRUE(game.says(ENUM_POPUP1::PASSERROR1));
    EXPECT_TRUE(game.stores().base.bBaseData);
    EXPECT_EQ(game.stores().base.uLvData.size(), levels);

    // Without tables, or with tables that cannot be read, the refusal is told and the old tables stay.
    for (const std::string tables : {"", R"(,"lv":"many")", R"(,"lv":[],"grade":7)"}) {
        // Cutting the table to one row marks the old data. In the last case "lv" is a readable
        // empty list and "grade" is not, so a size of 1 afterwards also shows that no table is
        // taken before all have been read.
        game.stores().base.uLvData.resize(1);
        game.answerNext("0110", R"({"code":{"type":91043})" + tables + "}");
        ASSERT_TRUE(game.play(kOk + "wait idle;" + kLogIn));
        EXPECT_EQ(game.state(), POPUP_MSG) << tables;
        EXPECT_TRUE(game.says(ENUM_POPUP1::LOGINERROR1)) << tables;
        EXPECT_EQ(game.stores().base.uLvData.size(), 1U) << tables;
    }

    // The login itself succeeds, but the heal table is gone. The changed name would show in gName
    // if the reply were applied in part.
    game.editNext("0110", [](json& reply) {
        reply["user"][0]["name"] = "other";
        reply.erase("heal");
    });
    ASSERT_TRUE(game.play(kOk + "wait idle; type panelLogIn/Body/InputPass secret123;" + kLogIn));
    EXPECT_TRUE(game.says(ENUM_POPUP1::ERROR));
    EXPECT_EQ(game.stores().gName, "captain");
}

TEST(Title, TheCompanionsFinishTheirTalksAndMakeWayForTheCaptain) {
    TestGame game;
    ASSERT_TRUE(game.play(kOpen));
    // Checks at the start of each stretch of 100 frames that Cha1 is still hidden, over 5700
    // frames in all.
    for (int row = 0; row < 57; ++row) ASSERT_TRUE(game.play("wait hidden panelBack/Cha1 0; frames 100"));
    EXPECT_TRUE(game.play(
        "wait shown panelBack/Cha1 200; frames 600; wait shown panelBack/ImgText 0; expect complete"));
}

TEST(Title, TheTestRequestIsAnswered) {
    TestGame game;
    ASSERT_TRUE(game.play(kOpen));
    // Called directly on the scene's login part. Returning to state 0 shows that the answer
    // brought up no pop-up.
    dynamic_cast<title&>(game.scene()).login.netStartTest();
    EXPECT_TRUE(game.play("wait idle; expect state 0"));
    EXPECT_EQ(game.timesSent("9900"), 1);
}

}  // namespace
}  // namespace sixfold::title
