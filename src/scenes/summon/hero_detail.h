#pragma once

#include <functional>

#include "core/scene/scene_scp.h"
#include "scenes/summon/summon_records.h"

namespace sixfold::summon {

/// The page about a hero who cannot be recruited here, with a switch between the two illustrations.
class HeroDetail {
public:
    HeroDetail(sceneScp& scene, std::function<void()> closed);

    void showHeroDetail(const hListStr& hero);

private:
    void updateHeroImg();
    void clickBtnChange();
    void clickBtnDetailBack();

    sceneScp& scene_;
    std::function<void()> closed_;
    Node& popHeroDetail_;
    Node& cha1_;
    Node& cha2_;
    bool hasFirstImg_ = false;
    bool showsSecondImg_ = false;
};

}  // namespace sixfold::summon
