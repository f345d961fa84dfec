/*
 * Runs the game server in the foreground: the command line fills the options, the server is built
 * from them, and the main thread sleeps until SIGINT or SIGTERM while the server's own threads
 * answer. Leaving the wait destroys the server. An exception on the way becomes one line on stderr
 * and a failing exit status.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>

#include "server/local_server.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultPort = 8443;

fs::path defaultDataDir() {
    // An empty XDG_DATA_HOME counts as unset. With neither variable the folder is relative to the
    // working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "sixfold";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/sixfold";
}

void serveUntilStopped(const sixfold::server::ServerOptions& options) {
    // Blocked before the server's threads exist, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const sixfold::server::LocalServer server(options);
    fmt::print("Listening. Play with: sixfold --server 127.0.0.1:{} --ca-file {}\n", server.port(),
               server.certificate().string());
    // Into a pipe or a file stdout is fully buffered, so the line would otherwise stay unseen
    // during the wait.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) try {
    // The catalogue is found from the program's own path: /opt/six/bin/server reads
    // /opt/six/assets/catalogue.
    sixfold::server::ServerOptions options{
        .dataDir = defaultDataDir(),
        .catalogueDir = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets/catalogue",
        .port = kDefaultPort};

    CLI::App app("Sixfold's game server, for this machine only.");
    app.add_option("--port", options.port, "Port on 127.0.0.1; 0 takes any free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Folder of the saves and of server.crt")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Makes drops and summons repeatable");
    app.add_flag(
        "--trust-platform-ids", options.trustPlatformIds,
        "Take a platform's user id alone as a sign-in; only for clients whose sign-ins are scripted");
    // Returns from main on --help or a bad option, before a server starts.
    CLI11_PARSE(app, argc, argv);

    serveUntilStopped(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "sixfold-server: {}\n", error.what());
    return EXIT_FAILURE;
}
