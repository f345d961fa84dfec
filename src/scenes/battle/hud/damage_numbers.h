#pragma once

#include <deque>

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// The numbers, and the word for a miss, that float up from struck soldiers. They stand in the field, so the
/// camera moves them with the soldiers.
class DamageNumbers {
public:
    explicit DamageNumbers(battle& scene);

    /// A negative damage is a miss.
    void showDmg(const soldier& target, int damage, bool critical);
    /// They rise only while the fight runs, but grow old whenever the clock does.
    void updateDmg();
    void removeOld();

private:
    struct Floating {
        Node* node;
        float secondsLeft;
    };

    Node& add(const soldier& target, std::string_view part);

    battle& scene_;
    Node& view_;
    std::deque<Floating> floating_;
};

}  // namespace sixfold::battle
