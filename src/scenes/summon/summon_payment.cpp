/*
 * Takes a chosen summon from the card strip to the server. chooseSummon remembers the card's idx
 * and the order, then either sends at once or opens the pop-up, whose choice arrives in
 * summonType. Both ways end in netSummonResult, and readResult_ reads the reply.
 */
#include "scenes/summon/summon_payment.h"

namespace sixfold::summon {
namespace {

// Sent as "type" in place of a way to pay.
constexpr int kFreeOfCharge = -1;

}  // namespace

SummonPayment::SummonPayment(sceneScp& scene, sceneScp::Reader readResult)
    : scene_(scene),
      readResult_(std::move(readResult)),
      popUse_(scene["popUse"]),
      options_(scene, popUse_["Use"], kSummonCaptions, [this](int type) { summonType(type); }) {
    scene.bind("clickBtnUseBack", [this] { clickBtnUseBack(); });
    scene.onBackKey(POP_USE, [this] { clickBtnUseBack(); });
}

void SummonPayment::chooseSummon(const summonStr& card, SummonOrder order, bool free) {
    // Stored before the branch, as the free and the paid request both read them.
    selectSummonIdx_ = card.idx;
    selectSummonOrder_ = order;
    if (free) return netSummonResult(kFreeOfCharge);
    scene_.setState(POP_USE);
    showSummonUse(card);
}

void SummonPayment::showSummonUse(const summonStr& card) {
    const Texts& texts = scene_.texts;
    popUse_.show()["Get"].setText(
        texts.format(ENUM_UI::SUMMONUSE3, texts.getText(card.name), card.paidDraws(selectSummonOrder_)));
    options_.offerPriceIn(popUse_, card.pType, card.cost(selectSummonOrder_));
}

void SummonPayment::summonType(int type) {
    scene_.playClick();
    // The pop-up is gone before the request starts, which fits MAIN as the state a refusal returns
    // to.
    popUse_.hide();
    netSummonResult(type);
}

void SummonPayment::netSummonResult(int type) {
    scene_.request("0710_summon_result.php",
                   scene_.accountForm()
                       .add("sIdx", selectSummonIdx_)
                       .add("order", static_cast<int>(selectSummonOrder_))
                       .add("type", type),
                   MAIN, readResult_);
}

void SummonPayment::clickBtnUseBack() {
    scene_.playClick();
    popUse_.hide();
    scene_.setState(MAIN);
}

}  // namespace sixfold::summon
