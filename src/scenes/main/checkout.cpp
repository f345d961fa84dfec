/*
 * Keeps the seller's callback from the opening of the buying pop-up until the player chooses or
 * cancels, and applies the reply of the purchase to the player's record.
 */
#include "scenes/main/checkout.h"

namespace sixfold::main {

Checkout::Checkout(Lobby& lobby)
    : lobby_(lobby), popUp_(lobby, lobby["panelPopBuy"], [this](int bType) { selectNormalBuy(bType); }) {
    for (const int state : {SCENE_STATE::STAMINA_BUY, SCENE_STATE::CASHSHOP_BUY}) {
        lobby.onBackKey(state, [this] { lobby_.clickPop2No(); });
        lobby.onPop2No(state, [this] { close(); });
    }
}

BuyPopUp& Checkout::open(int state, std::function<void(int)> buy) {
    lobby_.setState(state);
    buy_ = std::move(buy);
    return popUp_;
}

void Checkout::selectNormalBuy(int bType) {
    // Taking the callback out first lets one opening buy at most once, as a second choice finds it
    // empty. It runs after close(), so the seller starts from the restored state.
    const auto buy = std::exchange(buy_, nullptr);
    if (!buy) return;
    close();
    buy(bType);
}

void Checkout::close() {
    buy_ = nullptr;
    popUp_.hide();
    lobby_.setState(lobby_.beforeState);
}

bool Checkout::settle(const Reply& reply, const Fields<mainstr>& fields) {
    if (lobby_.refused(reply, {ENUM_POPUP1::BUYOK1, ENUM_POPUP1::BUYOK2})) return false;
    lobby_.stores.mData = reply["data"][0].read(fields, lobby_.stores.mData);
    lobby_.game.effects.playEffect(EFFECT_LIST::PAYING);
    lobby_.showMain();
    lobby_.showPopUpMsg(reply.code());
    return true;
}

}  // namespace sixfold::main
