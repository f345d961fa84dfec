#pragma once

#include <functional>

#include "scenes/common/payment.h"
#include "scenes/main/lobby.h"

namespace sixfold::main {

/// How the lobby sells, be it goods or stamina: the pop-up that asks how to pay, in a state of its own, and
/// the reading of the purchase's reply.
class Checkout {
public:
    explicit Checkout(Lobby& lobby);

    /// Enters STAMINA_BUY or CASHSHOP_BUY, and returns the pop-up for the seller to fill. `buy` hears the
    /// chosen way of paying, back in the state before.
    BuyPopUp& open(int state, std::function<void(int bType)> buy);
    /// Shows the reply's message. After a purchase, which is the result, `fields` patch the player's record.
    bool settle(const Reply& reply, const Fields<mainstr>& fields);

private:
    void selectNormalBuy(int bType);
    void close();

    Lobby& lobby_;
    BuyPopUp popUp_;
    std::function<void(int)> buy_;
};

}  // namespace sixfold::main
