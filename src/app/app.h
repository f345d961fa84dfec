#pragma once

#include "app/options.h"
#include "core/game.h"
#include "engine/engine.h"

namespace sixfold {

class LeavingScene;

/// The whole game without a window or a clock: the stores, the engine and the scenes, wired together and
/// standing in the first scene. Whoever owns it steps it.
class App {
public:
    /// Throws, naming the file, when a text pack or a layout is missing or malformed.
    App(const Options& options, const Config& config, Services services);

    void runFrame(float realSeconds);
    LeavingScene& scene() const;

    Game game;
    Engine engine;
};

/// Sends the log to standard error; the debug lines only when `verbose`.
void startLog(bool verbose);

}  // namespace sixfold
