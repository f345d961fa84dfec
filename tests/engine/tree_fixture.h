/*
 * Gives tests a private asset folder, an engine on top of it and shorthand for input. The
 * constructor fills the folder, open() writes the layout and starts a new engine on it, and send()
 * and tap() then play events frame by frame. Since open() replaces the engine, nodes from an
 * earlier call must not be used after it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/ui/picking.h"

namespace sixfold {

/// An engine on the built theme, whose one scene is made from a layout that the test writes.
class TreeTest : public testing::Test {
protected:
    struct PlainScene : Scene {
        using Scene::Scene;
        void runFrame() override {}
    };

    TreeTest() {
        std::filesystem::create_directories(assets / "layouts");
        // The built assets are found from the executable's real place, whatever the working
        // directory.
        const auto built = std::filesystem::canonical("/proc/self/exe").parent_path() / "../assets";
        for (const char* file : {"layouts/theme.xml", "layouts/fonts.xml"}) {
            std::filesystem::copy(built / file, assets / file);
        }
        // Pictures are only read, so a link will do; remove_all() later deletes the link and not
        // its target. The layouts folder is a real one because open() writes into it.
        std::filesystem::create_directory_symlink(built / "02_image", assets / "02_image");
    }
    ~TreeTest() override { std::filesystem::remove_all(assets); }

    /// The scene knows the handler "note", which records the clicked node's name.
    Node& open(const std::string& elements) {
        std::ofstream(assets / "layouts/test.xml") << "<layout>" << elements << "</layout>";
        engine = std::make_unique<Engine>(assets, [](int id) { return "text " + std::to_string(id); });
        engine->addScene("test", [this](Layout layout) {
            auto scene = std::make_unique<PlainScene>(std::move(layout));
            scene->bind("note", [this](Node& button) { clicks.push_back(button.name()); });
            return scene;
        });
        engine->openScene("test");
        return engine->scene().root();
    }

    void send(InputEvent event) {
        engine->input.post(std::move(event));
        engine->runFrame(1.F / 30);
    }
    // Tests speak in canvas units, whereas events carry screen pixels.
    void send(InputEvent::Kind kind, Vec2 canvas, int finger = 0) {
        send({kind, engine->screen.canvasToPixels()(canvas), finger});
    }
    void tap(Vec2 canvas) {
        send(InputEvent::Kind::Down, canvas);
        send(InputEvent::Kind::Up, canvas);
    }

    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("sixfold-tree-" + std::to_string(getpid()));
    std::unique_ptr<Engine> engine;
    std::vector<std::string> clicks;
};

}  // namespace sixfold
