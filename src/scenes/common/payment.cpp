/*
 * Builds the cards for ways to pay, and the pop-up that sells something with them. PaymentOptions
 * clears its row for each offer, adds cards whose numbers tell the owner's handler what was
 * chosen, and then places them. BuyPopUp first fills its row of gains, then lets open() offer the
 * price and word the panel by the result. Player wealth is read afresh for each offer, so cards
 * already shown do not follow later changes.
 */
#include "scenes/common/payment.h"

#include "core/numbers.h"
#include "core/scene/scene_scp.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/common/wallet.h"

namespace sixfold {
namespace {

// The cards touch. A price is paid in at most two ways, on the first two of three places; a hero's in at
// most four, on four places. The row then moves so that the cards stand centred.
constexpr float kOptionPitch = 250;
// These are places, not cards: placeCards() starts from the full width and then shifts the row by
// what is left empty.
constexpr int kPricePlaces = 3, kHeroPricePlaces = 4;
// What is bought takes up to five places.
constexpr float kGainPitch = 120;
constexpr int kGainPlaces = 5;

// The pointer to member lets one loop in addRunes() read either rune balance from the player's
// record.
struct RuneKind {
    int mainstr::*held;
    int name;
    int icon;
    int otherIcon;
    /// Added to the number of the first rune option.
    int number;
};

// The order here is the order of the cards on screen, while `number` is what the handler receives.
// The runeY card therefore stands first although its number is 1.
constexpr RuneKind kRuneKinds[] = {
    {&mainstr::runeY, ENUM_UI::PRUNE, WEALTH_ICON::RUNE_Y, WEALTH_ICON::RUNE_M, 1},
    {&mainstr::runeM, ENUM_UI::ERUNE, WEALTH_ICON::RUNE_M, WEALTH_ICON::RUNE_Y, 0}};

void showWealthLine(Node& card, int line, int icon, int amount) {
    card[numbered("Res/Img", line)].show().setImage(kWealthIcons, icon);
    card[numbered("Res/Text", line)].show().setNumber(amount);
}

// For a card with a single line: it keeps its x and moves to the middle height, as no second line
// shares the space.
void centreFirstLine(Node& card) {
    for (Node* part : {&card["Res/Img1"], &card["Res/Text1"]}) part->setPosition({part->position().x, 0});
}

}  // namespace

PaymentOptions::PaymentOptions(sceneScp& scene, Node& row, PaymentCaptions captions,
                               std::function<void(int)> choose)
    : scene_(scene), row_(row), captions_(captions), choose_(std::move(choose)) {}

int PaymentOptions::offerPrice(int priceType, int price) {
    const mainstr& player = scene_.stores.mData;
    // Cleared before the checks, so a price that is too high leaves an empty row and not the cards
    // of an earlier offer.
    clear();
    if (priceType == PRICE_TYPE::GOLD) {
        if (player.gold < price) return ENUM_POPUP1::BUYERROR2;
        Node& card = addCard(0, captions_.goods, ENUM_UI::GOLD);
        showWealthLine(card, 1, WEALTH_ICON::GOLD, price);
        centreFirstLine(card);
    } else if (priceType == PRICE_TYPE::RUNE) {
        if (runesHeld(player) < price) return ENUM_POPUP1::BUYERROR1;
        // Runes are the only way to pay here, so their numbers start at 0.
        addRunes(0, price);
    }
    placeCards(kPricePlaces);
    return 0;
}

void PaymentOptions::offerPriceIn(Node& popUp, int priceType, int price) {
    const int shortage = offerPrice(priceType, price);
    popUp["TextUse"].show(shortage == 0);
    popUp["TextNo"].show(shortage != 0);
    if (shortage != 0) popUp["TextNo"].setTextId(shortage);
}

void PaymentOptions::offerSoulsOrRunes(const SoulPrice& soul, const SoulPrice& epic, int runes) {
    clear();
    addSouls(0, soul);
    addSouls(1, epic);
    // The first rune option is 2, which gives runeM 2 and runeY 3, clear of the souls' 0 and 1.
    if (runes >= 1) addRunes(2, runes);
    placeCards(kHeroPricePlaces);
}

void PaymentOptions::placeCards(int places) {
    if (row_.children().empty()) return;  // with no way to pay, the row stays where it was
    placeInRow(row_, places, kOptionPitch);
    // One card on three places is set at -250, and the row moves by 250 to bring it to the middle.
    // Two cards at -250 and 0 need a shift of 125.
    centreOnPlaces(row_, places, kOptionPitch);
}

Node& PaymentOptions::addCard(int number, int caption, int spentName) {
    Node& card = scene_.spawn("payOption", row_, numbered("Use_", number));
    card["Text"].setText(scene_.texts.format(caption, scene_.texts.getText(spentName)));
    card.onClick([this, number](Node&) { choose_(number); });
    return card;
}

void PaymentOptions::addSouls(int number, const SoulPrice& price) {
    // The number belongs to the kind of soul, not to its position: when the first kind is left
    // out, epic souls still answer with 1.
    if (price.need < 1) return;
    const bool isShort = price.have < price.need;
    Node& card = addCard(number, captions_.goods, price.name);
    showPicture(card["Res/Img1"], kItemPictures, price.img);
    card["Res/Text1"].setText(
        formatText("<color={0}>{1}</color> / {2}", isShort ? "#FF0000" : "#00FFFF", price.have, price.need));
    centreFirstLine(card);
    setCovered(card, isShort);
}

// Adds a card for each rune kind the player holds, which is spent first, with the other kind
// making up the rest. For a price of 100 with 30 runeY and 200 runeM, the runeY card shows 30 and
// 70 in two lines, and the runeM card shows 100 alone.
void PaymentOptions::addRunes(int firstNumber, int price) {
    const mainstr& player = scene_.stores.mData;
    for (const RuneKind& kind : kRuneKinds) {
        const int held = player.*kind.held;
        if (held < 1) continue;
        const bool alone = held >= price;
        Node& card =
            addCard(firstNumber + kind.number, alone ? captions_.runes : ENUM_UI::PRICETYPE_C, kind.name);
        showWealthLine(card, 1, kind.icon, std::min(held, price));
        if (alone) {
            centreFirstLine(card);
        } else {
            showWealthLine(card, 2, kind.otherIcon, price - held);
        }
        // Only offerSoulsOrRunes() can bring a shortage this far; offerPrice() returns before it
        // adds any card.
        setCovered(card, runesHeld(player) < price);
    }
}

// The gain and payment rows are looked up once and kept by reference, so those nodes must stay in
// the panel as long as this object lives.
BuyPopUp::BuyPopUp(sceneScp& scene, Node& panel, std::function<void(int)> choose)
    : scene_(scene),
      panel_(panel),
      gains_(panel["bg/Get"]),
      options_(scene, panel["bg/Use"], kBuyCaptions, std::move(choose)) {}

void BuyPopUp::showGoods(std::string title, int idx, const RewardSlots& rewards, int priceType, int price) {
    gains_.destroyChildren();
    for (std::size_t slot = 0; slot < rewards.size(); ++slot) {
        const Reward& reward = rewards[slot];
        if (reward.empty()) continue;
        // The name keeps the slot's own number even when empty slots are skipped: rewards in slots
        // 0 and 2 of row 7 become "Get_7_0" and "Get_7_2", though the cards stand side by side.
        Node& card = addGain(formatText("Get_{0}_{1}", idx, slot), reward.gAmount);
        showRewardPicture(card["Img"], reward.gType, reward.gImg);
    }
    placeGains();
    open(std::move(title), priceType, price);
}

void BuyPopUp::showWealth(const Wealth& wealth, int priceType, int price) {
    const Texts& texts = scene_.texts;
    gains_.destroyChildren();
    addGain(wealth.card, wealth.amount)["Img"].setImage(kWealthIcons, wealth.icon);
    placeGains();
    open(texts.format(ENUM_UI::TWOWORD, texts.getText(wealth.name), texts.getText(ENUM_UI::BUY)), priceType,
         price);
}

Node& BuyPopUp::addGain(std::string name, int amount) {
    Node& card = scene_.spawn("buyGain", gains_, std::move(name));
    card["Text"].setNumber(amount);
    return card;
}

void BuyPopUp::placeGains() {
    // Needs the finished row, as the shift in the next step counts its children. A single gain is
    // set at -240 and the row moves by 240.
    placeInRow(gains_, kGainPlaces, kGainPitch);
    centreOnPlaces(gains_, kGainPlaces, kGainPitch);
}

void BuyPopUp::open(std::string title, int priceType, int price) {
    // Comes first because the result decides both the guide text and whether "Short" appears.
    const int shortage = options_.offerPrice(priceType, price);
    panel_.show()["bg/Text2"].setText(std::move(title));
    panel_["bg/Text3"].setTextId(shortage != 0 ? shortage : ENUM_UI::PRICETYPEGUIDE);
    panel_["bg/Short"].show(shortage != 0);
    panel_["bg/Short/Img"].setImage(
        kWealthIcons, priceType == PRICE_TYPE::GOLD ? WEALTH_ICON::GOLD : WEALTH_ICON::RUNE_PRICE);
    // This is the full price, not the amount that is missing.
    panel_["bg/Short/Text"].setText(grouped(price));
}

}  // namespace sixfold
