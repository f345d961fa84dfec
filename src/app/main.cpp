/*
 * Reads the options, builds the connection, the services, the app and the window, and runs frames
 * until the window closes or the game asks to quit. A standard exception from play ends as a
 * message on standard error and exit code 1.
 */
#include <chrono>
#include <iostream>
#include <thread>

#include "app/app.h"
#include "app/connection.h"
#include "engine/audio/audio.h"
#include "engine/window.h"
#include "platform/desktop_services.h"

namespace sixfold {
namespace {

void runFrames(App& app, Window& window) {
    using Time = std::chrono::steady_clock;
    auto last = Time::now();
    // The planned end of the current frame. It moves on by one frame period at a time, so at 60
    // frames a second a frame that took 10 ms sleeps for about 6.7 ms.
    auto due = last;
    while (window.pollEvents() && !app.game.device.quitRequested()) {
        const auto now = Time::now();
        // The exchange hands back the previous frame's start and stores this one, so the time
        // passed on includes drawing and sleeping.
        app.runFrame(std::chrono::duration<float>(now - std::exchange(last, now)).count());
        if (!window.minimised()) window.draw();

        // A late frame is not made up for by hurrying the next ones.
        due = std::max(due + Time::duration(std::chrono::seconds(1)) / app.engine.clock.targetFrameRate,
                       Time::now());
        std::this_thread::sleep_until(due);
    }
}

void play(const Options& options) {
    // Locals are destroyed in reverse order: the window goes before the app it draws, and the app
    // before the services and the connection it was given.
    const Connection connection(options);
    const auto audio = makeMixerAudio(assetsDir());
    DesktopPlayGames playGames;
    DesktopFacebook facebook;
    DesktopPush push;
    DesktopDevice device(options.dataDir);
    App app(options, connection.config(), {connection.http(), *audio, playGames, facebook, push, device});
    Window window(app.engine, "Sixfold", Window::Kind::OnDesktop);
    runFrames(app, window);
}

}  // namespace
}  // namespace sixfold

int main(int argc, char** argv) {
    using namespace sixfold;
    Options options;
    if (const auto exitCode = parseOptions(argc, argv, Program::Game, options)) return *exitCode;
    if (options.dataDir.empty()) options.dataDir = defaultDataDir();
    startLog(options.verbose);
    try {
        play(options);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "sixfold: " << error.what() << '\n';
        return 1;
    }
}
