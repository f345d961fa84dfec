/*
 * Turns the command line into Options and finds the folders for saves and assets. The parser
 * writes straight into the caller's Options, except for the window size, which is copied over
 * after a successful parse. An option that is not given keeps its default.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace sixfold {

std::optional<int> parseOptions(int argc, char** argv, Program program, Options& options) {
    const bool driver = program == Program::Driver;
    CLI::App app(driver ? "Plays Sixfold without a window, one command a line."
                        : "Sixfold, a tactics role-playing game.");
    app.add_option("--server", options.server, "Play on this server instead of the local one")
        ->type_name("HOST[:PORT]");
    app.add_option("--ca-file", options.caFile, "The certificate to trust")->check(CLI::ExistingFile);
    app.add_option("--config", options.config, "Hosts, addresses, ids and check values")->type_name("FILE");
    app.add_option("--data-dir", options.dataDir, "Where settings and saves live")->type_name("DIR");
    app.add_option("--scene", options.scene, "The first scene")->type_name("NAME");
    app.add_option("--seed", options.seed, "Makes chance repeat itself");
    // Starts from the defaults, so that without --size the copy at the end changes nothing. The
    // text 1280x720 is split at the x, and each half must lie within 100 to 8192.
    std::pair size{options.width, options.height};
    app.add_option("--size", size, "The window's size")
        ->delimiter('x')
        ->check(CLI::Range(100, 8192))
        ->type_name("WxH");
    app.add_flag("--verbose", options.verbose, "Write the debug log to standard error");
    if (driver)
        app.add_option("script", options.script, "Commands; standard input without it")
            ->check(CLI::ExistingFile);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives as a ParseError too. The exit call prints what is due and
        // gives 0 for help and another code for a mistake.
        return app.exit(error);
    }
    std::tie(options.width, options.height) = size;
    return std::nullopt;
}

std::filesystem::path defaultDataDir() {
    const auto folder = [](const char* variable) {
        // A path must not be built from a null pointer, so an unset variable becomes an empty
        // path, which is not absolute.
        const char* value = std::getenv(variable);
        return std::filesystem::path(value ? value : "");
    };
    const auto data = folder("XDG_DATA_HOME");
    // With HOME at /home/user and no absolute XDG_DATA_HOME this gives
    // /home/user/.local/share/sixfold.
    return (data.is_absolute() ? data : folder("HOME") / ".local/share") / "sixfold";
}

std::filesystem::path assetsDir() {
    // The link leads to the running program wherever it was started from. A program at
    // /opt/game/bin/sixfold gives /opt/game/assets: one parent_path drops the file name, the other
    // its folder.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
}

}  // namespace sixfold
