/*
 * Offers a hero for souls, epic souls or runes and sends the player's choice. showHeroGet
 * remembers the hero's idx and fills the pop-up; options_ reports the chosen way to pay, which
 * goes to the server as "order". A refusal leaves the pop-up open for another try, while success
 * closes it and hands the idx to recruited_.
 */
#include "scenes/summon/hero_exchange.h"

#include "scenes/common/pictures.h"
#include "scenes/summon/hero_lines.h"

namespace sixfold::summon {
namespace {

constexpr float kFigureSize = 800;
constexpr float kFigureY = -150;
// A text id, passed where ordinary souls pass ENUM_UI::SOUL.
constexpr int kEpicSoulName = 32800;

}  // namespace

HeroExchange::HeroExchange(sceneScp& scene, std::function<void()> closed, std::function<void(int)> recruited)
    : scene_(scene),
      closed_(std::move(closed)),
      recruited_(std::move(recruited)),
      popHeroGet_(scene["popHeroGet"]),
      options_(scene, popHeroGet_["Use"], kSummonCaptions, [this](int order) { summonHero(order); }) {
    scene.bind("clickBtnGetBack", [this] { clickBtnGetBack(); });
    scene.onBackKey(HERO_GET, [this] { clickBtnGetBack(); });
}

void HeroExchange::showHeroGet(const hListStr& hero, const EpicSouls& epic) {
    selectHeroIdx_ = hero.idx;
    showHeroLines(scene_, popHeroGet_.show()["Get"], hero);
    showFigure(hero);
    options_.offerSoulsOrRunes({ENUM_UI::SOUL, hero.soulImg, hero.soulHave, hero.nSoul},
                               {kEpicSoulName, epic.epicSoulImg, epic.epicSoulCnt, hero.nEpic}, hero.nRune);
}

void HeroExchange::showFigure(const hListStr& hero) {
    Node& figure = popHeroGet_["Get/Img/Cha"];
    showIllustration(figure, hero.img, kFigureSize, baseSkinOffset(scene_.stores.base, hero.idx));
    // Comes after showIllustration so that this height has the last word; the x is kept as it
    // stands by then.
    figure.setPosition({figure.position().x, kFigureY});
}

void HeroExchange::summonHero(int order) {
    scene_.playClick();
    netHeroGet(order);
}

void HeroExchange::netHeroGet(int order) {
    scene_.request("0721_summon_hero_get.php",
                   scene_.accountForm().add("hIdx", selectHeroIdx_).add("order", order), HERO_GET,
                   [this](const Reply& reply) { requestHeroGet(reply); });
}

void HeroExchange::requestHeroGet(const Reply& reply) {
    if (scene_.refused(reply)) return;
    // The pop-up closes first, because closed_ puts the scene back on the list from which
    // recruited_ carries on.
    close();
    recruited_(selectHeroIdx_);
}

void HeroExchange::clickBtnGetBack() {
    scene_.playClick();
    close();
}

void HeroExchange::close() {
    popHeroGet_.hide();
    closed_();
}

}  // namespace sixfold::summon
