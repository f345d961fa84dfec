#pragma once

#include "core/scene/scene_scp.h"
#include "engine/layout/layout.h"
#include "tests/scenes/test_game.h"
#include "tests/support/temp_folder.h"

namespace sixfold {

/// A game in a bare scene whose layout the test writes.
class SharedViews : public testing::Test {
protected:
    sceneScp& open(const std::string& elements) {
        const TempFolder layouts;
        std::filesystem::copy(builtAssets() / "layouts", layouts.path(),
                              std::filesystem::copy_options::recursive);
        layouts.write("bare.xml", "<layout>" + elements + R"(<include file="common/scaffold"/></layout>)");
        // The engine wants a layout file of the scene's name; that one lends only its size.
        game.engine().addScene("common/scaffold", [this, &layouts](Layout standIn) {
            Layout layout = LayoutLibrary(layouts.path()).build("bare", context_);
            layout.root->placement = standIn.root->placement;
            return std::make_unique<sceneScp>(SceneSetup{game.game(), game.engine(), std::move(layout)},
                                              SceneTable{ENUM_SCENE::TEST, "Test", 1, 2, 3, 4});
        });
        game.engine().openScene("common/scaffold");
        return static_cast<sceneScp&>(game.scene());
    }

    TestGame game;
    const Texts& texts = game.game().texts;

private:
    NodeContext context_{game.engine().resources, [this](int id) { return texts.getText(id); }};
};

}  // namespace sixfold
