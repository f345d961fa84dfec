#pragma once

#include "scenes/battle/scene/battle.h"
#include "scenes/battle/sim/builtin_battles.h"
#include "tests/scenes/test_game.h"

namespace sixfold::battle {

/// A stage battle between the test battle's armies, which a test may change before it opens.
class StageBattleTest : public testing::Test {
protected:
    StageBattleTest() {
        game.stores().bTest = false;
        game.stores().handOver = setTest();
    }

    void open() { ASSERT_TRUE(game.play("open 030_battle; wait idle")); }
    battle& scene() { return static_cast<battle&>(game.scene()); }
    Unit& unit(int slot) { return scene().field.gUnit[slot]; }

    TestGame game;
};

}  // namespace sixfold::battle
