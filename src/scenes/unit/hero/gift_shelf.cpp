/*
 * Lists the gifts in the player's stock and asks how many to give. A tap on a cell stores
 * giftItemIdx_, which the details, the count question and the final call to give all read. The
 * list and the count question take turns on screen: clickBtnGiftOk swaps one for the other, and
 * showAgain swaps them back without losing the choice.
 */
#include "scenes/unit/hero/gift_shelf.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"

namespace sixfold::unit {
namespace {

constexpr const char* kCell = "Item_";
constexpr int kColumns = 4;
constexpr int kGiftKind = 9;
constexpr Color kFavourite{0, 220, 255, 255};
constexpr Color kOrdinary{250, 225, 120, 255};

/// Both ends are in hundredths.
std::string affectionRange(const Texts& texts, std::int64_t low, std::int64_t high) {
    // 150 and 275 are shown as 1.5 and 2.75.
    return texts.format(ENUM_UI::ZEROTOONE, static_cast<float>(low) / 100, static_cast<float>(high) / 100);
}

}  // namespace

GiftShelf::GiftShelf(UnitScene& scene, HeroTalk& talk, std::function<void(int, int)> give)
    : CarePanel(scene, talk, "panelGift"),
      list_(panel_["View"], scene.prototype("GiftItem"), kColumns),
      popGiftCnt_(scene["popGiftCnt"]),
      picker_(scene, popGiftCnt_, [this] { showHeroGiftCnt(); }) {
    relayTaps(list_.view(), kCell, [this](std::int64_t iIdx) { selectHeroGift(saturate(iIdx)); });
    scene.bind("clickBtnGiftOk", [this] { clickBtnGiftOk(); });
    scene.bind("clickBtnGiftCntOk", [this, give = std::move(give)] {
        scene_.playClick();
        // The shelf stays as it is here; whoever receives the answer closes it or brings the list
        // back.
        give(giftItemIdx_, picker_.count());
    });
    scene.bindBack("clickBtnGiftCntBack", GIFT_CNT, [this] {
        scene_.playClick();
        scene_.setState(GIFT);
        showAgain();
    });
}

void GiftShelf::showHeroGift(const heroStr& hero) {
    // A copy, so that dropping other kinds and used-up gifts leaves the detail's items alone.
    std::vector<itemStr> gifts = detail_.itData;
    std::erase_if(gifts, [](const itemStr& item) { return item.kind != kGiftKind || item.cnt < 1; });
    list_.show(gifts, [&](Node& cell, const itemStr& gift) {
        showItemCell(cell.setName(numbered(kCell, gift.iIdx)), {gift.iIdx, gift.name, gift.img, gift.cnt});
        cell["Text"].setColor(gift.iIdx == hero.fGift ? kFavourite : kOrdinary);
    });
    list_.scroll().scrollToStart();
    // Clears what was chosen on an earlier visit, which also covers the OK button until a new tap.
    selectHeroGift(kNone);
    panel_.show();
}

void GiftShelf::showAgain() {
    picker_.hide();
    panel_.show();
}

void GiftShelf::hide() {
    picker_.hide();
    panel_.hide();
}

void GiftShelf::selectHeroGift(int iIdx) {
    giftItemIdx_ = iIdx;
    updateHeroGift();
}

void GiftShelf::updateHeroGift() {
    // Null when nothing is chosen or the item has left the detail; then the hint replaces the
    // gift's data.
    const itemStr* gift = detail_.findItem(giftItemIdx_);
    list_.select(numbered(kCell, giftItemIdx_));
    setCovered(panel_["BtnOk"], !gift);
    panel_["Sel/TextNo"].show(!gift);
    Node& box = panel_["Sel/Ready"].show(gift != nullptr);
    if (!gift) return;

    box["Name"].setTextId(gift->name);
    showPot(box["Item"], kItemPictures, gift->img);
    box["Cnt"].setText(texts_.format(ENUM_UI::NOWCNT, gift->cnt));
    box["Ex"].setTextId(gift->ex);
    const heroAffectionUpStr* gain = gainOf(gift->iIdx);
    // The first range is the gain from an ordinary gift, the second the gain when it is the hero's
    // favourite; both are blank without a table row.
    box["Ex1"].setText(gain ? affectionRange(texts_, gain->nMin, gain->nMax) : "");
    box["Ex2"].setText(gain ? affectionRange(texts_, gain->fMin, gain->fMax) : "");
}

const heroAffectionUpStr* GiftShelf::gainOf(int iIdx) const {
    return findRow(base_.hAffUpData, &heroAffectionUpStr::itemIdx, iIdx);
}

void GiftShelf::clickBtnGiftOk() {
    if (giftItemIdx_ == kNone) return;
    scene_.playClick();
    scene_.setState(GIFT_CNT);
    panel_.hide();
    // The picker starts from the number held, and its callback, showHeroGiftCnt, reads the hero
    // and the gift afresh.
    picker_.open(detail_.itemCount(giftItemIdx_));
}

void GiftShelf::showHeroGiftCnt() {
    const heroStr* hero = detail_.selectedHero();
    const itemStr* gift = detail_.findItem(giftItemIdx_);
    Node& sel = popGiftCnt_["Sel"].show(hero && gift);
    if (!hero || !gift) return;
    showPicture(sel["Hero/Img/Cha"], kHeroPortraits, hero->img1);
    sel["Hero/Aff"].setText(expectedAffection(*hero));
    sel["Item/Name"].setTextId(gift->name);
    picker_.showStock(sel["Item"]);
}

std::string GiftShelf::expectedAffection(const heroStr& hero) const {
    const heroAffectionUpStr* gain = gainOf(giftItemIdx_);
    if (!gain) return std::to_string(hero.affection / 100);
    const bool favourite = giftItemIdx_ == hero.fGift;
    // Widened to 64 bits before the multiplication, so that a large count cannot overflow an int.
    const std::int64_t count = picker_.count();
    // At affection 1000, three favourite gifts with a gain of 20 to 50 give 1060 to 1150, shown as
    // 10.6 to 11.5.
    return affectionRange(texts_, hero.affection + count * (favourite ? gain->fMin : gain->nMin),
                          hero.affection + count * (favourite ? gain->fMax : gain->nMax));
}

}  // namespace sixfold::unit
