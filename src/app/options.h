#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sixfold {

/// What the command line says.
struct Options {
    /// HOST[:PORT]; empty for the configuration's, or else the local server inside the process.
    std::string server;
    std::filesystem::path caFile;
    std::filesystem::path config;
    std::filesystem::path dataDir;
    std::string scene = "000_logo";
    std::optional<std::uint64_t> seed;
    int width = 1280, height = 720;
    bool verbose = false;
    std::filesystem::path script;
    /// Lets the local server take a platform's user id alone as a sign-in. The wire carries no proof of it,
    /// so only the driver, whose sign-ins are scripted, sets this.
    bool trustPlatformIds = false;
};

enum class Program { Game, Driver };

/// Fills `options`. Gives an exit code when the program is not to run: after the help or a mistake.
std::optional<int> parseOptions(int argc, char** argv, Program program, Options& options);

/// The game's folder among the user's data.
std::filesystem::path defaultDataDir();
/// The built assets, beside the folder of the running program.
std::filesystem::path assetsDir();

}  // namespace sixfold
