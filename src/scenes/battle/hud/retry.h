#pragma once

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// Fights the same stage again. After a reported battle that is a new start, which the server charges for;
/// otherwise the same armies simply enter once more.
class Retry {
public:
    explicit Retry(battle& scene);

private:
    void clickBtnRetake();
    void netPlayReStart();
    void requestPlayReStart(const Reply& reply);
    void reload();

    battle& scene_;
};

/// A tutorial on the stage map is due, and the player should go back to meet it.
bool tutorialForbidsRetry(Game& game);

}  // namespace sixfold::battle
