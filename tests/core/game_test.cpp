/*
 * Tests the game's core services one behaviour at a time on the controlled services of FakeGame.
 * Sounds, sign-ins and messages take effect in an update, so a test gives its commands, calls
 * frame() and compares what was recorded. Several tests therefore check the state both before and
 * after a frame.
 */
#include <gmock/gmock.h>

#include "core/www_helper.h"
#include "tests/core/fake_game.h"

namespace sixfold {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct GameTest : testing::Test, FakeGame {
    /// What the next frame makes audible.
    std::vector<std::string> frame() {
        game.update();
        // The exchange leaves the list empty, so each call returns just what was recorded since
        // the previous one, including sounds made outside game.update().
        return std::exchange(audio.heard, {});
    }
};

TEST_F(GameTest, ASceneStartRemembersTheLastSceneAndResetsTheLanguageAndTheClock) {
    game.InitScene(ENUM_SCENE::PLAY);
    game.stores.language = ENUM_TEXT_TYPE::JP;
    // Stands for a speed left over from the previous scene; the start must set it back to 1.
    timeScale = 3;
    game.InitScene(ENUM_SCENE::MAIN);
    EXPECT_EQ(game.stores.nowScene, ENUM_SCENE::MAIN);
    EXPECT_EQ(game.stores.beforeScene, ENUM_SCENE::PLAY);
    EXPECT_EQ(game.stores.language, ENUM_TEXT_TYPE::KR);
    EXPECT_EQ(timeScale, 1);
    EXPECT_EQ(game.stores.dns, "https://game.example/02_qx/1000_sv/");
}

TEST_F(GameTest, TheFirstUnfinishedTutorialThatIsDueWins) {
    Stores& stores = game.stores;
    stores.initTutoData(game.settings);
    game.settings.setInt("tuto2", 1);
    stores.initTutoData(game.settings);
    // The setting names count from one and the indices from zero: tuto2 belongs to index 1, tuto3
    // to index 2. Both are due here, but index 1 is finished and stays so after the second
    // initTutoData(), so index 2 is chosen. Once tuto3 is finished too, nothing is left and
    // nowTutoIdx keeps its last value.
    stores.tutoVal = {0, 1, 1, 0, 0, 0};
    EXPECT_TRUE(stores.checkTutoData(game.settings));
    EXPECT_EQ(stores.nowTutoIdx, 2);

    game.settings.setInt("tuto3", 1);
    EXPECT_FALSE(stores.checkTutoData(game.settings));
    EXPECT_EQ(stores.nowTutoIdx, 2);
}

TEST_F(GameTest, TheLoginFormKeepsItsOrderAndEscapesTwice) {
    game.saveUserData("g1", 1);
    game.settings.setString(myPrefs::id, "가");
    game.secrets.setPass("a b&c");
    // The id and password are escaped before the form escapes them again: "a b&c" becomes a+b%26c
    // and then a%2Bb%2526c. The coupon goes through addOnce() and is escaped a single time, to
    // x+y%26. The comparison is on the whole text, so the order of the fields counts too.
    EXPECT_EQ(game.loginForm().addOnce("coupon", "x y&").encoded(),
              "lang=1&market=0&uuid=" + device.uniqueId() +
                  "&lType=1&pId=g1&id=%25EA%25B0%2580&pass=a%2Bb%2526c&vType=0&token=&coupon=x+y%26");
}

TEST_F(GameTest, AHandlerMayPostAgainAndAnAbandonedRequestIsNeverAnswered) {
    WWWHelper www(http);
    std::vector<std::string> answers;
    const auto note = [&](const HttpResult& result) { answers.push_back(result.body); };
    www.post("first", {}, [&](const HttpResult& result) {
        // Posting from inside a handler starts a new exchange while the helper is still delivering
        // the first result, so delivery must cope with its own state changing.
        www.post("second", {}, note);
        note(result);
    });
    www.update();
    EXPECT_THAT(answers, IsEmpty());

    *http.results[0] = HttpResult{"one"};
    www.update();
    EXPECT_TRUE(www.busy());
    // The second result is put in its slot after this call and must reach nobody. A use count of 1
    // then shows that only the test's own list still holds the slot.
    www.abandon();
    *http.results[1] = HttpResult{"late"};
    www.update();
    EXPECT_THAT(answers, ElementsAre("one"));
    EXPECT_EQ(http.results[1].use_count(), 1) << "the exchange was not dropped";
}

TEST_F(GameTest, OnlyTheLastSoundCommandOfAFrameIsCarriedOut) {
    // The button effect replaces the paying one, and the volume change replaces the music's start,
    // so neither PAYING nor MAIN is heard. The second frame is silent because a command is carried
    // out once.
    game.effects.playEffect(EFFECT_LIST::PAYING);
    game.effects.playEffect(EFFECT_LIST::BTN);
    game.music.playBgm(BGM_LIST::MAIN);
    game.music.changeBgmVolume(VOLUME::MIDDLE);
    EXPECT_THAT(frame(), ElementsAre("audio/ui/eff_btn once 0.2"));
    EXPECT_THAT(frame(), IsEmpty());
}

TEST_F(GameTest, AVolumeChangeRestartsOnlyMusicThatWasSilenced) {
    game.music.playBgm(BGM_LIST::WIN);
    EXPECT_THAT(frame(), ElementsAre("audio/music/bgm044_battleWin once 0.2"));
    // Going from one audible level to another, 0.2 to 0.5, only sets the volume; the clip isn't
    // started again.
    game.music.changeBgmVolume(VOLUME::MIDDLE);
    EXPECT_THAT(frame(), IsEmpty());
    EXPECT_EQ(audio.lastVolume, 0.5F);

    game.music.changeBgmVolume(VOLUME::OFF);
    EXPECT_THAT(frame(), ElementsAre("stop"));
    // Music chosen while the volume is off gives another stop, but the choice is remembered: the
    // change to HIGH then starts this clip.
    game.music.playBgm(BGM_LIST::TALK3SAD);
    EXPECT_THAT(frame(), ElementsAre("stop"));
    game.music.changeBgmVolume(VOLUME::HIGH);
    EXPECT_THAT(frame(), ElementsAre("audio/music/bgm062_talk3 loop 0.8"));
    // Neither value has a clip of its own, so the current clip is played again.
    for (const int withoutClip : {BGM_LIST::ARENA, 99}) {
        game.music.playBgm(withoutClip);
        EXPECT_THAT(frame(), ElementsAre("audio/music/bgm062_talk3 loop 0.8"));
    }
    // A second Settings object reads the level from the folder, which proves that the change was
    // saved and not just kept in memory.
    EXPECT_EQ(Settings(data.path(), game.config.checkValues).getInt(myPrefs::uBgm), VOLUME::HIGH);
}

TEST_F(GameTest, BattleSoundsTakeTheSavedLevelAndASwordCutsOffABow) {
    game.effects.changeEffVolume(VOLUME::HIGH);
    EXPECT_THAT(frame(), ElementsAre("audio/ui/eff_btn once 0.8"));
    FxPlayerAtk attacks(audio, game.settings);
    FxPlayerDef hits(audio, game.settings);
    // These two players aren't part of the game, so the test updates them itself before frame()
    // collects the sounds. A sword on the attack side stops the bow and plays nothing; its sound
    // comes from the hit side.
    for (const int kind : {EFFECT_LIST::BOW, EFFECT_LIST::SWORD}) {
        attacks.playEffect(kind);
        attacks.update();
    }
    hits.playEffect(EFFECT_LIST::SWORD);
    hits.update();
    EXPECT_THAT(frame(),
                ElementsAre("audio/attack/eff_bow1 once 0.8", "stop", "audio/hit/eff_sword1 once 0.8"));
}

TEST_F(GameTest, PlayGamesReportsAchievementsOnlyWhileSignedIn) {
    playGames.signInNextAs({"g7", "Aria"});
    game.gpgs.initGPGS();
    // Sent before the sign-in has ended, so this achievement is dropped and not kept for later.
    game.gpgs.clearAchievement(0);
    EXPECT_FALSE(game.gpgs.bEnd);
    frame();
    EXPECT_TRUE(game.gpgs.bEnd && game.gpgs.bLogin);
    EXPECT_EQ(game.gpgs.getPlatformIDGPGS(), "g7");
    // Chapters count from zero, so 5 is reported as chapter6, while -1 and 6 lie outside the list
    // and are ignored.
    for (const int chapter : {-1, 5, 6}) game.gpgs.clearAchievement(chapter);
    EXPECT_THAT(playGames.achievements, ElementsAre("chapter6"));

    game.gpgs.logoutGPGS();
    // No further sign-in is scripted, so this attempt ends without a player: bEnd is set, bLogin
    // is not.
    game.gpgs.initGPGS();
    frame();
    EXPECT_TRUE(game.gpgs.bEnd);
    EXPECT_FALSE(game.gpgs.bLogin);
}

TEST_F(GameTest, FacebookSignsInOnceAndFetchesTheName) {
    game.fb.fLogin();
    EXPECT_FALSE(game.fb.bLoging) << "not initialised yet";
    game.fb.fInit();
    frame();
    facebook.signInNextAs({"f3", "아리아 \"A\""});
    game.fb.fLogin();
    // The second call arrives while bLoging is set and must not disturb the sign-in under way,
    // which still has to deliver f3.
    game.fb.fLogin();
    EXPECT_TRUE(game.fb.bLoging);
    frame();
    // The name isn't part of the sign-in: it is asked for separately and arrives with a later
    // frame. Its quotes and Korean letters must come through unchanged.
    game.fb.fGetUserName();
    frame();
    EXPECT_TRUE(game.fb.bLogin && !game.fb.bLoging);
    EXPECT_EQ(game.fb.userId, "f3");
    EXPECT_EQ(game.fb.userName, "아리아 \"A\"");

    game.fb.fLogout();
    EXPECT_FALSE(game.fb.bLogin || facebook.userId());
}

TEST_F(GameTest, PushDeliversItsTokenAndOnlyMessagesWithANotification) {
    game.fcm.initFCM();
    push.sendToken("t9");
    push.send({"Hello"});
    // Sent after "Hello", so it would overwrite that message if one without a notification were
    // delivered.
    push.send({});
    frame();
    EXPECT_EQ(game.stores.fcmMessage, "Hello");
    EXPECT_TRUE(game.loginForm().encoded().ends_with("&token=t9"));
}

TEST(Random, DrawsCoverAHalfOpenRange) {
    Random random(1);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) seen.insert(random.range(-1, 2));
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1));
    // An empty range gives its lower bound.
    EXPECT_EQ(random.range(4, 4), 4);
}

}  // namespace
}  // namespace sixfold
