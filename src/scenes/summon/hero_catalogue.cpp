/*
 * Shows all heroes in place of the card strip and leads from each to its exchange or its detail
 * page. requestHeroList stores the wallet, the epic souls and the heroes, sorts them and draws the
 * list. A tap goes through selectHero to one of the two panels, and both come back through
 * returnToList. After a successful exchange, welcome also reloads the list, marks the hero as
 * owned and presents the arrival. Rows are found by hero idx, and an idx of -1 marks an entry that
 * stays blank and ignores taps.
 */
#include "scenes/summon/hero_catalogue.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/common/sorts.h"
#include "scenes/common/wallet.h"
#include "scenes/summon/hero_lines.h"

namespace sixfold::summon {
namespace {

constexpr int kHeroColNum = 5;

// The epic soul's picture and count come once per reply and apply to all heroes; what differs by
// hero is the price, nEpic.
const Fields<EpicSouls> kEpicFields{{"eSoulImg", &EpicSouls::epicSoulImg},
                                    {"eSoulHave", &EpicSouls::epicSoulCnt}};

const Fields<hListStr> kHeroFields{{"idx", &hListStr::idx},
                                   {"name", &hListStr::name},
                                   {"grade", &hListStr::grade},
                                   {"job", &hListStr::job},
                                   {"img", &hListStr::img},
                                   {"bHave", &hListStr::bHave},
                                   {"bGetStage", &hListStr::bGetStage},
                                   {"bGetSoul", &hListStr::bGetSoul},
                                   {"bGetEpic", &hListStr::bGetEpic},
                                   {"bGetRune", &hListStr::bGetRune},
                                   {"nSoul", &hListStr::nSoul},
                                   {"nEpic", &hListStr::nEpic},
                                   {"nRune", &hListStr::nRune},
                                   {"soulImg", &hListStr::soulImg},
                                   {"soulHave", &hListStr::soulHave},
                                   {"str", &hListStr::str},
                                   {"wis", &hListStr::wis},
                                   {"dex", &hListStr::dex},
                                   {"luk", &hListStr::luk},
                                   {"skName", &hListStr::skName},
                                   {"skEx", &hListStr::skEx},
                                   {"skTime", &hListStr::skTime},
                                   {"skVal{0}", &hListStr::skVal},
                                   {"solName", &hListStr::solName},
                                   {"solTier", &hListStr::solTier},
                                   {"img1", &hListStr::img1},
                                   {"img2", &hListStr::img2},
                                   {"px1", &hListStr::px1},
                                   {"py1", &hListStr::py1},
                                   {"px2", &hListStr::px2},
                                   {"py2", &hListStr::py2}};

void sortDescHeroGrade(std::vector<hListStr>& heroes) {
    sortDesc(heroes, &hListStr::grade);
}

// The text is the price, not the stock; the colour tells whether the stock is enough. For a price
// of 50, having 49 gives white and having 50 gives cyan.
std::string soulCost(int have, int need) {
    return coloured(std::to_string(need), have < need ? "#FFFFFF" : "#00FFFF");
}

}  // namespace

HeroCatalogue::HeroCatalogue(sceneScp& scene, CardStrip& cards, Arrival& arrival)
    : scene_(scene),
      cards_(cards),
      arrival_(arrival),
      panelHero_(scene["panelHero"]),
      list_(panelHero_["View"], scene.prototype("HeroItem"), kHeroColNum),
      detail_(scene, [this] { returnToList(); }),
      exchange_(
          scene, [this] { returnToList(); }, [this](int hIdx) { welcome(hIdx); }) {
    // Taps are handled for the whole list at once. The number behind "Hero_" in an entry's name
    // arrives as hIdx, so this prefix must match the one makeHeroItem writes.
    relayTaps(list_.view(), "Hero_", [this](std::int64_t hIdx) { selectHero(hIdx); });
    scene.bind("clickBtnHeroBack", [this] { clickBtnHeroBack(); });
    scene.onBackKey(HERO, [this] { clickBtnHeroBack(); });
}

void HeroCatalogue::netHeroList() {
    // A refusal returns to the screen that is showing.
    scene_.request("0720_summon_hero.php", scene_.accountForm(), panelHero_.shown() ? HERO : MAIN,
                   [this](const Reply& reply) { requestHeroList(reply); });
}

// Serves both the first opening and the reload after an exchange. A refusal leaves the stored list
// as it was. The heroes are sorted before drawing, as the cells follow the order of hlData_.
void HeroCatalogue::requestHeroList(const Reply& reply) {
    if (scene_.refused(reply)) return;
    const Reply data = reply["data"][0];
    mainstr player = data.read(walletFields(), scene_.stores.mData);
    EpicSouls epic = data.read(kEpicFields);
    hlData_ = reply["hero"].list(kHeroFields);

    scene_.stores.mData = std::move(player);
    epic_ = std::move(epic);
    sortDescHeroGrade(hlData_);
    returnToList();
    showHeroList();
}

void HeroCatalogue::showHeroList() {
    cards_.hide();
    showWallet(panelHero_["Top"], scene_.stores.mData);
    showHeroListItem();
}

void HeroCatalogue::showHeroListItem() {
    list_.show(hlData_, [this](Node& entry, const hListStr& hero) { makeHeroItem(entry, hero); });
}

// A blank entry still gets its name but nothing else. For the rest, either the costs or a status
// line with the detail button appears, by the same exchangeable() test that selectHero uses to
// pick the panel, so the two must stay in step.
void HeroCatalogue::makeHeroItem(Node& entry, const hListStr& hero) const {
    entry.setName(numbered("Hero_", hero.idx));
    if (hero.idx == -1) return;
    showPot(entry["Cha"], kHeroPortraits, hero.img);
    showHeroHeading(scene_, entry, hero);
    entry["Owned"].show(hero.owned());
    if (hero.exchangeable()) return showCosts(entry["Get"].show(), hero);
    entry["TextNo"].show().setText(statusText(hero));
    entry["BtnDetail"].show();
}

// Costs fill the slots from 1 without gaps. A hero who takes epic souls and runes but no ordinary
// souls has the epic price in "Text1" and "Img1" and the rune price in "Text2" and "Img2". The
// rune price is not coloured by what the player has.
void HeroCatalogue::showCosts(Node& costs, const hListStr& hero) const {
    int slot = 0;
    const auto addCost = [&](std::string amount) -> Node& {
        costs[numbered("Text", ++slot)].show().setText(std::move(amount));
        return costs[numbered("Img", slot)].show();
    };
    if (hero.bGetSoul) showPicture(addCost(soulCost(hero.soulHave, hero.nSoul)), kItemPictures, hero.soulImg);
    if (hero.bGetEpic)
        showPicture(addCost(soulCost(epic_.epicSoulCnt, hero.nEpic)), kItemPictures, epic_.epicSoulImg);
    if (hero.bGetRune) addCost(std::to_string(hero.nRune)).setImage(kWealthIcons, WEALTH_ICON::RUNE_PRICE);
}

// Ownership is tested first, so an owned hero is never described by a stage. Despite its prefix,
// bGetStage is a number that goes into the text: 0 counts as a stage, and a negative value means
// there is none.
std::string HeroCatalogue::statusText(const hListStr& hero) const {
    if (hero.owned()) return scene_.texts.getText(ENUM_UI::SHEROALREADY);
    if (hero.bGetStage >= 0) return scene_.texts.format(ENUM_UI::SHEROSTAGE, hero.bGetStage);
    return scene_.texts.getText(ENUM_UI::SHEROCANT);
}

void HeroCatalogue::selectHero(std::int64_t hIdx) {
    const hListStr* hero = findRow(hlData_, &hListStr::idx, hIdx);
    // The state test drops taps that arrive while a request, a pop-up or another page has the
    // scene.
    if (!hero || hIdx == -1 || scene_.nowState != HERO) return;
    scene_.playClick();
    if (hero->exchangeable()) {
        scene_.setState(HERO_GET);
        exchange_.showHeroGet(*hero, epic_);
    } else {
        // The detail page replaces the list, so the panel is hidden here and shown again by
        // returnToList. The exchange opens with the list still in place.
        scene_.setState(HERO_DETAIL);
        panelHero_.hide();
        detail_.showHeroDetail(*hero);
    }
}

// Sets both states directly, so that MAIN is the state before HERO whichever panel or request the
// player comes from.
void HeroCatalogue::returnToList() {
    panelHero_.show();
    scene_.beforeState = MAIN;
    scene_.nowState = HERO;
}

// Called when the exchange has closed, with the list showing again, so a refused reload leads back
// to HERO. The row is looked up after the request has started and is not kept, because a reply
// replaces hlData_ and would leave the pointer dangling. If the hero is not in the list, nothing
// is presented.
void HeroCatalogue::welcome(int hIdx) {
    netHeroList();
    hListStr* hero = findRow(hlData_, &hListStr::idx, hIdx);
    if (!hero) return;
    // The list must not offer the hero again, even if its reload is refused.
    hero->bHave = 1;
    showHeroListItem();
    arrival_.present(hero->idx, hero->name, hero->img);
}

// The strip is drawn again from the data it holds, with the wallet that the hero list last stored.
void HeroCatalogue::clickBtnHeroBack() {
    scene_.playClick();
    panelHero_.hide();
    scene_.setState(MAIN);
    cards_.showSummonMain();
}

}  // namespace sixfold::summon
