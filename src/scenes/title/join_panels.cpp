/*
 * Runs the two ways of giving a sign-in its account, joining and linking, each from panel to
 * request to closing notice. The login type decides which of two join panels is used, and it is
 * looked up again at each step rather than remembered. Both requests report success by a message
 * code of their own, not by 0. After a success the player confirms a notice, and its handler hands
 * over to Login: a join starts the game directly, a link logs in again.
 */
#include "scenes/title/join_panels.h"

#include "core/scene/widgets.h"
#include "scenes/title/title.h"

namespace sixfold::title {
namespace {

constexpr std::string_view kTermsTick = "Term/ButtonAgree/Checker";
constexpr std::string_view kPrivacyTick = "Privacy/ButtonAgree/Checker";

}  // namespace

JoinPanels::JoinPanels(title& scene)
    : scene_(scene), panelJoin_(scene["panelJoin"]), panelJoinGuest_(scene["panelJoinGuest"]) {
    const Stores& stores = scene.stores;
    scene.bind("clickBtnJoin", [this] { clickBtnJoin(); });
    scene.bind("clickJoinBtnExit", [this] { clickJoinBtnExit(); });
    scene.bind("clickJoinBtnIdCheck", [this] { clickJoinBtnIdCheck(); });
    scene.bind("clickJoinBtnJoin", [this] { clickJoinBtnJoin(); });
    scene.bind("clickJoinBtnTerms", [this] { toggleAgreement(kTermsTick); });
    scene.bind("clickJoinBtnPrivacy", [this] { toggleAgreement(kPrivacyTick); });
    // The lambdas refer to the scene's stores, not to copies, so a page address is read at the
    // click and may be filled in after this constructor has run.
    scene.bind("clickJoinBtnViewTerms", [this, &stores] { openPage(stores.term_kr, stores.term_en); });
    scene.bind("clickJoinBtnViewPrivacy",
               [this, &stores] { openPage(stores.privacy_kr, stores.privacy_en); });

    scene.onBackKey(JOIN, [this] { clickJoinBtnExit(); });
    scene.onPop2Yes(POPUP_LINKING, [this] { netLinking(); });
    scene.onPop2No(POPUP_LINKING, [this] { showJoin(); });
    scene.onPop1(POPUP_JOINOK, [this] {
        // Progress 0 makes startGame open the talk scene, where a new player begins.
        scene_.stores.scenario = 0;
        scene_.login.startGame();
    });
    scene.onPop1(POPUP_LINKINGOK, [this] {
        // The notice has to be left before netStart, whose answer may open another panel or popup.
        scene_.setState(scene_.beforeState);
        scene_.login.netStart();
    });
}

// GUEST is the login type whose account is an id and password typed into the game; the platforms'
// panel shows a name instead of asking for one.
bool JoinPanels::forGameAccount() const {
    return scene_.signIn.loginType() == GUEST;
}

// Chosen by the current login type, so the fields that exist below it differ: InputId and the
// passwords for a game account, Platform and Name otherwise.
Node& JoinPanels::body() const {
    return (forGameAccount() ? panelJoinGuest_ : panelJoin_)["Body"];
}

void JoinPanels::hidePanels() {
    panelJoin_.hide();
    panelJoinGuest_.hide();
}

void JoinPanels::clickBtnJoin() {
    scene_.playClick();
    showJoin();
}

void JoinPanels::showJoin() {
    scene_.setState(JOIN);
    body().parent()->show();
    // The ticks are themselves the record of consent, so hiding them makes the player agree afresh
    // each time the panel opens.
    body()[kTermsTick].hide();
    body()[kPrivacyTick].hide();
    if (forGameAccount()) {
        for (const char* field : {"InputId", "InputPass", "InputPass2"}) setInputText(body()[field], "");
    } else {
        body()["Platform"].setText(scene_.signIn.platformName());
        body()["Name"].setText(scene_.signIn.nameOnPlatform());
    }
}

void JoinPanels::clickJoinBtnExit() {
    scene_.playClick();
    hidePanels();
    scene_.setState(MAIN);
}

void JoinPanels::toggleAgreement(std::string_view which) {
    Node& tick = body()[which];
    tick.show(!tick.shown());
}

void JoinPanels::openPage(const std::string& korean, const std::string& english) {
    scene_.game.device.openUrl(scene_.stores.language == ENUM_TEXT_TYPE::KR ? korean : english);
}

void JoinPanels::clickJoinBtnIdCheck() {
    scene_.playClick();
    // Reads the game account's panel directly, since the other one has no id to check.
    const std::string& id = panelJoinGuest_["Body/InputId"].text();
    if (id.empty()) return scene_.showPopUpMsg(ENUM_POPUP1::IDERROR1);
    netIdCheck(id);
}

void JoinPanels::netIdCheck(const std::string& uid) {
    scene_.request("0000_input_check.php", Form().add("str", uid).add("type", 0), JOIN,
                   [this](const Reply& reply) { requestIdCheck(reply); });
}

void JoinPanels::requestIdCheck(const Reply& reply) {
    // Any code but 0 is itself the id of the message to show, so the server words the verdict on
    // the id.
    scene_.showPopUpMsg(reply.code() == 0 ? ENUM_POPUP1::WRONGINPUT : reply.code());
}

// Returns the message for the first thing left undone, or 0 when nothing is. Fields come before
// agreements: with an empty id and no ticks the player is told about the id alone.
int JoinPanels::firstComplaint() const {
    if (forGameAccount()) {
        if (body()["InputId"].text().empty()) return ENUM_POPUP1::IDERROR1;
        if (body()["InputPass"].text().empty()) return ENUM_POPUP1::PASSERROR2;
        if (body()["InputPass2"].text().empty()) return ENUM_POPUP1::PASSERROR3;
    }
    if (!body()[kTermsTick].shown()) return ENUM_POPUP1::JOINERROR1;
    return body()[kPrivacyTick].shown() ? 0 : ENUM_POPUP1::JOINERROR2;
}

void JoinPanels::clickJoinBtnJoin() {
    scene_.playClick();
    if (const int complaint = firstComplaint()) return scene_.showPopUpMsg(complaint);
    if (!forGameAccount()) return netJoin("");
    // netJoin is handed just the repeated password. The id and the first password must be saved
    // before it builds the form from the game's account.
    scene_.game.saveAccount(body()["InputId"].text(), body()["InputPass"].text());
    netJoin(body()["InputPass2"].text());
}

void JoinPanels::netJoin(const std::string& password2) {
    const Game& game = scene_.game;
    const Form form = game.deviceForm()
                          .add(game.accountForm())
                          .add("pass2", password2)
                          .add("vType", gameVersion::buildType)
                          .add("token", game.fcm.tId);
    scene_.request("0120_title_Join.php", form, JOIN, [this](const Reply& reply) { requestJoin(reply); });
}

void JoinPanels::requestJoin(const Reply& reply) {
    if (failed(reply, ENUM_POPUP1::JOINOK)) return;
    // A new account starts without progress or name, so what an earlier account left on the device
    // is cleared.
    scene_.game.settings.saveInt(myPrefs::uScenario, 0);
    scene_.stores.gName.clear();
    hidePanels();
    showDone(POPUP_JOINOK, ENUM_POPUP1::JOINOK);
}

// Login calls this when the server finds no account for the sign-in but returns the id that this
// device has stored. Yes links the two, No goes on to the join panel.
void JoinPanels::showLinking(const std::string& uid) {
    const SignInChoice& signIn = scene_.signIn;
    scene_.setState(POPUP_LINKING);
    scene_.showPopUp2(ENUM_UI::LINKING, scene_.texts.format(ENUM_POPUP2::LINKING, uid, signIn.platformName(),
                                                            signIn.nameOnPlatform()));
}

void JoinPanels::netLinking() {
    // The question stays open, to be returned to after a refusal.
    scene_.panelPop2.show();
    scene_.request("0010_account_linking.php", scene_.accountForm(), POPUP_LINKING,
                   [this](const Reply& reply) { requestLinking(reply); });
}

void JoinPanels::requestLinking(const Reply& reply) {
    if (failed(reply, ENUM_POPUP1::LINKINGOK)) return;
    scene_.panelPop2.hide();
    showDone(POPUP_LINKINGOK, ENUM_POPUP1::LINKINGOK);
}

// True when the reply was not the expected success, with the player already told. Code 0 counts as
// a failure here, unlike in Login::requestChangeVersion, and gets the general error message.
bool JoinPanels::failed(const Reply& reply, int success) {
    if (reply.code() != 0) return scene_.refused(reply, {success});
    scene_.showPopUpMsg(ENUM_POPUP1::ERROR);
    return true;
}

void JoinPanels::showDone(int state, int message) {
    // Passing through MAIN means the notice is entered from there and not from JOIN or
    // POPUP_LINKING, which matters to the linking handler, as it returns to beforeState.
    scene_.setState(MAIN);
    scene_.setState(state);
    scene_.showPopUp1(ENUM_UI::NOTICE, message);
}

}  // namespace sixfold::title
