/*
 * Wires the game to the engine, registers a factory for each scene and steps both once a frame,
 * the game first. Callbacks tie the two: the services set the engine's time scale, and the engine
 * asks the game for its texts.
 */
#include "app/app.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <random>

#include "core/scene/scene_scp.h"
#include "scenes/scenes.h"

namespace sixfold {
namespace {

// Runs while game is being built, before engine exists. The callback only stores a reference to
// the App and must not be called until the engine has been constructed.
Services withTimeScale(Services services, App& app) {
    services.setTimeScale = [&app](float scale) { app.engine.clock.timeScale = scale; };
    return services;
}

}  // namespace

App::App(const Options& options, const Config& config, Services services)
    : game({assetsDir(), options.dataDir, config, options.seed.value_or(std::random_device()())},
           withTimeScale(std::move(services), *this)),
      engine(assetsDir(), [this](int id) { return game.texts.getText(id); }) {
    engine.screen.pixels = Vec2(options.width, options.height);
    for (const SceneEntry& entry : allScenes()) {
        // The factory holds this App's address, so the App must stay where it was built.
        engine.addScene(entry.name, [this, entry](Layout layout) -> std::unique_ptr<Scene> {
            return entry.create({game, engine, std::move(layout)});
        });
    }
    // The first scene prepares the settings and the stores for any other.
    engine.openScene(Options().scene);
    // With the default scene option the wanted scene is already open and is not opened twice.
    if (options.scene != engine.sceneName()) engine.openScene(options.scene);
}

void App::runFrame(float realSeconds) {
    game.update();
    engine.runFrame(realSeconds);
}

LeavingScene& App::scene() const {
    // The cast is unchecked, so every scene in allScenes must derive from LeavingScene.
    return static_cast<LeavingScene&>(engine.scene());
}

void startLog(bool verbose) {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_sink_mt>()));
    spdlog::set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
}

}  // namespace sixfold
