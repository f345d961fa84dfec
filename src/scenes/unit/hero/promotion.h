#pragma once

#include "scenes/common/payment.h"
#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// Raises the chosen hero by one grade, paid with the hero's souls, with epic souls or with runes. A tap on a
/// way to pay is sent at once, even a covered one: the server says what is lacking.
class Promotion : CarePanel {
public:
    Promotion(UnitScene& scene, HeroTalk& talk);

private:
    void clickBtnDetailUpgrade();
    void showHeroUpgrade(const heroStr& hero);
    void netHeroUpgrade(int order);
    void requestHeroUpgrade(const Reply& reply);

    PaymentOptions options_;
};

}  // namespace sixfold::unit
