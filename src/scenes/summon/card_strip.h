#pragma once

#include <functional>
#include <vector>

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "scenes/summon/summon_records.h"

namespace sixfold::summon {

/// The scene's first screen: a card for each summon on offer, and a last one that leads to the hero
/// catalogue. It keeps the clocks of the free summons and of the limited cards.
class CardStrip {
public:
    /// What the buttons of the cards lead to.
    struct Actions {
        std::function<void(const summonStr&, SummonOrder, bool free)> summon;
        std::function<void(const summonStr&)> showRates;
        std::function<void()> openCatalogue;
    };

    CardStrip(sceneScp& scene, FreePools& pools, Actions actions);

    void netSummon();
    void showSummonMain();
    void hide() { panelMain_.hide(); }

private:
    void requestSummon(const Reply& reply);
    void addSummonHero();
    const FreePool* poolOf(const summonStr& card) const;
    bool isFree(const summonStr& card, SummonOrder order) const;

    void showSummonItem();
    void showCard(Node& cell, const summonStr& card);
    void setSummonItemBtn(Node& cell, const summonStr& card);
    void addButton(Node& row, const summonStr& card, SummonOrder order);
    void showClock(Node& cell, const summonStr& card) const;
    std::string poolText(const FreePool& pool) const;
    void summonUpdateTimer();

    sceneScp& scene_;
    FreePools& pools_;
    Actions actions_;
    Node& panelMain_;
    ListView strip_;
    /// Where the strip stands when it holds three cards or more.
    float stripX_;
    std::vector<summonStr> summonData_;
};

}  // namespace sixfold::summon
