/*
 * Runs the settings panel: volumes, coupon, name change and the mail to support. Volume changes
 * are applied at once but kept in two members, and closing the panel writes them to the settings.
 * Coupon and name go to the server, and the reply's code serves both as the outcome and as the id
 * of the message shown. Successful replies also update the shared stores and redraw the lobby.
 */
#include "scenes/main/settings_panel.h"

#include "core/scene/widgets.h"
#include "engine/ui/input_field.h"
#include "scenes/main/account_panels.h"

namespace sixfold::main {
namespace {

// The lobby offers no other language.
constexpr int kLanguage = ENUM_TEXT_TYPE::KR;

// Adding kLevels keeps the sum from going negative, since % in C++ keeps the sign of its left
// side. If HIGH were 3, stepping down from 0 would give (0 - 1 + 4) % 4 = 3.
int stepLevel(int level, int step) {
    constexpr int kLevels = VOLUME::HIGH + 1;
    return (level + step + kLevels) % kLevels;
}

// A stored value outside the range is pulled to its nearest end, because the level is later added
// to a text id and stepped with a modulo.
int storedLevel(const Settings& settings, std::string_view key) {
    return std::clamp(settings.getInt(key), VOLUME::OFF, VOLUME::HIGH);
}

}  // namespace

SettingsPanel::SettingsPanel(Lobby& lobby)
    : lobby_(lobby),
      game_(lobby.game),
      panel_(lobby["panelConfig"]),
      ui_(panel_["Ui"]),
      inputCoupon_(ui_["Coupon/InputCoupon"]),
      inputName_(ui_["Name/InputName"]) {
    lobby.bind("clickBtnConfig", [this] { clickBtnConfig(); });
    lobby.bind("clickBtnConfigClose", [this] { clickBtnConfigClose(); });
    lobby.bind("clickBtnSoundDown", [this] { changeBgm(-1); });
    lobby.bind("clickBtnSoundUp", [this] { changeBgm(1); });
    lobby.bind("clickBtnEffectDown", [this] { changeEffect(-1); });
    lobby.bind("clickBtnEffectUp", [this] { changeEffect(1); });
    lobby.bind("clickBtnCoupon", [this] { clickBtnCoupon(); });
    lobby.bind("clickBtnChangeName", [this] { clickBtnChangeName(); });
    lobby.bind("clickBtnMail", [this] { clickBtnMail(); });
    lobby.bind("clickBtnCafe", [this] { game_.device.openUrl(game_.config.communityUrl); });
    lobby.onBackKey(SCENE_STATE::CONFIG, [this] { clickBtnConfigClose(); });
}

void SettingsPanel::clickBtnConfig() {
    lobby_.playClick();
    lobby_.setState(SCENE_STATE::CONFIG);
    // The levels are read anew on each opening; from here until closing, the two members hold the
    // current choice.
    setSound_ = storedLevel(game_.settings, myPrefs::uBgm);
    setEffect_ = storedLevel(game_.settings, myPrefs::uEffect);
    showConfig();
}

// Redraws the whole panel from the current state. It also runs after each volume step, and each
// run empties the coupon and name inputs.
void SettingsPanel::showConfig() {
    const Texts& texts = lobby_.texts;
    panel_.show();
    // The level names are consecutive texts starting at LEVEL0, so the level itself is the offset.
    ui_["Sound/Text2"].setTextId(ENUM_UI::LEVEL0 + setSound_);
    ui_["Effect/Text2"].setTextId(ENUM_UI::LEVEL0 + setEffect_);
    ui_["Lang/Text2"].setText(texts.getTextLang(ENUM_UI::LANGUAGE2, kLanguage));
    ui_["Info/Text1"].setText(texts.format(ENUM_UI::INFO1, gameVersion::buildVer) +
                              texts.getText(ENUM_UI::INFO2) + texts.getText(ENUM_UI::INFO3));
    ui_["Info/Text2"].setText(texts.getText(ENUM_UI::INFO4) + texts.getText(ENUM_UI::INFO5) +
                              texts.getText(ENUM_UI::INFO6));
    // One flag drives both account buttons: with a game account the first offers linking and
    // deletion is open; otherwise the first offers the break and deletion is covered.
    const bool ownAccount = usesGameAccount(game_.settings);
    ui_["Btns/BtnAccount/Text"].setTextId(ownAccount ? ENUM_UI::ACCOUNTLINKING : ENUM_UI::ACCOUNTBREAK);
    setCovered(ui_["Btns/BtnAccDelete"], !ownAccount);
    setInputText(inputCoupon_, "");
    showName();
}

void SettingsPanel::showName() {
    ui_["Name/Text1"].setText(lobby_.texts.format(ENUM_UI::CNAME1, lobby_.stores.gName));
    setInputText(inputName_, "");
}

void SettingsPanel::clickBtnConfigClose() {
    lobby_.playClick();
    panel_.hide();
    // The only place where this panel writes the volumes to the settings, so each way of closing
    // it has to pass through here.
    game_.settings.setInt(myPrefs::uBgm, setSound_);
    game_.settings.setInt(myPrefs::uEffect, setEffect_);
    // The post box sends this stored language when it asks for letters.
    game_.settings.saveInt(myPrefs::uLang, kLanguage);
    lobby_.setState(SCENE_STATE::MAIN);
}

void SettingsPanel::changeBgm(int step) {
    setSound_ = stepLevel(setSound_, step);
    game_.music.changeBgmVolume(setSound_);
    showConfig();
}

void SettingsPanel::changeEffect(int step) {
    setEffect_ = stepLevel(setEffect_, step);
    game_.effects.changeEffVolume(setEffect_);
    showConfig();
}

void SettingsPanel::clickBtnCoupon() {
    lobby_.playClick();
    const std::string& coupon = inputCoupon_.input().value();
    if (coupon.empty()) {
        lobby_.showPopUpMsg(ENUM_POPUP1::COUPONERROR1);
    } else {
        netCoupon(coupon);
    }
}

void SettingsPanel::netCoupon(const std::string& coupon) {
    lobby_.request("0430_main_coupon.php", lobby_.accountForm().addOnce("coupon", coupon),
                   SCENE_STATE::CONFIG, [this](const Reply& reply) { requestCoupon(reply); });
}

// The code is compared directly instead of going through lobby_.refused, as each outcome, success
// included, has its own message. Only success touches the stored post value.
void SettingsPanel::requestCoupon(const Reply& reply) {
    const int code = reply.code();
    if (code == ENUM_POPUP1::COUPONOK) {
        lobby_.stores.mData.post = reply["data"][0]["post"].integer();
        game_.effects.playEffect(EFFECT_LIST::LEVEL_UP);
        lobby_.showMain();
    }
    // An unknown code stays, since it is probably mistyped.
    if (code != ENUM_POPUP1::COUPONERROR1) setInputText(inputCoupon_, "");
    lobby_.showPopUpMsg(code);
}

void SettingsPanel::clickBtnChangeName() {
    lobby_.playClick();
    const std::string& name = inputName_.input().value();
    if (name.empty()) {
        lobby_.showPopUpMsg(ENUM_POPUP1::NICKERROR1);
    } else if (name == lobby_.stores.mData.name) {
        lobby_.showPopUpMsg(ENUM_POPUP1::CNAMEERROR2);
    } else {
        netChangeName(name);
    }
}

void SettingsPanel::netChangeName(const std::string& newName) {
    // The lambda keeps its own copy of the name. The parameter refers to the input field's text,
    // which can change before the reply arrives and is emptied by showName.
    lobby_.request("0440_main_change_name.php", lobby_.accountForm().addOnce("name", newName),
                   SCENE_STATE::CONFIG,
                   [this, newName](const Reply& reply) { requestChangeName(reply, newName); });
}

void SettingsPanel::requestChangeName(const Reply& reply, const std::string& newName) {
    const int code = reply.code();
    if (code == ENUM_POPUP1::CNAMEOK) {
        game_.effects.playEffect(EFFECT_LIST::LEVEL_UP);
        // Both copies have to change together: showName displays gName, while clickBtnChangeName
        // compares with mData.name.
        lobby_.stores.gName = lobby_.stores.mData.name = newName;
        lobby_.showMain();
    }
    // Runs for each outcome, so the input is emptied after a failed change too.
    showName();
    lobby_.showPopUpMsg(code);
}

void SettingsPanel::clickBtnMail() {
    const Texts& texts = lobby_.texts;
    const std::string body = formatText(
        "________\n\n{0}\n{1}\n\n________\n\n\n\n{2}\n\n\n\n\n\n________\n\n"
        "User Name : {3}\n\nDevice Model : {4}\n\nDevice OS : {5}\n\n________",
        texts.getText(ENUM_UI::MAIL3), texts.getText(ENUM_UI::MAIL4), texts.getText(ENUM_UI::MAIL2),
        lobby_.stores.mData.name, game_.device.model(), game_.device.operatingSystem());
    // Subject and body are escaped after the texts are filled in, so line breaks and special
    // characters in a name or device string cannot break up the address. Spaces become %20 because
    // a plus sign in a mailto link stands for itself.
    game_.device.openUrl(formatText("mailto:{0}?subject={1}&body={2}", game_.config.supportAddress,
                                    escapeUrl(texts.getText(ENUM_UI::MAIL1), "%20"), escapeUrl(body, "%20")));
}

}  // namespace sixfold::main
