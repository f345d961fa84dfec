/*
 * Plays short scripts against the title scene and checks what the player sees when a request
 * succeeds, is refused, gets an unusable reply or gets none in time. Each test builds its own
 * TestGame, whose script steps are separated by semicolons, and then reads the pop-up, the scene
 * state or the number of requests sent.
 */
#include <gtest/gtest.h>

#include "scenes/title/title_state.h"
#include "server/local_server.h"
#include "tests/scenes/test_game.h"

namespace sixfold {
namespace {

constexpr const char* kOpenTitle = "open 010_title; frames 3; wait idle";

TEST(Request, OnlyTheServersOwnCertificateIsTrusted) {
    const TestGame host, stranger;
    const std::string address = "127.0.0.1:" + std::to_string(host.localServer()->port());

    TestGame trusting({.server = address, .caFile = host.localServer()->certificate()});
    EXPECT_TRUE(trusting.play(std::string(kOpenTitle) + "; expect state 0"));

    // Another server's certificate and an empty path must both fail, so a missing certificate file
    // never means that checking is off.
    for (const auto& caFile : {stranger.localServer()->certificate(), std::filesystem::path()}) {
        TestGame game({.server = address, .caFile = caFile});
        ASSERT_TRUE(game.play(kOpenTitle));
        EXPECT_TRUE(game.says(ENUM_POPUP1::ERROR)) << caFile;
    }
}

TEST(Request, ARefusedConnectionEndsInTheErrorPopUp) {
    TestGame game({.server = "127.0.0.1:1"});
    ASSERT_TRUE(game.play(kOpenTitle));
    EXPECT_TRUE(game.says(ENUM_POPUP1::ERROR));
    ASSERT_TRUE(game.play("back"));
    EXPECT_TRUE(game.device().quitRequested());
}

TEST(Request, AnErrorStatusOrAnUnreadableReplyEndsTheSameWayAndIsNotSentAgain) {
    TestGame game;
    game.stores().dns += "nowhere/";
    ASSERT_TRUE(game.play(kOpenTitle));
    EXPECT_TRUE(game.says(ENUM_POPUP1::ERROR));

    // The failed opening above has already sent 0100 once, so each bad reply must raise the count
    // by exactly one. The 600 extra frames give a resend time to show up.
    int sent = 1;
    for (const char* body : {"", "<html>", R"({"code":{}})", R"({"code":{"type":0},"ver":[]})"}) {
        game.answerNext("0100", body);
        ASSERT_TRUE(game.play(std::string(kOpenTitle) + "; frames 600"));
        EXPECT_TRUE(game.says(ENUM_POPUP1::ERROR)) << body;
        EXPECT_EQ(game.timesSent("0100"), ++sent);
    }
}

TEST(Request, TheWatchdogCountsRealTimeAndALateReplyReachesNobody) {
    TestGame game;
    ASSERT_TRUE(game.play(std::string(kOpenTitle) +
                          "; tap panelLogIn/Body/BtnJoin; type panelJoinGuest/Body/InputId abcd"));
    game.wire().holding = true;
    // At scale 3 a timer on game time would run three times too fast. Still being in NETLOADING
    // after 440 frames shows that the watchdog ignores the scale.
    game.scene().setTimeScale(3);
    ASSERT_TRUE(game.play("tap panelJoinGuest/Body/ButtonCheck; back; frames 440"));
    EXPECT_EQ(game.state(), title::NETLOADING);

    ASSERT_TRUE(game.play("frames 12"));
    // The held reply is let through only after the wait has run out, and must not replace the
    // NORESPONSE pop-up.
    game.wire().holding = false;
    for (int frame = 0; frame < 5; ++frame) game.stepPatiently();
    EXPECT_TRUE(game.says(ENUM_POPUP1::NORESPONSE));
    ASSERT_TRUE(game.play("back"));
    EXPECT_EQ(game.state(), title::JOIN);
}

TEST(SceneChange, TheFirstOneAskedForWins) {
    TestGame game;
    ASSERT_TRUE(game.play(kOpenTitle));
    auto& scene = dynamic_cast<sceneScp&>(game.scene());
    // Both moves are asked for with no frame between them, so the second meets one that is still
    // pending and must be dropped.
    scene.sceneMove("000_logo");
    scene.sceneMove("010_title");
    EXPECT_EQ(scene.beforeState, title::MAIN);
    EXPECT_TRUE(game.play("wait scene 000_logo 4"));
}

}  // namespace
}  // namespace sixfold
