/*
 * Draws the sheet of one hero from the detail data and sends the request that makes this hero the
 * main one. A call to show looks up the skill once and redraws each section. The nodes are reused
 * from hero to hero, so a section has to set what it hides as well as what it shows. After the
 * main hero is changed, a result popup comes first, and closing it brings the hero's line and a
 * new request for the unit.
 */
#include "scenes/unit/hero/hero_panel.h"

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "scenes/common/hero_sheet.h"
#include "scenes/common/pictures.h"
#include "scenes/unit/hero/countdowns.h"

namespace sixfold::unit {
namespace {

constexpr Color kInjured{255, 0, 0, 255};

/// "100 + 20" when affection gives 20 of the 120.
std::string statText(int total, int fromAffection) {
    if (fromAffection == 0) return std::to_string(total);
    return formatText("{0} + {1}", saturatingSub(total, fromAffection), fromAffection);
}

}  // namespace

HeroPanel::HeroPanel(UnitScene& scene, HeroTalk& talk) : CarePanel(scene, talk, kPanelHero) {
    scene.bind("clickBtnDetailMainHero", [this] { clickBtnDetailMainHero(); });
    confirmByBackKey(MAINHERO_SUCCESS);
    scene.onPop1(MAINHERO_SUCCESS, [this] {
        talk_.remark(LINE::MADE_MAIN);
        scene_.netUnitDetail();
    });
}

void HeroPanel::show(const heroStr& hero) {
    const skillStr* skill = skillOf(detail_, hero.idx);
    showStats(hero);
    showAffection(hero);
    showInjury(hero);
    showSkill(skill);
    showEquipment(hero);
    showButtons(hero, skill);
}

void HeroPanel::showStats(const heroStr& hero) {
    Node& stat = panel_["Stat"];
    stat["Name"].setTextId(hero.name);
    stat["Grade"].setText(gradeAndJob(texts_, hero.grade, hero.job));
    stat["Rein"].setText(texts_.format(ENUM_UI::REINTEXT, hero.rein, detail_.heroMaxRein));

    const auto totals = fourStats(hero);
    // These totals were copied when the hero was chosen, so the text can reflect what has changed
    // since. One index walks the totals, the earlier totals, the affection shares and the labels,
    // so all of them must keep the order str, wis, dex, luk.
    const auto before = fourStats(detail_.hTempData);
    const std::array fromAffection{hero.af_str, hero.af_wis, hero.af_dex, hero.af_luk};
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const std::string text = statText(totals[i], fromAffection[i]);
        stat[kStatLabels[i]]
            .setText(setStatTextString(before[i], static_cast<float>(totals[i]), text))
            .setColor(hero.health != 0 ? kInjured : kWhite);
    }
}

// Three cases share this space. Kind 0 hides everything; a married hero shows only the state text;
// the rest show the numbers, joined by the state text once affection reaches heroMaxAff.
void HeroPanel::showAffection(const heroStr& hero) {
    Node& stat = panel_["Stat"];
    const bool capable = hero.kind != 0;
    const bool married = hero.marry == 1;
    stat["TextAff"].show(capable && !married);
    // Both numbers are a hundredth of the stored value: 1200 of 5000 is shown as 12 / 50.
    stat["Aff"]
        .show(capable && !married)
        .setText(
            formatText("{0} <color=#FAE178>/ {1}</color>", hero.affection / 100, detail_.heroMaxAff / 100));
    stat["AffState"]
        .show(capable && (married || hero.affection >= detail_.heroMaxAff))
        .setTextId(married ? ENUM_UI::MARRYCOM : ENUM_UI::MARRYABLE);
}

void HeroPanel::showInjury(const heroStr& hero) {
    Node& health = panel_["Health"].show(hero.health != 0);
    if (!health.shown()) return;
    health["Name"].setTextId(hero.heName);
    health["hTime"].setText(timeLeftText(texts_, hero.hTime));
    health["Ex"].setText(texts_.format(ENUM_UI::HURT, hero.hurt));
}

