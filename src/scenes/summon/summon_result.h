#pragma once

#include <functional>
#include <vector>

#include "core/scene/list_view.h"
#include "scenes/summon/arrival.h"
#include "scenes/summon/summon_records.h"

namespace sixfold::summon {

/// Reads what a summon gave and deals it out in a grid, once its heroes have been announced.
class SummonResult {
public:
    SummonResult(sceneScp& scene, FreePools& pools, Arrival& arrival, std::function<void()> closed);

    void requestSummonResult(const Reply& reply);

private:
    void showSummonResult(const std::vector<Reward>& rData, int getEpicSoul);
    void showResultGetList(const std::vector<Reward>& rData);
    void deal(float seconds);
    void clickBtnResultOk();

    sceneScp& scene_;
    FreePools& pools_;
    Arrival& arrival_;
    std::function<void()> closed_;
    Node& popResult_;
    ListView grid_;
    Vec2 gridHome_;
    float dealingTime_ = 0;
};

}  // namespace sixfold::summon
