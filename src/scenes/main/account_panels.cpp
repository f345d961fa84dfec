/*
 * Runs three account flows of the lobby: signing out, an account change with an id and password,
 * and deletion. Each is a chain of lobby states. The constructor registers what a popup's answer
 * does in each state, so methods set the state before they open the popup. Replies from the server
 * move a chain on, and an accepted change or deletion ends in complete(), whose notice leads to
 * signOut().
 */
#include "scenes/main/account_panels.h"

#include "core/scene/widgets.h"
#include "engine/ui/input_field.h"

namespace sixfold::main {
namespace {

using namespace SCENE_STATE;

constexpr int kNoLogin = 0, kGameAccountLogin = -1;
constexpr int kCheckId = 0;

// Returns a reference to the input's own text, which lasts only until the field changes. Copy it
// before waiting for a reply.
const std::string& typed(const Node& form, std::string_view field) {
    return form[field].input().value();
}

// Keeps passwords typed earlier from still being there when the panel opens again.
void clearInputs(Node& panel) {
    panel.forEach([](Node& node) {
        if (node.asInput()) setInputText(node, "");
    });
}

}  // namespace

bool usesGameAccount(const Settings& settings) {
    return settings.getInt(myPrefs::uLoginType) == kGameAccountLogin;
}

AccountPanels::AccountPanels(Lobby& lobby)
    : lobby_(lobby),
      settings_(lobby.game.settings),
      breakPanel_(lobby["panelAccountBreak"]),
      deletePanel_(lobby["panelAccountDelete"]) {
    lobby.bind("clickBtnAccount", [this] { clickBtnAccount(); });
    lobby.bind("clickBtnBreakingIdCheck", [this] { clickBtnBreakingIdCheck(); });
    lobby.bind("clickBtnBreakingAccountConfirm", [this] { clickBtnBreakingAccountConfirm(); });
    lobby.bind("clickBtnAccountDelete", [this] { clickBtnAccountDelete(); });
    lobby.bind("clickBtnAccountDeleteConfirm", [this] { clickBtnAccountDeleteConfirm(); });

    lobby.onPop2Yes(CONFIG_LINKING, [this] { signOut(); });
    lobby.onPop2Yes(CONFIG_BREAK_WARNING, [this] { netConfigAcount(); });
    lobby.onPop2Yes(CONFIG_DELETE_WARNING, [this] { showPopDeleteAccount(); });
    lobby.onPop1(CONFIG_BREAK_COMPLETE, [this] { signOut(); });
    lobby.onPop1(CONFIG_DELETE_COMPLETE, [this] { signOut(); });
    // In these states the back key takes the same way as the No button and ends in cancel(). The
    // two COMPLETE states are left out: by then the server has accepted, and their notice leads to
    // signOut().
    for (const int state : {CONFIG_LINKING, CONFIG_BREAK_WARNING, CONFIG_BREAK_POPUP, CONFIG_DELETE_WARNING,
                            CONFIG_DELETE_POPUP}) {
        lobby.onBackKey(state, [this] { lobby_.clickPop2No(); });
        lobby.onPop2No(state, [this] { cancel(); });
    }
}

// A game account is only offered the way out, while any other login type is led towards the
// account change.
void AccountPanels::clickBtnAccount() {
    if (usesGameAccount(settings_)) {
        lobby_.setState(CONFIG_LINKING);
        lobby_.showPopUp2(ENUM_UI::ACCOUNTLINKING, ENUM_POPUP2::LINKINGBACK);
    } else {
        lobby_.setState(CONFIG_BREAK_WARNING);
        lobby_.showPopUp2(ENUM_UI::ACCOUNTBREAK, ENUM_POPUP2::LOGINWARNING);
    }
}

void AccountPanels::netConfigAcount() {
    lobby_.request("0011_account_getID.php", lobby_.accountForm(), CONFIG,
                   [this](const Reply& reply) { requestConfigAcount(reply); });
}

void AccountPanels::requestConfigAcount(const Reply& reply) {
    if (lobby_.refused(reply)) return;
    // Stored even when empty, because the panel, breakForm() and the confirm button all choose by
    // it.
    userId_ = reply["user"][0]["uId"].text();
    lobby_.game.effects.playEffect(EFFECT_LIST::LEVEL_UP);
    showPopBreakingAccount();
}

void AccountPanels::showPopBreakingAccount() {
    lobby_.setState(CONFIG_BREAK_POPUP);
    const Node& body = breakPanel_.show()["Body"];
    // With an id from the server, Type1 shows it as plain text. Without one, Type2 is shown, where
    // the player types an id.
    const bool hasId = !userId_.empty();
    body["Text"].setTextId(hasId ? ENUM_UI::ACCOUNTBREAK1 : ENUM_UI::ACCOUNTBREAK2);
    body["Type1"].show(hasId)["TextId2"].setText(userId_);
    body["Type2"].show(!hasId);
}

// Must choose by the same test as showPopBreakingAccount(), or the inputs of the hidden form would
// be read.
Node& AccountPanels::breakForm() const {
    return breakPanel_[userId_.empty() ? "Body/Type2" : "Body/Type1"];
}

void AccountPanels::clickBtnBreakingIdCheck() {
    lobby_.playClick();
    const std::string& id = typed(breakForm(), "InputId");
    if (id.empty()) {
        lobby_.showPopUpMsg(ENUM_POPUP1::IDERROR1);
    } else {
        netIdCheck(id);
    }
}

void AccountPanels::netIdCheck(const std::string& id) {
    lobby_.request("0000_input_check.php", Form().add("str", id).add("type", kCheckId), CONFIG_BREAK_POPUP,
                   [this](const Reply& reply) {
                       // The reply's code doubles as the message to show, except 0, which is
                       // replaced by WRONGINPUT.
                       lobby_.showPopUpMsg(reply.code() == 0 ? ENUM_POPUP1::WRONGINPUT : reply.code());
                   });
}

// The first empty field, in the order id, password, repeated password, picks the message, and
// nothing is sent. The two passwords are not compared here; both go to the server.
void AccountPanels::clickBtnBreakingAccountConfirm() {
    lobby_.playClick();
    const Node& form = breakForm();
    const std::string& id = userId_.empty() ? typed(form, "InputId") : userId_;
    const std::string& pass = typed(form, "InputPass");
    const std::string& pass2 = typed(form, "InputPass2");
    if (id.empty()) {
        lobby_.showPopUpMsg(ENUM_POPUP1::IDERROR1);
    } else if (pass.empty()) {
        lobby_.showPopUpMsg(ENUM_POPUP1::PASSERROR2);
    } else if (pass2.empty()) {
        lobby_.showPopUpMsg(ENUM_POPUP1::PASSERROR3);
    } else {
        netConfigBreaking(id, pass, pass2);
    }
}

void AccountPanels::netConfigBreaking(const std::string& id, const std::string& pass,
                                      const std::string& pass2) {
    // The handler copies `id` and `pass`, which refer to userId_ or to the input fields, because
    // it needs the submitted values when the reply arrives.
    lobby_.request("0012_account_break.php", formWith(id, pass).add("pass2", pass2), CONFIG_BREAK_POPUP,
                   [this, id, pass](const Reply& reply) {
                       // ACCOUNTCHANGE is named as a code that does not count as a refusal here.
                       // The reply's code then serves as the text of the closing notice.
                       if (lobby_.refused(reply, {ENUM_POPUP1::ACCOUNTCHANGE})) return;
                       complete(CONFIG_BREAK_COMPLETE, reply.code(), id, pass);
                   });
}

void AccountPanels::clickBtnAccountDelete() {
    if (usesGameAccount(settings_)) {
        lobby_.setState(CONFIG_DELETE_WARNING);
        lobby_.showPopUp2(ENUM_UI::ACCOUNTDELETE, ENUM_POPUP2::DELETEWARNING);
    } else {
        lobby_.showPopUpMsg(ENUM_POPUP1::DELETEERROR1);
    }
}

void AccountPanels::showPopDeleteAccount() {
    lobby_.setState(CONFIG_DELETE_POPUP);
    // The id comes from the settings and cannot be edited; only the password is asked for.
    deletePanel_.show()["Body/TextId2"].setText(settings_.getString(myPrefs::id));
}

void AccountPanels::clickBtnAccountDeleteConfirm() {
    lobby_.playClick();
    const std::string& pass = typed(deletePanel_, "Body/InputPass");
    if (pass.empty()) {
        lobby_.showPopUpMsg(ENUM_POPUP1::PASSERROR2);
    } else {
        netConfigDelete(pass);
    }
}

void AccountPanels::netConfigDelete(const std::string& pass) {
    lobby_.request("0013_account_delete.php", formWith(settings_.getString(myPrefs::id), pass),
                   CONFIG_DELETE_POPUP, [this](const Reply& reply) {
                       if (lobby_.refused(reply, {ENUM_POPUP1::ACCOUNTDELETE})) return;
                       // The empty strings overwrite the stored id and password of the deleted
                       // account.
                       complete(CONFIG_DELETE_COMPLETE, reply.code(), "", "");
                   });
}

// Both requests carry the stored login type and player id besides the given credentials; the
// account change adds "pass2" itself.
Form AccountPanels::formWith(const std::string& id, const std::string& pass) const {
    return Form()
        .add("lType", settings_.getInt(myPrefs::uLoginType))
        .add("pId", settings_.getString(myPrefs::uPId))
        .add("id", id)
        .add("pass", pass);
}

// Stores the credentials first, then empties the panels. The state has to be set before the notice
// opens, since signOut() is registered for that state's popup.
void AccountPanels::complete(int state, int message, const std::string& id, const std::string& pass) {
    settings_.setString(myPrefs::id, id);
    settings_.save();
    lobby_.game.secrets.setPass(pass);
    hidePanels();
    lobby_.setState(state);
    lobby_.showPopUp1(ENUM_UI::NOTICE, message);
}

void AccountPanels::hidePanels() {
    clearInputs(breakPanel_.hide());
    clearInputs(deletePanel_.hide());
}

// Whichever step was cancelled, the lobby ends up in CONFIG with MAIN as the state before it.
void AccountPanels::cancel() {
    hidePanels();
    lobby_.beforeState = MAIN;
    lobby_.nowState = CONFIG;
}

// Clears the login type before leaving for the title, so usesGameAccount() no longer holds there.
// The stored id and password are not touched.
void AccountPanels::signOut() {
    settings_.saveInt(myPrefs::uLoginType, kNoLogin);
    lobby_.sceneMove("010_title");
}

}  // namespace sixfold::main
