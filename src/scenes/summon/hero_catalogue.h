#pragma once

#include <vector>

#include "scenes/summon/arrival.h"
#include "scenes/summon/card_strip.h"
#include "scenes/summon/hero_detail.h"
#include "scenes/summon/hero_exchange.h"

namespace sixfold::summon {

/// The list of all heroes, highest grade first, which tells how each is obtained. It takes the place of the
/// card strip, and a tap on a hero opens the exchange or the detail page.
class HeroCatalogue {
public:
    HeroCatalogue(sceneScp& scene, CardStrip& cards, Arrival& arrival);

    void netHeroList();

private:
    void requestHeroList(const Reply& reply);
    void showHeroList();
    void showHeroListItem();
    void makeHeroItem(Node& entry, const hListStr& hero) const;
    void showCosts(Node& costs, const hListStr& hero) const;
    std::string statusText(const hListStr& hero) const;

    void selectHero(std::int64_t hIdx);
    void returnToList();
    void welcome(int hIdx);
    void clickBtnHeroBack();

    sceneScp& scene_;
    CardStrip& cards_;
    Arrival& arrival_;
    Node& panelHero_;
    ListView list_;
    HeroDetail detail_;
    HeroExchange exchange_;
    std::vector<hListStr> hlData_;
    EpicSouls epic_;
};

}  // namespace sixfold::summon
