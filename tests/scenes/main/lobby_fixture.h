#pragma once

#include <nlohmann/json.hpp>

#include "scenes/main/lobby.h"
#include "tests/scenes/test_game.h"

namespace sixfold::main {

/// A fresh account that has claimed its daily reward and stands in the lobby.
class LobbyTest : public testing::Test {
protected:
    using Json = nlohmann::json;

    void SetUp() override {
        ASSERT_TRUE(game.play("back; wait state 2; back; wait shown panelMain/Top/Event"));
    }

    /// Loads the lobby again, from a reply that `edit` changes.
    testing::AssertionResult reload(std::function<void(Json&)> edit) {
        game.editNext("0400", std::move(edit));
        return game.play("resume; wait idle");
    }

    /// The same with some values of the player's record replaced.
    testing::AssertionResult reloadWith(const Json& values) {
        return reload([values](Json& reply) { reply["main"][0].update(values); });
    }

    bool shows(std::string_view path) const {
        const Node* node = game.scene().root().find(path);
        return node && node->visible();
    }

    TestGame game{"040_main"};
    mainstr& player = game.stores().mData;
    Settings& settings = game.game().settings;
};

}  // namespace sixfold::main
