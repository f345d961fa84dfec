#pragma once

#include "scenes/summon/drop_rates.h"
#include "scenes/summon/hero_catalogue.h"
#include "scenes/summon/summon_payment.h"
#include "scenes/summon/summon_result.h"

namespace sixfold::summon {

/// The scene in which heroes are summoned by chance or recruited by name. It wires the card strip to the
/// panels that its buttons open.
class summon final : public sceneScp {
public:
    explicit summon(SceneSetup setup);

private:
    void onCreate() override;
    void onResume() override;
    CardStrip::Actions cardActions();

    FreePools pools_;
    Arrival arrival_;
    CardStrip cards_;
    SummonResult result_;
    SummonPayment payment_;
    DropRates rates_;
    HeroCatalogue catalogue_;
};

}  // namespace sixfold::summon
