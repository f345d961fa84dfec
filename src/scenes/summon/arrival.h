#pragma once

#include <span>

#include "core/scene/scene_scp.h"
#include "scenes/common/hero_reveal.h"

namespace sixfold::summon {

/// How whatever is summoned or recruited appears: out of a burst of light, with an announcement for each
/// hero. The light takes no input, so it keeps nobody waiting.
class Arrival {
public:
    explicit Arrival(sceneScp& scene);

    void present(std::span<const Reward> rewards);
    void present(int hIdx, int hName, std::string_view hImg);
    /// Whether an announcement still covers the screen.
    bool announcing() const { return reveals_.bPopHero(); }

private:
    Routine burst();

    sceneScp& scene_;
    heroRevealPopUp reveals_;
};

}  // namespace sixfold::summon
