/*
 * Opens the panel for raising a hero's grade, offers the ways to pay and sends the one tapped. The
 * cost is looked up when the panel opens, and netHeroUpgrade passes on the order number of the
 * chosen option. On success closeAfterChange runs before the result popup, and closing that popup
 * brings the hero's line.
 */
#include "scenes/unit/hero/promotion.h"

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "scenes/unit/growth_rules.h"

namespace sixfold::unit {
namespace {

constexpr int kItemNames = 32000;

}  // namespace

Promotion::Promotion(UnitScene& scene, HeroTalk& talk)
    : CarePanel(scene, talk, "panelUpgrade"),
      options_(scene, panel_["Use"], kUpgradeCaptions, [this](int order) { netHeroUpgrade(order); }) {
    scene.bind("clickBtnDetailUpgrade", [this] { clickBtnDetailUpgrade(); });
    bindExit("clickBtnUpgradeBack", UPGRADE);
    confirmByBackKey(UPGRADE_SUCCESS);
    scene.onPop1(UPGRADE_SUCCESS, [this] { leaveResult(LINE::PROMOTED); });
}

void Promotion::clickBtnDetailUpgrade() {
    const heroStr* hero = detail_.selectedHero();
    // The hero panel sets this cover once the grade reaches heroMaxGrade, which keeps a fully
    // promoted hero out.
    if (!hero || isCovered(scene_[kPanelHero]["Btns/BtnGrade"])) return;
    scene_.playClick();
    scene_.setState(UPGRADE);
    showHeroUpgrade(*hero);
}

void Promotion::showHeroUpgrade(const heroStr& hero) {
    showBeforeAndAfter(panel_.show()["Up"], hero, "Star", hero.grade, saturatingAdd(hero.grade, 1));
    const auto cost = nextGradeCost(base_, hero.bGrade, hero.pGrade, detail_.heroMaxGrade);
    // Without a cost there is nothing to offer, and options left from an earlier hero must not
    // stay.
    if (!cost) return options_.clear();

    const auto souls = [this](int name, int iIdx, int need) {
        return SoulPrice{name, std::to_string(iIdx), detail_.itemCount(iIdx), need};
    };
    const int epic = detail_.epicSoulIdx;
    // The text id of the epic soul's name is built from its item index: index 45 gives 32045.
    options_.offerSoulsOrRunes(souls(ENUM_UI::SOUL, hero.rItemIdx, cost->soul),
                               souls(saturatingAdd(kItemNames, epic), epic, cost->epic), cost->rune);
}

void Promotion::netHeroUpgrade(int order) {
    scene_.request("0530_unit_hero_up.php", heroForm().add("order", order), UPGRADE,
                   [this](const Reply& reply) { requestHeroUpgrade(reply); });
}

void Promotion::requestHeroUpgrade(const Reply& reply) {
    if (scene_.refused(reply)) return;
    closeAfterChange();
    scene_.showResult(UPGRADE_SUCCESS, ENUM_POPUP1::UPSUCCESS);
}

}  // namespace sixfold::unit
