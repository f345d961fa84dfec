#pragma once

#include <functional>
#include <string>

#include "core/text_ids.h"
#include "scenes/common/reward.h"

namespace sixfold {

class sceneScp;

/// The captions of payment options, each formatted with the name of what is spent.
struct PaymentCaptions {
    int runes;
    int goods;
};
constexpr PaymentCaptions kBuyCaptions{ENUM_UI::PRICETYPE_E1, ENUM_UI::PRICETYPE_E2};
constexpr PaymentCaptions kUpgradeCaptions{ENUM_UI::PRICETYPE_UP1, ENUM_UI::PRICETYPE_UP2};
constexpr PaymentCaptions kSummonCaptions{ENUM_UI::SUMMONTYPE_E1, ENUM_UI::SUMMONTYPE_E2};

/// One kind of soul as a way to pay. One that `need`s less than 1 is not offered.
struct SoulPrice {
    int name;
    std::string img;
    int have;
    int need;
};

/// The row of ways to pay, each a card "Use_<number>", 250 apart. Its layout piece is
/// <payment-options name="Use"/> of common/payment, 1000x250 for four cards; it moves sideways to centre
/// them. A tap hands the number to `choose` and plays no sound.
class PaymentOptions {
public:
    PaymentOptions(sceneScp& scene, Node& row, PaymentCaptions captions, std::function<void(int)> choose);

    /// Offers a price of PRICE_TYPE: 0 for gold; for runes 1 (runeY first) and 0 (runeM first). A price
    /// that the player cannot pay gets no card, and the result is the id of the text that says so; else 0.
    int offerPrice(int priceType, int price);
    /// The same in a pop-up with the labels "TextUse" and "TextNo", of which it shows the one that fits.
    void offerPriceIn(Node& popUp, int priceType, int price);

    /// Offers what a hero or a promotion costs: 0 the hero's souls, 1 epic souls, 3 runeY first, 2 runeM
    /// first. What the player cannot pay is offered under the cover "No", and can still be chosen.
    void offerSoulsOrRunes(const SoulPrice& soul, const SoulPrice& epic, int runes);

    void clear() { row_.destroyChildren(); }

private:
    Node& addCard(int number, int caption, int spentName);
    void placeCards(int places);
    void addSouls(int number, const SoulPrice& price);
    void addRunes(int firstNumber, int price);

    sceneScp& scene_;
    Node& row_;
    PaymentCaptions captions_;
    std::function<void(int)> choose_;
};

/// The pop-up that sells something for gold or runes: what it is, what it gives, and the ways to pay. Its
/// layout piece is <buy-pop-up name="panelPopBuy" on-exit="clickPop2No"/> of common/payment. It changes no
/// state, and the owner hides it.
class BuyPopUp {
public:
    BuyPopUp(sceneScp& scene, Node& panel, std::function<void(int bType)> choose);

    /// Sells a shop row; its rewards are the cards "Get_<idx>_<slot>".
    void showGoods(std::string title, int idx, const RewardSlots& rewards, int priceType, int price);

    /// An amount of one kind of wealth, shown on a card with the name `card`, such as "Get_Stamina".
    struct Wealth {
        std::string card;
        int name;
        int icon;
        int amount;
    };
    void showWealth(const Wealth& wealth, int priceType, int price);

    void hide() { panel_.hide(); }

private:
    Node& addGain(std::string name, int amount);
    void placeGains();
    void open(std::string title, int priceType, int price);

    sceneScp& scene_;
    Node& panel_;
    Node& gains_;
    PaymentOptions options_;
};

}  // namespace sixfold
