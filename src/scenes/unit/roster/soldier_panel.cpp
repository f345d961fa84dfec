/*
 * Draws the soldier half of the unit detail and lets the player change the formation. `nowForm_`
 * is the formation on show and `unit_.sNowForm` the one in use: the before and next buttons move
 * the first, and the second follows when the server accepts a change. The handlers set these
 * fields and have the scene redraw the detail. `unit_` refers into `scene.detail`, so
 * `resetFormation` has to run when another unit is put there, or the preview stays where the old
 * one left it.
 */
#include "scenes/unit/roster/soldier_panel.h"

#include <array>

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/common/sorts.h"
#include "scenes/unit/growth_rules.h"
#include "scenes/unit/roster/unit_pictures.h"

namespace sixfold::unit {
namespace {

// Formation 2 has its name at 24002 and its description at 25002.
constexpr int kFormationNames = 24000;
constexpr int kFormationDescriptions = 25000;
constexpr int kLastTier = 4;
/// The panel draws the squad at twice the distances of the field.
constexpr float kSpread = 2;

// Ties a node to the two fields it compares, so that a further stat takes a row in the table and
// no code in `showStats`.
struct StatLabel {
    const char* node;
    int unitTempStr::*before;
    int unitStr::*now;
};

constexpr StatLabel kStatLabels[]{{"Hp", &unitTempStr::hp, &unitStr::hp},
                                  {"Atk", &unitTempStr::atk, &unitStr::atk},
                                  {"Hit", &unitTempStr::hit, &unitStr::hit},
                                  {"Cri", &unitTempStr::cri, &unitStr::cri},
                                  {"Mov", &unitTempStr::mov, &unitStr::mov},
                                  {"Parry", &unitTempStr::par, &unitStr::par},
                                  {"SDef", &unitTempStr::sDef, &unitStr::sDef},
                                  {"LDef", &unitTempStr::lDef, &unitStr::lDef},
                                  {"Stamina", &unitTempStr::stamina, &unitStr::stamina}};

}  // namespace

SoldierPanel::SoldierPanel(UnitScene& scene)
    : scene_(scene),
      detail_(scene.detail),
      unit_(scene.detail.dUnitData),
      summary_(scene["panelDetail/PanelRight/Soldier"]),
      panel_(scene["panelDetail/PanelSoldier"]) {
    scene.bind("clickBtnDetailSoldier", [this] { clickBtnDetailSoldier(); });
    scene.bind("clickBtnDetailFomationBefore", [this] { clickBtnDetailFomationBefore(); });
    scene.bind("clickBtnDetailFomationNext", [this] { clickBtnDetailFomationNext(); });
    scene.bind("clickBtnDetailFomationChange", [this] { clickBtnDetailFomationChange(); });
}

void SoldierPanel::showUnitSoldier() const {
    const Texts& texts = scene_.texts;
    showPicture(summary_["Cha/Img"], kUnitPortraits, unit_.sImg);
    summary_["Cha/Select"].show(detail_.soldiersSelected());
    summary_["CName"].setTextId(unit_.sName);
    summary_["TName"].setText(texts.format(ENUM_UI::TIERTEXT, unit_.sTier, texts.getText(unit_.stName)));
    summary_["Lv"].setText(texts.format(ENUM_UI::LVTEXT3, unit_.lv, detail_.unitMaxLv));
    summary_["Exp"].setText(formatText("{0} ({1}%)", unit_.exp, expPercent()));
    // The texts of the types follow one another: type 0 takes the first id, type 1 the next. The
    // sum saturates, so an extreme type cannot overflow.
    summary_["AtkType"].setText(texts.format(
        ENUM_UI::ATYPETEXT, texts.getText(saturatingAdd(ENUM_UI::ATKTYPE1, unit_.atkType)),
        texts.getText(saturatingAdd(ENUM_UI::HITTYPE1, unit_.hitType)), texts.getText(ENUM_UI::ATTACK)));
    showStats();
    summary_["Dot"].show(canChangeClass());
    summary_["Guide"].show(canChangeClass() && scene_.stores.nowTutoIdx == TUTO::CLASS_CHANGE);
}

void SoldierPanel::showStats() const {
    for (const StatLabel& stat : kStatLabels) {
        summary_[stat.node].setText(setStatText(static_cast<float>(detail_.uTempData.*stat.before),
                                                static_cast<float>(unit_.*stat.now)));
    }
}

// 45 of 60 gives 75, and 59 of 60 gives 98, as the division drops the rest. The product is taken
// in 64 bits because `exp` times 100 can pass the range of an int, and a need of 0 gives 0 instead
// of a division by zero.
int SoldierPanel::expPercent() const {
    const int need = getUnitLvExp(scene_.stores.base, unit_.lv);
    return need > 0 ? saturate(std::int64_t{unit_.exp} * 100 / need) : 0;
}

bool SoldierPanel::canChangeClass() const {
    return checkClassChange(scene_.stores.base, unit_.sClass, unit_.lv);
}

void SoldierPanel::showSoldierDetail() const {
    showUnitView(panel_["SolView"]);
    showUnitFormation(panel_["Formation"]);

    Node& buttons = panel_["Btns"];
    setCovered(buttons["BtnLvUp"], unit_.lv >= detail_.unitMaxLv);
    setCovered(buttons["BtnClass"], !canChangeClass());
    buttons["BtnClass/Dot"].show(canChangeClass());
    // Says at which level the class can change, so it goes once the change is possible and at the
    // last tier.
    buttons["TCC"].show(!canChangeClass() && unit_.sTier < kLastTier);
    buttons["TCC/Text"].setText(
        scene_.texts.format(ENUM_UI::LVCC, checkClassChangeLevel(scene_.stores.base, unit_.sClass)));
}

void SoldierPanel::showUnitView(Node& solView) const {
    const auto placeOf = [&](int number) { return soldierPlace(unit_.sImg, nowForm_, number) * kSpread; };
    // A larger y stands farther back and is spawned first, so nearer soldiers come later and cover
    // it. In formation 1 the order is 4, 2, then 0 and 5, then 1 and 3.
    std::array farToNear{0, 1, 2, 3, 4, 5};
    sortDesc(farToNear, [&](int number) { return placeOf(number).y; });

    solView.destroyChildren();
    for (const int number : farToNear) {
        Node& figure = scene_.spawn("SolItem", solView, numbered("sol_", number));
        showSoldier(figure.setPosition(placeOf(number)), unit_.sImg, number);
    }
}

void SoldierPanel::showUnitFormation(Node& forma) const {
    const Texts& texts = scene_.texts;
    const bool inUse = nowForm_ == unit_.sNowForm;
    const std::string name = texts.getText(kFormationNames + nowForm_);
    forma["Img"].setImage("02_image/099_icon/formation_icon", nowForm_);
    forma["Text1"].setText(inUse ? name + " " + texts.getText(ENUM_UI::NOWFORM) : name);
    forma["Text2"].setTextId(kFormationDescriptions + nowForm_);
    // A formation can be taken up when it is not in use and its `stForm` entry is 1.
    setCovered(forma["BtnChange"], inUse || unit_.stForm.at(nowForm_) != 1);
    setCovered(forma["BtnBefore"], nowForm_ == 0);
    setCovered(forma["BtnNext"], nowForm_ == kFormations - 1);
}

void SoldierPanel::clickBtnDetailSoldier() {
    if (detail_.soldiersSelected()) return;
    scene_.playClick();
    detail_.selectDetailIdx = detail_.beforeHeroIdx = detail_.beforeSlot = kNone;
    scene_.showUpdateDetail();
}

void SoldierPanel::browse(int form) {
    // Keeps `nowForm_` a valid index for the table of places and for `stForm`; the ends do not
    // wrap round.
    if (form < 0 || form >= kFormations) return;
    scene_.playClick();
    nowForm_ = form;
    scene_.showUpdateDetail();
}

void SoldierPanel::clickBtnDetailFomationChange() {
    // Reads back what `showUnitFormation` last drew, so the rule for a change stands in one place,
    // and the drawing must be up to date with `nowForm_`.
    if (!detail_.soldiersSelected() || isCovered(panel_["Formation/BtnChange"])) return;
    scene_.playClick();
    netSolForm();
}

void SoldierPanel::netSolForm() {
    scene_.request("0542_unit_soldier_form.php",
                   scene_.accountForm().add("sIdx", unit_.sIdx).add("form", nowForm_), DETAIL,
                   [this](const Reply& reply) { requestSolForm(reply); });
}

void SoldierPanel::requestSolForm(const Reply& reply) {
    if (scene_.refused(reply)) return;
    // Set after the server's consent, so a refusal leaves the unit in its old formation. The
    // redraw then covers the change button.
    unit_.sNowForm = nowForm_;
    scene_.showUpdateDetail();
}

}  // namespace sixfold::unit
