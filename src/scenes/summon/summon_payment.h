#pragma once

#include <functional>

#include "core/scene/scene_scp.h"
#include "scenes/common/payment.h"
#include "scenes/summon/summon_records.h"

namespace sixfold::summon {

/// Sends a summon: a free one at once, any other when the player has chosen in a pop-up how to pay.
class SummonPayment {
public:
    SummonPayment(sceneScp& scene, sceneScp::Reader readResult);

    void chooseSummon(const summonStr& card, SummonOrder order, bool free);

private:
    void showSummonUse(const summonStr& card);
    void summonType(int type);
    void netSummonResult(int type);
    void clickBtnUseBack();

    sceneScp& scene_;
    sceneScp::Reader readResult_;
    Node& popUse_;
    PaymentOptions options_;
    int selectSummonIdx_ = -1;
    SummonOrder selectSummonOrder_ = SummonOrder::Single;
};

}  // namespace sixfold::summon
