#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace sixfold {

/// What differs between deployments of the game. The defaults suit play against the local server.
struct Config {
    /// Reads a JSON object whose members are named as the fields below; each may be left out. Throws,
    /// naming the file, when it is missing or malformed or has a member that is not known.
    static Config load(const std::filesystem::path& file);

    /// HOST or HOST:PORT of the game server. Empty means the local server, whose address the application
    /// fills in once it runs.
    std::string gameHost;
    /// The site with the terms of service and the privacy policy.
    std::string webHost = "sixfold.example";
    std::string communityUrl = "https://sixfold.example/community";
    std::string supportAddress = "support@sixfold.example";
    std::string packageId = "example.sixfold";
    std::string facebookAppId;
    /// One for each chapter cleared.
    std::array<std::string, 6> achievementIds{"chapter1", "chapter2", "chapter3",
                                              "chapter4", "chapter5", "chapter6"};
    /// Six characters each; they key the digests of the settings store.
    std::array<std::string, 5> checkValues{"k7Rw2p", "Zq94nB", "e3Xv8T", "Hm5c1y", "u6LdA0"};
};

}  // namespace sixfold
