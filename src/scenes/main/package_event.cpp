/*
 * Shows an event's goods as a centred row of cards and sizes the panel to fit them. Opening only
 * asks the shared goods for a fresh list; showPackageEvent runs once that list has arrived and
 * picks out the event's offers. Card filling and buying are left to ShopGoods. Closing empties the
 * card view, returns the lobby to its main state and calls its netMain.
 */
#include "scenes/main/package_event.h"

#include "core/numbers.h"
#include "scenes/common/pictures.h"

namespace sixfold::main {
namespace {

// A card's rewards stand in two rows of three places, the second row filled from the left. A single row
// moves to the middle.
constexpr int kRewardsPerRow = 3;
constexpr float kRowHeight = 70;

// The column is s % 3 - 1, so the fifth icon (s = 4) gets place 0 and stands in the middle of the
// lower row, at {0, -70}.
void arrangeInTwoRows(Node& group) {
    const auto& icons = group.children();
    for (std::size_t s = 0; s < icons.size(); ++s) {
        const auto place = static_cast<float>(s % kRewardsPerRow) - 1;
        icons[s]->setPosition({place * kRewardPitch, s < kRewardsPerRow ? kRowHeight : -kRowHeight});
    }
    if (icons.size() <= kRewardsPerRow) centreOnPlaces(group, kRewardsPerRow, kRewardPitch);
}

}  // namespace

PackageEvent::PackageEvent(Lobby& lobby, ShopGoods& goods)
    : lobby_(lobby), goods_(goods), panel_(lobby["panelPackage"]), ui_(panel_["Ui"]) {
    relayRewardCards(ui_, ui_, "Attach_", restingPlace);
    lobby.bind("clickBtnPackageClose", [this] { clickBtnPackageClose(); });
    lobby.onBackKey(SCENE_STATE::EVENT_PACKAGE, [this] { clickBtnPackageClose(); });
    goods.relayCardTaps(ui_);
}

void PackageEvent::open(const eventData& event) {
    event_ = event;
    goods_.open({SCENE_STATE::EVENT_PACKAGE, [this] { showPackageEvent(); }, [this] { panel_.hide(); }});
}

void PackageEvent::showPackageEvent() {
    // These pointers lead into the list held by ShopGoods, which the next reply replaces, so they
    // must not outlive this call.
    std::vector<const cashShopData*> offered;
    for (std::size_t slot = 0; slot < event_.aIdx.size(); ++slot) {
        const cashShopData* goods = findRow(goods_.rows(), &cashShopData::idx, event_.aIdx[slot]);
        // A slot counts only if its goods are in the current list, its index is not -1 and its
        // value is not 0.
        if (goods && event_.aIdx[slot] != -1 && event_.val[slot] != 0) offered.push_back(goods);
    }
    if (offered.empty()) {
        clickBtnPackageClose();
        return;
    }

    panel_.show();
    ui_["Top/Text"].setTextId(event_.name);
    const Node& prototype = ui_["EShopItem"];
    const Vec2 cardSize = prototype.size();
    const Vec2 cards = cardSize * Vec2(offered.size(), 1);
    showPackageEventBase(cards);
    Node& view = ui_["View"].destroyChildren();
    // Positions are card centres around the middle: three cards 200 wide start at (200 - 600) / 2
    // = -200, then follow at 0 and 200.
    float x = (cardSize.x - cards.x) / 2;
    for (const cashShopData* goods : offered) {
        showCard(*goods, view.addCopy(prototype, {}).setPosition({x, 0}));
        x += cardSize.x;
    }
}

void PackageEvent::showPackageEventBase(Vec2 cards) {
    ui_.setSize({cards.x + 50, ui_.size().y});
    ui_["Top"].setSize({cards.x + 20, ui_["Top"].size().y});
    ui_["View"].setSize(cards);
    ui_["BtnX"].setPosition(cards / 2.0F + Vec2{20, 60});
}

void PackageEvent::showCard(const cashShopData& goods, Node& card) {
    goods_.showCashShopNewItem(goods, card);
    // This replaces the single row that showCashShopNewItem has just laid out, so it has to come
    // second.
    arrangeInTwoRows(card["Attach"]);
    if (goods.promoImg == kNoImage) return;
    card["Attach"].hide();
    card["Wrapping"].hide();
    card["PromoImg"].show().setImage("02_image/100_promo/" + goods.promoImg);
    card["TextEx"].setText(
        goods.bCnt == cashShopData::kNoLimit ? "" : lobby_.texts.format(ENUM_UI::BUYCOUNT, goods.bCnt));
}

void PackageEvent::clickBtnPackageClose() {
    lobby_.playClick();
    ui_["View"].destroyChildren();
    putAwayRewardCard(ui_);
    panel_.hide();
    lobby_.setState(SCENE_STATE::MAIN);
    lobby_.netMain();
}

}  // namespace sixfold::main
