/*
 * Shows one hero's illustrations, stats, skill and soldiers on a page of its own. showHeroDetail
 * loads both pictures up front, and the change button then only switches which of them is visible.
 * Leaving hides the page and runs closed_, which has to bring the previous screen back.
 */
#include "scenes/summon/hero_detail.h"

#include "scenes/common/pictures.h"
#include "scenes/summon/hero_lines.h"

namespace sixfold::summon {
namespace {

constexpr float kHeroDetailSize = 1300;

}  // namespace

HeroDetail::HeroDetail(sceneScp& scene, std::function<void()> closed)
    : scene_(scene),
      closed_(std::move(closed)),
      popHeroDetail_(scene["popHeroDetail"]),
      cha1_(popHeroDetail_["Get/Img/Cha1"]),
      cha2_(popHeroDetail_["Get/Img/Cha2"]) {
    scene.bind("clickBtnChange", [this] { clickBtnChange(); });
    scene.bind("clickBtnDetailBack", [this] { clickBtnDetailBack(); });
    scene.onBackKey(HERO_DETAIL, [this] { clickBtnDetailBack(); });
}

void HeroDetail::showHeroDetail(const hListStr& hero) {
    hasFirstImg_ = showIllustration(cha1_, hero.img1, kHeroDetailSize, Vec2(hero.px1, hero.py1));
    // The result of showing the second picture decides whether the change button appears, so a
    // hero with one illustration has nothing to switch to.
    popHeroDetail_.show()["BtnChange"].show(
        showIllustration(cha2_, hero.img2, kHeroDetailSize, Vec2(hero.px2, hero.py2)));
    // The page is reused, so the choice made for the last hero has to be undone.
    showsSecondImg_ = false;
    updateHeroImg();
    showHeroLines(scene_, popHeroDetail_["Get"], hero);
}

// The second picture needs no flag of its own, as it is chosen through a button that appears only
// when that picture exists.
void HeroDetail::updateHeroImg() {
    cha1_.show(hasFirstImg_ && !showsSecondImg_);
    cha2_.show(showsSecondImg_);
}

void HeroDetail::clickBtnChange() {
    scene_.playClick();
    showsSecondImg_ = !showsSecondImg_;
    updateHeroImg();
}

void HeroDetail::clickBtnDetailBack() {
    scene_.playClick();
    popHeroDetail_.hide();
    closed_();
}

}  // namespace sixfold::summon
