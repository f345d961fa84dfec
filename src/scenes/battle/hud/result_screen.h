#pragma once

#include "core/scene/list_view.h"
#include "scenes/battle/hud/battle_report.h"
#include "scenes/battle/scene/battle.h"
#include "scenes/common/hero_reveal.h"

namespace sixfold::battle {

/// What came of a battle: the units' experience, the heroes' affection and injuries, the spoils of a victory
/// or advice after a defeat, and the price of another try.
class ResultScreen {
public:
    explicit ResultScreen(battle& scene);

    void showResult(const BattleReport& report);
    /// A test battle has no report, only a winner.
    void showResultTest();

private:
    bool won() const { return scene_.field.win == SIDE::MY; }
    ListView listOf(std::string_view view, std::string_view item) const;

    void showResultUnitList(const BattleReport& report);
    void showResultHeroList(const BattleReport& report);
    void showHero(Node& cell, const hero& subject, const heroAff& change, bool injured) const;
    void showResultRewardList(const BattleReport& report);
    void showResultNoticeList();
    void stageRecodeData(const BattleReport& report);
    void clickBtnEnd();

    battle& scene_;
    Node& panel_;
    heroRevealPopUp reveals_;
};

}  // namespace sixfold::battle
