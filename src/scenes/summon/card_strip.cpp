/*
 * Requests the summons on offer, shows each as a card and keeps their clocks running. A reply
 * passes through requestSummon, which stores the wallet, the free pools and the cards, adds the
 * catalogue card and redraws the strip. Taps on a card leave through the callbacks in actions_.
 * Every frame in the registered states, summonUpdateTimer lowers the clocks, redraws the strip
 * when a pool gains a draw and asks for new cards once a limited one has run out. The timer pairs
 * cell i with summonData_[i], so a change to that list needs a redraw before the next frame.
 */
#include "scenes/summon/card_strip.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/common/wallet.h"

namespace sixfold::summon {
namespace {

constexpr float kButtonPitch = 200;
/// A strip of one or two cards stands this much further right for each card short of three.
constexpr float kShortStripStep = 250;
/// A limited card is asked for again a second after its end, so that the server's clock has passed it too.
constexpr double kReloadMark = -1;

const Fields<summonStr> kCardFields{
    {"idx", &summonStr::idx},
    {"kind", &summonStr::kind},
    {"name", &summonStr::name},
    {"ex", &summonStr::ex},
    {"pType", &summonStr::pType},
    {"price", &summonStr::price},
    {"multiple", &summonStr::multiple},
    {"mBonus", &summonStr::mBonus},
    // A time already past would have each reply asked for again at once.
    {"lTime", [](summonStr& card, const Reply& value) { card.lTime = std::max(value.integer(), 0); }}};

// The number is part of the field names: number 1 reads "s1Cnt", "s1Time", "s1Max" and "s1ReTime".
FreePool readPool(const Reply& data, int number) {
    return {.cnt = data.numbered("s{0}Cnt", number).integer(),
            .time = static_cast<double>(data.numbered("s{0}Time", number).integer()),
            .max = data.numbered("s{0}Max", number).integer(),
            .reTime = data.numbered("s{0}ReTime", number).integer()};
}

/// The pictures are those of the catalogue, of the two pools and of all other cards.
std::string cardPicture(int kind) {
    // The pictures are numbered one above the kind, so kind 1 takes picture 2, and kind 2 and all
    // above it share picture 3.
    return numbered("02_image/053_ui_back/back_3_",
                    kind >= summonStr::kCatalogue && kind <= 1 ? kind + 1 : 3);
}

// A price type other than gold or runes shows the amount and leaves the icon as the prototype has
// it.
void showPrice(Node& button, int priceType, int price) {
    button["Text2"].show().setNumber(price);
    if (priceType == PRICE_TYPE::GOLD) button["Img"].show().setImage(kWealthIcons, WEALTH_ICON::GOLD);
    if (priceType == PRICE_TYPE::RUNE) button["Img"].show().setImage(kWealthIcons, WEALTH_ICON::RUNE_PRICE);
}

}  // namespace

// stripX_ is taken here, before showSummonItem first moves the view, and strip_ must be declared
// ahead of it because its value is read from there. The frame handler is registered for pop-up
// states and the hero list too, so the clocks go on while the strip is covered.
CardStrip::CardStrip(sceneScp& scene, FreePools& pools, Actions actions)
    : scene_(scene),
      pools_(pools),
      actions_(std::move(actions)),
      panelMain_(scene["panelMain"]),
      strip_(panelMain_["View"], scene.prototype("SummonItem")),
      stripX_(strip_.view().position().x) {
    strip_.scroll().scrollToStart();
    scene.onBackKey(MAIN, [this] { scene_.clickBtnBack(); });
    for (const int state : {MAIN, POP_USE, POP_LIST, HERO, POPUP_MSG})
        scene.onStateFrame(state, [this] { summonUpdateTimer(); });
}

void CardStrip::netSummon() {
    scene_.request("0700_summon.php", scene_.accountForm(), MAIN,
                   [this](const Reply& reply) { requestSummon(reply); });
}

// Everything is read from the reply before the wallet, the pools or the cards are replaced, so a
// read that threw would leave the old ones together. The catalogue card has to be added before the
// strip is drawn, since a cell is made for each entry of summonData_.
void CardStrip::requestSummon(const Reply& reply) {
    if (scene_.refusedToOpen(reply)) return;
    const Reply data = reply["data"][0];
    mainstr player = data.read(walletFields(), scene_.stores.mData);
    const FreePools pools{readPool(data, 1), readPool(data, 2)};
    summonData_ = reply["summon"].list(kCardFields);

    scene_.stores.mData = std::move(player);
    pools_ = pools;
    scene_.setState(MAIN);
    addSummonHero();
    showSummonMain();
}

// The server does not send this card. As each reply replaces the whole list first, it is added
// once per reply and stands last.
void CardStrip::addSummonHero() {
    summonData_.push_back({.idx = summonStr::kCatalogue,
                           .kind = summonStr::kCatalogue,
                           .name = ENUM_UI::SUMMONHERO1,
                           .ex = ENUM_UI::SUMMONHERO2,
                           .pType = PRICE_TYPE::NOT_FOR_SALE});
}

// The kind of a card doubles as the index of its pool: kind 0 means the pool read from "s1Cnt",
// kind 1 that from "s2Cnt". Other kinds give null, which callers take as "no free draws".
const FreePool* CardStrip::poolOf(const summonStr& card) const {
    return elementAt(pools_, card.kind);
}

bool CardStrip::isFree(const summonStr& card, SummonOrder order) const {
    const FreePool* pool = poolOf(card);
    return pool && pool->covers(order);
}

// Redraws from the data already held, without a request, so other panels can call it when they
// give the screen back.
void CardStrip::showSummonMain() {
    showWallet(panelMain_.show()["Top"], scene_.stores.mData);
    showSummonItem();
}

void CardStrip::showSummonItem() {
    strip_.show(summonData_, [this](Node& cell, const summonStr& card) { showCard(cell, card); });
    // Cards that do not fill the strip start at its left edge.
    Node& view = strip_.view();
    // The catalogue card counts as well. Two cards put the view at (3 - 2) * 250 = 250 and one
    // card at 500, while three or more put it back at stripX_.
    const auto cards = static_cast<float>(summonData_.size());
    view.setPosition({cards <= 2 ? (3 - cards) * kShortStripStep : stripX_, view.position().y});
    view["Scrollbar"].show(strip_.scroll().scrollable());
}

// "Cnt" and "Close" exclude each other: a card with a pool shows its count, another summon its
// closing time, and the catalogue card neither.
void CardStrip::showCard(Node& cell, const summonStr& card) {
    const bool summons = card.kind != summonStr::kCatalogue;
    const bool pooled = poolOf(card) != nullptr;
    cell.setName(numbered("SumList_", card.idx));
    cell["Back"].setImage(cardPicture(card.kind));
    cell["Top/Text"].setTextId(card.name);
    cell["Ex/Text"].setTextId(card.ex);
    cell["Cnt"].show(pooled);
    cell["Close"].show(summons && !pooled);
    // The handler holds a copy of the card, because the next reply replaces summonData_ and a
    // reference into it would dangle.
    cell["Per"].show(summons).onClick([this, card](Node&) {
        scene_.playClick();
        actions_.showRates(card);
    });
    showClock(cell, card);
    setSummonItemBtn(cell, card);
}

// The catalogue card gets a single button and returns before prices come into play. A summon gets
// a second button if its multiple is at least 1. The row is centred last, when all its buttons are
// there.
void CardStrip::setSummonItemBtn(Node& cell, const summonStr& card) {
    Node& row = cell["Use"];
    if (card.kind == summonStr::kCatalogue) {
        scene_.spawn("CatalogueItem", row, formatText("Summon_{0}_0", card.idx)).onClick([this](Node&) {
            scene_.playClick();
            actions_.openCatalogue();
        });
        return;
    }
    addButton(row, card, SummonOrder::Single);
    if (card.multiple >= 1) addButton(row, card, SummonOrder::Multi);
    centreRow(row, kButtonPitch);
}

void CardStrip::addButton(Node& row, const summonStr& card, SummonOrder order) {
    const Texts& texts = scene_.texts;
    Node& button =
        scene_.spawn("UseItem", row, formatText("Summon_{0}_{1}", card.idx, static_cast<int>(order)));
    int draws = card.paidDraws(order);
    if (isFree(card, order)) {
        // isFree has just been true, which takes a pool, so poolOf cannot give null here.
        const int held = poolOf(card)->cnt;
        // The server draws no more of a free pool than a paid summon gives, so the label promises no more.
        draws = std::min(held, draws);
        button.setImage("02_image/050_ui/button_green");
        // With a multiple of 10 and a bonus of 1, a paid summon gives 11 draws. If the pool holds
        // 15, the button promises 11 and shows 4 left; if it holds 3, it promises 3 and shows 0
        // left.
        button["Text3"].show().setText(texts.format(ENUM_UI::SUMMON4, held, held - draws));
    } else {
        showPrice(button, card.pType, card.cost(order));
    }
    button["Text1"].setText(texts.format(ENUM_UI::SUMMON3, draws));
    button.onClick([this, card, order](Node&) {
        scene_.playClick();
        // Whether the summon is free is worked out again at the tap, from the pools as they are
        // then, and not taken from how the button was drawn.
        actions_.summon(card, order, isFree(card, order));
    });
}

// Runs for each card every frame, so it only rewrites texts; which of the two labels is visible
// was settled by showCard. A limited card reads UPDATE from its last second until the new cards
// arrive.
void CardStrip::showClock(Node& cell, const summonStr& card) const {
    const Texts& texts = scene_.texts;
    if (const FreePool* pool = poolOf(card)) {
        cell["Cnt/Text"].setText(poolText(*pool));
    } else if (card.lTime >= 1) {
        cell["Close/Text"].setText(texts.format(ENUM_UI::SUMMON6, texts.getTimeStringDay(card.lTime)));
    } else {
        cell["Close/Text"].setTextId(ENUM_UI::UPDATE);
    }
}

// A pool that is not refilling shows its count alone. In the last second before the next draw the
// time gives way to a green UPDATE on a line of its own.
std::string CardStrip::poolText(const FreePool& pool) const {
    const Texts& texts = scene_.texts;
    std::string count = texts.format(ENUM_UI::SUMMON1, pool.cnt, pool.max);
    if (!pool.refilling()) return count;
    if (pool.time < 1) return count + "\n" + coloured(texts.getText(ENUM_UI::UPDATE), "#00FF00");
    return count + texts.format(ENUM_UI::SUMMON2, texts.getTimeStringSimple(pool.time));
}

void CardStrip::summonUpdateTimer() {
    const double seconds = scene_.deltaTime();
    for (FreePool& pool : pools_) {
        // A new draw can turn a priced button into a free one, so the whole strip is rebuilt and
        // not just the clock text.
        if (pool.tick(seconds)) showSummonItem();
    }
    for (std::size_t i = 0; i < summonData_.size(); ++i) {
        summonStr& card = summonData_[i];
        if (card.kind >= summonStr::kFirstLimitedKind) {
            // A card sent with 30 seconds left is asked for again after 31, when the clock reaches
            // -1. The clock stops at that mark, so a card that runs out under a pop-up keeps
            // waiting and triggers the reload on the first frame back in MAIN.
            card.lTime = std::max(card.lTime - seconds, kReloadMark);
            if (card.lTime <= kReloadMark && scene_.nowState == MAIN) netSummon();
        }
        showClock(*strip_.content().children()[i], card);
    }
}

}  // namespace sixfold::summon
