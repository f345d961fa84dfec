#pragma once

#include <vector>

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "scenes/summon/summon_records.h"

namespace sixfold::summon {

/// One thing that a card can give, and how often in a million summons.
struct sListStr {
    int name = 0;
    float per = 0;
};

/// The pop-up that lists what a card can give, and how likely each thing is.
class DropRates {
public:
    explicit DropRates(sceneScp& scene);

    void netSummonList(const summonStr& card);

private:
    void requestSummonList(const Reply& reply, int cardName);
    void showSummonList(const std::vector<sListStr>& slData, int cardName);
    void showSummonListItem(const std::vector<sListStr>& slData);
    void clickBtnListBack();

    sceneScp& scene_;
    Node& popList_;
    ListView list_;
};

}  // namespace sixfold::summon
