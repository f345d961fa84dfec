/*
 * Carries the player from the opened title into the first game scene. The game check comes first
 * and may end in an update or maintenance notice. Starting then asks for the user, and the reply
 * code leads to the join panels, to a question about changing the version, or on into the game.
 * User name and story progress are kept in the scene's stores, where startGame finds them however
 * it was reached. Replies are handled in callbacks, so each step begins where the previous request
 * ends.
 */
#include "scenes/title/login.h"

#include "core/log.h"
#include "scenes/title/title.h"

namespace sixfold::title {
namespace {

// Codes of the login reply. A third, FREECHANGEPAID, also means that the user was found.
constexpr int kNoAccount = 0, kSignedIn = 1;
constexpr int kPlainNotice = 0, kMaintenance = 1;
// Story progress as startGame reads it: 2 leads to the tutorial battle, 4 and above to the main
// scene, and the rest, such as 0, 1 or 3, to the talk scene.
constexpr int kTutorialBattleDue = 2, kOpeningSeen = 4;

struct sNotice {
    int idx = 0, type = 0;
    std::int64_t time = 0;
    std::string msg;
    int bMarket = 0;
};

const Fields<sNotice> kNoticeFields{{"idx", &sNotice::idx},
                                    {"type", &sNotice::type},
                                    {"time", &sNotice::time},
                                    {"msg", &sNotice::msg},
                                    {"bMarket", &sNotice::bMarket}};

struct User {
    std::string name;
    int scenario = 0, bBlack = 0, bCode = 0;
    std::int64_t bTime = 0;
};

const Fields<User> kUserFields{{"name", &User::name},
                               {"scenario", &User::scenario},
                               {"bBlack", &User::bBlack},
                               {"bCode", &User::bCode},
                               {"bTime", &User::bTime}};

}  // namespace

Login::Login(title& scene) : scene_(scene) {
    scene.bind("clickBtnStart", [this] { clickBtnStart(); });
    scene.bind("openMarket", [this] { openMarket(); });
    // These handlers open the market or quit; none goes on to MAIN or startGame, so an outdated
    // build, maintenance or a block gives no way into the game from its notice.
    scene.onPop1Staying(POPUP_UPDATE, [this] { openMarket(); });
    for (const int state : {POPUP_CHECK, POPUP_BLACK}) scene.onPop1Staying(state, [this] { scene_.Quit(); });
    scene.onPop2Yes(POPUP_CHANGEVERSION, [this] { netChangeVersion(); });
    // Declining the change still starts the game, with the progress that signedIn has stored.
    scene.onPop2No(POPUP_CHANGEVERSION, [this] {
        scene_.setState(MAIN);
        startGame();
    });
}

void Login::netGameCheck() {
    const Form form = Form()
                          .add("lang", scene_.game.settings.getInt(myPrefs::uLang, ENUM_TEXT_TYPE::EN))
                          .add("market", gameVersion::marketType);
    scene_.request("0100_title_check.php", form, MAIN,
                   [this](const Reply& reply) { requestGameCheck(reply); });
}

void Login::requestGameCheck(const Reply& reply) {
    if (scene_.refusedToOpen(reply)) return;
    // Only a newer version on the server stops the player: with build 12, an answer of 12 goes on
    // and 13 asks for the update. The return comes before the notice is read, so the two popups
    // cannot compete.
    if (reply["ver"][0]["ver"].integer() > gameVersion::buildVerInt) {
        scene_.setState(POPUP_UPDATE);
        return scene_.showPopUp1(ENUM_UI::NOTICE, ENUM_POPUP1::NEEDUPDATE);
    }
    const sNotice notice = reply["notice"][0].read(kNoticeFields);
    if (notice.type == kPlainNotice) scene_.backdrop.showNotice(notice.msg);
    if (notice.type == kMaintenance) showChecking(static_cast<double>(notice.time));
    // The button appears for the value 1 alone; any other hides it.
    scene_["btnMarket"].show(notice.bMarket == 1);
}

void Login::clickBtnStart() {
    scene_.playClick();
    netStart();
}

void Login::netStart() {
    // Without a chosen login type there is nobody to log in, so the start button does nothing.
    if (scene_.signIn.loginType() == NONE) return;
    scene_.request("0110_title_user.php", scene_.game.loginForm(), MAIN,
                   [this](const Reply& reply) { requestStart(reply); });
}

void Login::requestStart(const Reply& reply) {
    const int code = reply.code();
    // Three codes lead on. Any other is a refusal, and the code is then the id of its message.
    if (code != kNoAccount && code != kSignedIn && code != ENUM_POPUP2::FREECHANGEPAID) {
        return refusedStart(reply, code);
    }
    // Loaded before the branches, because the join panels and the game both follow from here.
    scene_.stores.loadBaseData(reply);
    if (code != kNoAccount) return signedIn(reply);

    const std::string id = reply["user"][0]["id"].text();
    // The empty test is needed because two empty ids would count as a match and offer to link
    // nothing.
    if (!id.empty() && id == scene_.game.settings.getString(myPrefs::id)) return scene_.join.showLinking(id);
    scene_.join.showJoin();
}

void Login::refusedStart(const Reply& reply, int code) {
    try {
        // The tables are loaded even for a refusal. Only an unreadable reply is swallowed; other
        // exceptions still pass through.
        scene_.stores.loadBaseData(reply);
    } catch (const UnreadableReply&) {
        // Without readable tables the refusal would show only as a broken reply, whose OK quits the game.
    }
    scene_.showPopUpMsg(code);
}

void Login::signedIn(const Reply& reply) {
    const User user = reply["user"][0].read(kUserFields);
    scene_.stores.gName = user.name;
    scene_.stores.scenario = user.scenario;

    // The block is tested before the code, so a blocked user gets neither the game nor the version
    // question. bCode is a text id that gives the reason.
    if (user.bBlack == 1) return showBlack(user.bCode, static_cast<double>(user.bTime));
    if (reply.code() == kSignedIn) return startGame();
    // requestStart lets no other code through to here, so what remains is FREECHANGEPAID.
    scene_.setState(POPUP_CHANGEVERSION);
    scene_.showPopUp2(ENUM_UI::NOTICE, ENUM_POPUP2::FREECHANGEPAID);
}

void Login::netChangeVersion() {
    scene_.request("0111_title_user_version.php", scene_.accountForm().add("vType", gameVersion::buildType),
                   MAIN, [this](const Reply& reply) { requestChangeVersion(reply); });
}

void Login::requestChangeVersion(const Reply& reply) {
    // Here 0 is the success. After an error the game is not started, and the player can try again
    // from the title.
    if (reply.code() == 0) return startGame();
    scene_.showPopUpMsg(ENUM_POPUP1::ERROR);
}

void Login::netStartTest() {
    if (scene_.signIn.loginType() == NONE) return;
    const Settings& settings = scene_.game.settings;
    const Form form = Form()
                          .add("uuid", settings.getString(myPrefs::uuId, "Null"))
                          .add("pId", settings.getString(myPrefs::uPId, "Null"))
                          .add("pType", scene_.signIn.loginType());
    // requestTest is static and needs no scene, so it is passed as it is.
    scene_.request("9900_test.php", form, MAIN, requestTest);
}

void Login::requestTest(const Reply& reply) {
    if (reply.code() != 0) return;
    for (const Reply& row : reply["data"]) {
        for (const char* key : {"uuid", "pId", "pType"}) logDebug(row[key].text());
    }
}

// Picks the scene by stores.scenario, which must be set first, by signedIn or by the handler of a
// finished join.
void Login::startGame() {
    Stores& stores = scene_.stores;
    if (stores.scenario >= kOpeningSeen) return scene_.sceneMove("040_main");
    if (stores.scenario == kTutorialBattleDue) {
        // The battle scene is told through the stores that this is the tutorial and not a test.
        stores.bTest = false;
        stores.bTutorial = true;
        return scene_.sceneMove("030_battle");
    }
    stores.bReview = false;
    // Names the scene that is to follow the talk.
    stores.nextScene = "040_main";
    scene_.sceneMove("020_talk");
}

void Login::showChecking(double time) {
    const Texts& texts = scene_.texts;
    // The state decides what OK does: under POPUP_CHECK it quits the game.
    scene_.setState(POPUP_CHECK);
    scene_.showPopUp1(ENUM_UI::NOTICE, texts.format(ENUM_POPUP1::CHECKING1, texts.getTimeString(time)));
}

void Login::showBlack(int reason, double time) {
    const Texts& texts = scene_.texts;
    scene_.setState(POPUP_BLACK);
    // The reason is looked up first, because the message takes it as finished text.
    scene_.showPopUp1(ENUM_UI::NOTICE,
                      texts.format(ENUM_POPUP1::BLACKUSER, texts.getText(reason), texts.getTimeString(time)));
}

void Login::openMarket() {
    scene_.game.device.openUrl(scene_.game.getMarketURL());
}

}  // namespace sixfold::title
