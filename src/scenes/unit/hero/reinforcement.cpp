/*
 * Lets the player pick a kind of reinforcement, then a stone of that kind, and sends the choice.
 * Both steps live in one panel: showHeroRein shows the kinds and hides the stones, and
 * setReinDetail does the reverse. reinKind_ and reinItemIdx_ carry the choice along, and a tap on
 * a stone redraws the preview and the OK button from them. reinKind_ is still needed after the
 * reply, since the result text and the hero's line depend on it. The kind and OK buttons check
 * their own covers, so the drawing code also decides what can be tapped.
 */
#include "scenes/unit/hero/reinforcement.h"

#include "core/numbers.h"
#include "core/scene/widgets.h"

namespace sixfold::unit {
namespace {

// The order is fixed by use. The value picks the button (kStrength is Rein1, kReset is Rein6), is
// added to the text ids REIN1 and REINDETAIL1, and is compared with the kind in the stone table.
// kKinds must stay last, as it is the count for the loops.
enum Kind { kStrength, kWisdom, kDexterity, kLuck, kAllStats, kReset, kKinds };

std::string buttonOf(int kind) {
    return numbered("Rein", kind + 1);
}

// The first parameter is 64 bits wide, so the whole sum is too, and four large ints cannot
// overflow it. The division drops the remainder: 1, 2, 3 and 4 give 10 / 4 = 2.
int average(std::int64_t a, int b, int c, int d) {
    return saturate((a + b + c + d) / 4);
}

/// The least and the most that a stone adds to the stat of its kind.
std::pair<int, int> gainRange(const heroReinforceUpStr& stone, int kind) {
    switch (kind) {
        case kStrength: return {stone.strMin, stone.strMax};
        case kWisdom: return {stone.wisMin, stone.wisMax};
        case kDexterity: return {stone.dexMin, stone.dexMax};
        case kLuck: return {stone.lukMin, stone.lukMax};
        case kAllStats:
            return {average(stone.strMin, stone.wisMin, stone.dexMin, stone.lukMin),
                    average(stone.strMax, stone.wisMax, stone.dexMax, stone.lukMax)};
        default: return {0, 0};
    }
}

/// A new line for each stat that has risen.
std::string gainLines(const Texts& texts, const Reply& gains) {
    std::string lines;
    int text = ENUM_UI::REINSUCCESS1;
    for (const char* stat : {"str", "wis", "dex", "luk"}) {
        if (const int gain = gains[stat].integer(); gain > 0) lines += '\n' + texts.format(text, gain);
        // Advances for a stat without a gain as well, so each stat keeps its own text: a gain in
        // dex alone uses REINSUCCESS1 + 2.
        ++text;
    }
    return lines;
}

}  // namespace

Reinforcement::Reinforcement(UnitScene& scene, HeroTalk& talk)
    : CarePanel(scene, talk, "panelRein"),
      kinds_(panel_["Main"]),
      stones_(panel_["Detail"]),
      row_(scene, stones_["View"], "Use_", [this](int iIdx) { selectHeroRein(iIdx); }) {
    scene.bind("clickBtnDetailRein", [this] { clickBtnDetailRein(); });
    for (int kind = 0; kind < kKinds; ++kind)
        scene.bind("clickBtn" + buttonOf(kind), [this, kind] { clickKind(kind); });
    scene.bind("clickBtnReinOk", [this] { clickBtnReinOk(); });
    bindExit("clickBtnReinBack", REINFORCE_MAIN);
    scene.bindBack("clickBtnReinCancel", REINFORCE_DETAIL, [this] { clickBtnReinCancel(); });
    confirmByBackKey(REINFORCE_SUCCESS);
    // Read when the popup is closed, so reinKind_ must still hold the kind that was sent. A reset
    // has no line of its own.
    scene.onPop1(REINFORCE_SUCCESS,
                 [this] { leaveResult(reinKind_ == kReset ? LINE::NONE : LINE::REINFORCED); });
}

void Reinforcement::clickBtnDetailRein() {
    if (!detail_.selectedHero()) return;
    scene_.playClick();
    showHeroRein();
}

// Goes back to the first step, not out of the panel: the state passes through DETAIL, and
// showHeroRein then sets REINFORCE_MAIN.
void Reinforcement::clickBtnReinCancel() {
    scene_.playClick();
    reinKind_ = kNone;
    scene_.setState(DETAIL);
    showHeroRein();
}

void Reinforcement::showHeroRein() {
    scene_.setState(REINFORCE_MAIN);
    panel_.show();
    kinds_.show();
    stones_.hide();
    const heroStr* hero = detail_.selectedHero();
    if (!hero) return;
    for (int kind = 0; kind < kKinds; ++kind) {
        // A reset needs a level to lose, while the other kinds need room below the maximum. At
        // level 0 the reset button is covered even if its stone is held.
        const bool possible = kind == kReset ? hero->rein > 0 : hero->rein < detail_.heroMaxRein;
        const bool held = std::ranges::any_of(base_.hReinUpData, [&](const heroReinforceUpStr& row) {
            return row.kind == kind && checkHaveReinItem(row) > 0;
        });
        Node& button = kinds_[buttonOf(kind)];
        button["Text"].setText(texts_.getText(ENUM_UI::REIN1 + kind) +
                               (held ? "" : texts_.getText(ENUM_UI::NOITEM)));
        setCovered(button, !possible || !held);
    }
}

void Reinforcement::clickKind(int kind) {
    if (isCovered(kinds_[buttonOf(kind)])) return;
    scene_.playClick();
    setReinDetail(kind);
}

void Reinforcement::setReinDetail(int kind) {
    reinKind_ = kind;
    scene_.setState(REINFORCE_DETAIL);
    kinds_.hide();
    stones_.show()["TextTop"].setTextId(ENUM_UI::REIN1 + kind);

    std::vector<ItemChoice> stones;
    // Stones that the player has run out of are listed too; choosing one gives the text NOTREIN2
    // and a covered OK button.
    for (const heroReinforceUpStr& stone : base_.hReinUpData) {
        if (stone.kind == kind) stones.push_back(choiceOf(stone.iIdx, stone.iName, stone.iImg));
    }
    row_.show(stones);
    // Drops a stone chosen for an earlier kind, which would otherwise stay selected and could be
    // sent under this one.
    selectHeroRein(kNone);
}

void Reinforcement::selectHeroRein(int iIdx) {
    reinItemIdx_ = iIdx;
    updateHeroReinDetail();
}

void Reinforcement::updateHeroReinDetail() {
    row_.select(reinItemIdx_);
    const heroStr* hero = detail_.selectedHero();
    const auto* stone = findRow(base_.hReinUpData, &heroReinforceUpStr::iIdx, reinItemIdx_);
    const bool ready = hero && stone && checkHaveReinItem(*stone) > 0;
    stones_["Up/Ready"].show(ready);
    stones_["Up/TextNo"].show(!ready).setTextId(reinItemIdx_ == kNone ? ENUM_UI::NOTREIN1
                                                                      : ENUM_UI::NOTREIN2);
    setCovered(stones_["BtnOk"], !ready);
    if (ready) showPreview(*hero, *stone);
}

void Reinforcement::showPreview(const heroStr& hero, const heroReinforceUpStr& stone) {
    Node& preview = stones_["Up/Ready"];
    const auto [least, most] = gainRange(stone, reinKind_);
    // From level 4 the preview leads to 5, or to 0 for a reset.
    showBeforeAndAfter(preview, hero, "Rein", hero.rein,
                       reinKind_ == kReset ? 0 : saturatingAdd(hero.rein, 1));
    preview["Name"].setTextId(stone.iName);
    preview["Text"].setText(texts_.format(ENUM_UI::REINDETAIL1 + reinKind_, least, most));
}

void Reinforcement::clickBtnReinOk() {
    if (isCovered(stones_["BtnOk"])) return;
    scene_.playClick();
    netHeroRein();
}

void Reinforcement::netHeroRein() {
    scene_.request("0531_unit_hero_rein.php", heroForm().add("iIdx", reinItemIdx_), REINFORCE_DETAIL,
                   [this](const Reply& reply) { requestHeroRein(reply); });
}

void Reinforcement::requestHeroRein(const Reply& reply) {
    if (scene_.refused(reply)) return;
    const std::string gains = gainLines(texts_, reply["data"][0]);
    closeAfterChange();
    // With no gain in the reply a fixed text is enough: one for a reset, another for a stone that
    // raised nothing.
    if (gains.empty()) {
        return scene_.showResult(REINFORCE_SUCCESS, reinKind_ == kReset ? ENUM_POPUP1::REININITSUCCESS
                                                                        : ENUM_POPUP1::REINSUCCESSFAIL);
    }
    // This text is put together here and goes through showPopUp1, so the state is set by hand; the
    // handlers for closing the popup are bound to it.
    scene_.setState(REINFORCE_SUCCESS);
    scene_.showPopUp1(ENUM_UI::NOTICE, texts_.format(ENUM_POPUP1::REINSUCCESS, scene_.stores.gName) + gains);
}

}  // namespace sixfold::unit
