/*
 * Shows the main hero's portrait, lets the hero speak when tapped and asks the server for another
 * hero. The choice between the two pictures lives in the settings and outlasts the visit, while
 * the hero comes from the shared record. A change of hero patches that record and has the whole
 * lobby drawn again.
 */
#include "scenes/main/main_hero.h"

#include "scenes/common/pictures.h"
#include "scenes/main/record_fields.h"

namespace sixfold::main {
namespace {

constexpr float kPortraitSize = 1200;
constexpr float kTalkSeconds = 5;

}  // namespace

MainHero::MainHero(Lobby& lobby)
    : lobby_(lobby),
      player_(lobby.stores.mData),
      panel_(lobby["panelMain/PanelRight"]),
      talk_(lobby, panel_["Talk"]) {
    lobby.bind("clickBtnHeroTalk", [this] { clickBtnHeroTalk(); });
    lobby.bind("clickBtnChangeHeroImg", [this] { clickBtnChangeHeroImg(); });
    lobby.bind("clickBtnChangeRandomHero", [this] { clickBtnChangeRandomHero(); });
    // The bubble's time runs only in frames of the MAIN state, so an open panel or pop-up holds
    // it.
    lobby.onStateFrame(SCENE_STATE::MAIN, [this] { talk_.updateTalk(lobby_.deltaTime()); });
}

void MainHero::show() {
    Settings& settings = lobby_.game.settings;
    if (!settings.hasKey(myPrefs::uMainCha)) settings.saveInt(myPrefs::uMainCha, 0);
    nowChoiceImg_ = settings.getInt(myPrefs::uMainCha);

    const bool hasHero = player_.mHeroImg1 != kNoImage;
    const bool hasSecond = hasHero && player_.mHeroImg2 != kNoImage;
    panel_["Cha"].show(hasHero);
    panel_["BtnHeroClothes"].show(hasSecond);
    // Without a hero showHero_ is not set, and hasAppeared() goes on telling the slide-in what
    // held before.
    if (!hasHero) return;
    showHero_ = true;
    if (!hasSecond) {
        player_.mPx2 = player_.mPx1;
        player_.mPy2 = player_.mPy1;
    }
    showPortrait();
}

void MainHero::showPortrait() {
    // A saved choice of the second picture falls back to the first for a hero who has just one.
    // The setting stays, so it applies again to the next hero with two.
    const bool second = nowChoiceImg_ != 0 && player_.mHeroImg2 != kNoImage;
    showIllustration(panel_["Cha/Img"], second ? player_.mHeroImg2 : player_.mHeroImg1, kPortraitSize,
                     second ? Vec2(player_.mPx2, player_.mPy2) : Vec2(player_.mPx1, player_.mPy1));
}

void MainHero::clickBtnChangeHeroImg() {
    lobby_.game.effects.playEffect(EFFECT_LIST::HERO_TAP);
    nowChoiceImg_ = nowChoiceImg_ == 0 ? 1 : 0;
    lobby_.game.settings.saveInt(myPrefs::uMainCha, nowChoiceImg_);
    showPortrait();
}

void MainHero::clickBtnHeroTalk() {
    if (player_.mHeroIdx == -1 || player_.mHeroSkin == -1) return;
    // A tap while a line is pending closes the bubble; the next tap draws a new line.
    if (talk_.pending()) {
        closeTalk();
        return;
    }
    const HeroMood mood{.affection = player_.mAffection, .married = player_.mMarry == 1};
    const int line = drawHeroLine(lobby_.game.random, mood, talk_.nowTalk());
    talk_.setTalk(line, heroLineId(player_.mHeroSkin, line), kTalkSeconds);
}

void MainHero::clickBtnChangeRandomHero() {
    lobby_.game.effects.playEffect(EFFECT_LIST::HERO_TAP);
    // The line belongs to the hero who is about to leave, so it does not wait for the reply.
    closeTalk();
    netMainHeroChange();
}

void MainHero::netMainHeroChange() {
    lobby_.request("0402_main_hero_change.php", lobby_.accountForm().add("hIdx", player_.mHeroIdx),
                   SCENE_STATE::MAIN, [this](const Reply& reply) { requestMainHeroChange(reply); });
}

void MainHero::requestMainHeroChange(const Reply& reply) {
    if (lobby_.refused(reply, {0, -1})) return;
    // player_ is a reference, so this writes to the shared record. The old record is passed in to
    // keep what the hero fields do not cover.
    player_ = reply["main"][0].read(mainHeroFields(), player_);
    lobby_.showMain();
}

}  // namespace sixfold::main