void HeroPanel::showSkill(const skillStr* skill) {
    Node& box = panel_["Skill"].show(skill != nullptr);
    if (!skill) return;
    showPicture(box["Icon/Img"], kSkillPictures, skill->img);
    box["Name"].setTextId(skill->name);
    // Both times are divided by ten for display, so an fTime of 30 is shown as 3.
    box["FTime"].setText(texts_.format(ENUM_UI::FTIME, skill->fTime / 10));
    box["RTime"].setText(texts_.format(ENUM_UI::RTIME, skill->rTime / 10));
    box["Ex"].setText(
        skillDescription(texts_, skill->ex, skill->skTime, {skill->val1, skill->val2, skill->val3}));

    const bool training = skill->state == 1;
    box["UpTime"].show(training).setText(timeLeftText(texts_, skill->stTime));
    // In training at level 3 the text gets 3 and 4; otherwise it gets the level and the maximum.
    box["Lv"].setText(training ? texts_.format(ENUM_UI::LVTEXT4, skill->lv, saturatingAdd(skill->lv, 1))
                               : texts_.format(ENUM_UI::LVTEXT2, skill->lv, skill->maxLv));
}

void HeroPanel::showEquipment(const heroStr& hero) {
    int number = 0;
    for (const int worn : hero.eIdx) {
        Node& slot = panel_["Equip"][numbered("Equip", ++number)];
        // piece is null both for an empty slot and for an item that eqData does not list. Plus
        // depends on the slot alone, so an unlisted item is not presented as a free slot.
        const equipStr* piece = worn == kNone ? nullptr : findRow(detail_.eqData, &equipStr::idx, worn);
        slot["Plus"].show(worn == kNone);
        showPicture(slot["Img"], kEquipPictures, piece ? piece->img : "");
    }
}

void HeroPanel::showButtons(const heroStr& hero, const skillStr* skill) {
    Node& buttons = panel_["Btns"];

    // A hero without a skill counts as not trainable, and so does one whose skill is at its top
    // level; the button then reads SKILLUP whatever the state is.
    const bool trainable = skill && skill->lv < skill->maxLv;
    setCovered(buttons["BtnSkillUp"], !trainable);
    buttons["BtnSkillUp/Text"].setTextId(trainable && skill->state == 1 ? ENUM_UI::TIMECOM
                                                                        : ENUM_UI::SKILLUP);

    const bool promotable = hero.grade < detail_.heroMaxGrade;
    // clickBtnDetailUpgrade in the promotion panel checks this cover, so it decides whether that
    // panel can be opened.
    setCovered(buttons["BtnGrade"], !promotable);
    buttons["BtnGrade/Dot"].show(promotable && detail_.checkDetailHeroUpgradeItem(base_, hero));

    const bool takesGifts = hero.marry != 1 && hero.kind != 0;
    // A hero of kind 0 or one already married takes no gifts, so full affection turns the button
    // to marriage only for the others.
    const bool readyToMarry = takesGifts && hero.affection >= detail_.heroMaxAff;
    setCovered(buttons["BtnAff"], !takesGifts);
    buttons["BtnAff/Text"].setTextId(readyToMarry ? ENUM_UI::MARRY : ENUM_UI::GIFT);

    // The hero in slot 0 gets no swap button, which matches the slot buttons: an empty slot 0 does
    // not open the list either.
    buttons["BtnChange"].show(hero.idx != detail_.dUnitData.hIdx[0]);
    buttons["BtnMain"].show(hero.main != 1);
}

void HeroPanel::clickBtnDetailMainHero() {
    if (detail_.soldiersSelected()) return;
    scene_.playClick();
    netHeroMain();
}

void HeroPanel::netHeroMain() {
    scene_.request("0534_unit_hero_main.php", heroForm(), DETAIL,
                   [this](const Reply& reply) { requestHeroMain(reply); });
}

void HeroPanel::requestHeroMain(const Reply& reply) {
    if (!scene_.refused(reply)) scene_.showResult(MAINHERO_SUCCESS, ENUM_POPUP1::MAINHEROSUCCESS);
}

}  // namespace sixfold::unit
