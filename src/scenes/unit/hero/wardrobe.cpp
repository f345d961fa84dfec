/*
 * Draws the chosen hero's figure and lets the player switch its picture or step to a neighbouring
 * skin. A step goes to the server and back: stepSkin looks the skin up, netHeroSkin asks for it,
 * and requestHeroSkin copies the catalogue entry into the hero's record and has the detail
 * redrawn. The picture switch stays local and redraws just the figure.
 */
#include "scenes/unit/hero/wardrobe.h"

#include "core/numbers.h"
#include "scenes/common/pictures.h"

namespace sixfold::unit {
namespace {

constexpr float kChaImgSize = 1200;

bool hasSecondPicture(const heroStr& hero) {
    return hero.img2 != kNoImage;
}

// Pictures, offsets and skinHave must change together, since showFigure combines them; the hero's
// name and stats stay as they are.
void wear(heroStr& hero, const skinStr& skin) {
    hero.img1 = skin.img1;
    hero.img2 = skin.img2;
    hero.skin = skin.idx;
    hero.px1 = skin.px1;
    hero.py1 = skin.py1;
    hero.px2 = skin.px2;
    hero.py2 = skin.py2;
    hero.skinNum = skin.num;
    hero.skinHave = skin.have;
}

}  // namespace

Wardrobe::Wardrobe(UnitScene& scene, HeroTalk& talk) : CarePanel(scene, talk, kPanelHero) {
    scene.bind("clickBtnDetailImgChange", [this] { clickBtnDetailImgChange(); });
    scene.bind("clickBtnDetailSkinBefore", [this] { stepSkin(-1); });
    scene.bind("clickBtnDetailSkinNext", [this] { stepSkin(1); });
}

void Wardrobe::show(const heroStr& hero) {
    showFigure(hero);
    panel_["Btns/BtnClothes"].show(hasSecondPicture(hero));

    Node& row = panel_["Skin"].show(!talk_.speaking());
    // Only direct neighbours are looked up: a hero with skins 1 and 2 who wears 1 gets just the
    // next arrow, and a gap in the numbers would end the row.
    row["BtnBefore"].show(checkHeroSkin(hero.hIdx, saturatingSub(hero.skinNum, 1)));
    row["BtnNext"].show(checkHeroSkin(hero.hIdx, saturatingAdd(hero.skinNum, 1)));
    if (const skinStr* skin = findSkin(detail_, hero.hIdx, hero.skinNum)) row["Text"].setTextId(skin->name);
}

void Wardrobe::showFigure(const heroStr& hero) {
    Node& cha = panel_["Cha"].show(hero.img1 != kNoImage);
    if (!cha.shown()) return;
    // A hero with one picture falls back to it while nowChaImg_ stays 1, so the next hero with two
    // shows the second again.
    const bool second = nowChaImg_ == 1 && hasSecondPicture(hero);
    const Vec2 offset = second ? Vec2(hero.px2, hero.py2) : Vec2(hero.px1, hero.py1);
    for (const char* layer : {"Img", "Have"})
        showIllustration(cha[layer], second ? hero.img2 : hero.img1, kChaImgSize, offset);
    cha["Have"].show(hero.skinHave != 1);
}

void Wardrobe::clickBtnDetailImgChange() {
    const heroStr* hero = detail_.selectedHero();
    if (!hero) return;
    nowChaImg_ = nowChaImg_ == 0 && hasSecondPicture(*hero) ? 1 : 0;
    showFigure(*hero);
}

void Wardrobe::stepSkin(int step) {
    const heroStr* hero = detail_.selectedHero();
    if (!hero) return;
    const int skinNum = saturatingAdd(hero->skinNum, step);
    if (!checkHeroSkin(hero->hIdx, skinNum)) return;
    scene_.playClick();
    netHeroSkin(hero->hIdx, skinNum);
}

void Wardrobe::netHeroSkin(int hIdx, int skinNum) {
    scene_.request("0537_unit_hero_skin_change.php", heroForm().add("mIdx", hIdx).add("sNum", skinNum),
                   DETAIL, [this, skinNum](const Reply& reply) { requestHeroSkin(reply, skinNum); });
}

void Wardrobe::requestHeroSkin(const Reply& reply, int skinNum) {
    // NOTHAVESKIN passes as well as 0: the skin is then tried on in the local record, without
    // marking the roster for a reload.
    if (scene_.refused(reply, {0, ENUM_POPUP1::NOTHAVESKIN})) return;
    // The roster shows the portrait of the skin that is worn.
    if (reply.code() == 0) detail_.bDetailChange = true;
    if (heroStr* hero = detail_.selectedHero()) {
        if (const skinStr* skin = findSkin(detail_, hero->hIdx, skinNum)) wear(*hero, *skin);
    }
    scene_.showUpdateDetail();
}

}  // namespace sixfold::unit
