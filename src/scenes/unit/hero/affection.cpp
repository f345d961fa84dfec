/*
 * Leads from the affection button to the gift shelf or the ring panel and sends what the player
 * gives. Both ways meet in netHeroGift, the shelf through its callback and the ring through its
 * row. Once the server accepts, the panels close, the hero answers and the detail is loaded again.
 */
#include "scenes/unit/hero/affection.h"

#include "core/scene/widgets.h"

namespace sixfold::unit {
namespace {

constexpr int kOathRing = 999;
constexpr int kOathRingName = 32999;

constexpr float kGiftSeconds = 5;
constexpr float kFavouriteSeconds = 10;
constexpr float kWeddingSeconds = 25;

}  // namespace

Affection::Affection(UnitScene& scene, HeroTalk& talk)
    : CarePanel(scene, talk, "panelMarry"),
      shelf_(scene, talk, [this](int iIdx, int count) { netHeroGift(iIdx, count); }),
      ring_(scene, panel_["View"], "Item_", [this](int iIdx) { netHeroGift(iIdx, 1); }) {
    scene.bind("clickBtnDetailAff", [this] { clickBtnDetailAff(); });
    scene.bindBack("clickBtnGiftBack", GIFT, [this] { clickBtnGiftBack(); });
    scene.onBackKey(MARRY, [this] { clickBtnGiftBack(); });
}

void Affection::clickBtnDetailAff() {
    const heroStr* hero = detail_.selectedHero();
    if (!hero || isCovered(scene_[kPanelHero]["Btns/BtnAff"])) return;
    scene_.playClick();
    // A hero whose marry is already set gets the gift shelf even at full affection.
    if (hero->marry == 0 && hero->affection >= detail_.heroMaxAff) {
        scene_.setState(MARRY);
        showHeroMarry();
    } else {
        scene_.setState(GIFT);
        shelf_.showHeroGift(*hero);
    }
}

void Affection::clickBtnGiftBack() {
    shelf_.hide();
    scene_.closePanel(panel_);
}

void Affection::showHeroMarry() {
    ring_.show(std::array{choiceOf(kOathRing, kOathRingName, std::to_string(kOathRing))});
    panel_.show();
}

void Affection::netHeroGift(int iIdx, int count) {
    scene_.request("0533_unit_hero_gift.php", heroForm().add("iIdx", iIdx).add("iCnt", count),
                   scene_.nowState == MARRY ? MARRY : GIFT,
                   [this, iIdx](const Reply& reply) { requestHeroGift(reply, iIdx); });
}

void Affection::requestHeroGift(const Reply& reply, int iIdx) {
    // The count question had replaced the list, so a refused gift brings the list back; the ring
    // panel was never hidden.
    if (reply.code() != 0 && scene_.nowState == GIFT) shelf_.showAgain();
    if (scene_.refused(reply)) return;
    // Either panel may be the open one, so both are hidden.
    shelf_.hide();
    closeAfterChange();
    thank(iIdx);
    scene_.netUnitDetail();
}

void Affection::thank(int iIdx) {
    const heroStr* hero = detail_.selectedHero();
    if (iIdx == kOathRing)
        talk_.setTalk(LINE::WEDDING, kWeddingSeconds);
    else if (hero && iIdx == hero->fGift)
        talk_.setTalk(LINE::FAVOURITE_GIFT, kFavouriteSeconds);
    else
        talk_.setTalk(LINE::GIFT, kGiftSeconds);
}

}  // namespace sixfold::unit
