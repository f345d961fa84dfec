#pragma once

#include <functional>

#include "core/scene/scene_scp.h"
#include "scenes/common/payment.h"
#include "scenes/summon/summon_records.h"

namespace sixfold::summon {

/// The pop-up in which souls, epic souls or runes are exchanged for a chosen hero.
class HeroExchange {
public:
    /// `closed` runs whenever the pop-up closes; `recruited` follows it when the hero has joined.
    HeroExchange(sceneScp& scene, std::function<void()> closed, std::function<void(int hIdx)> recruited);

    void showHeroGet(const hListStr& hero, const EpicSouls& epic);

private:
    void showFigure(const hListStr& hero);
    void summonHero(int order);
    void netHeroGet(int order);
    void requestHeroGet(const Reply& reply);
    void clickBtnGetBack();
    void close();

    sceneScp& scene_;
    std::function<void()> closed_;
    std::function<void(int)> recruited_;
    Node& popHeroGet_;
    PaymentOptions options_;
    int selectHeroIdx_ = -1;
};

}  // namespace sixfold::summon
