#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "server/game_server.h"

namespace sixfold::server {

// A folder that is removed with everything in it when this goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::filesystem::path catalogueFolder();
Form ownAccount(const std::string& login, const std::string& password);
int codeOf(const nlohmann::json& reply);
// The first of `rows` whose `key` holds `value`. Throws when there is none.
nlohmann::json rowWith(const nlohmann::json& rows, const std::string& key, int value);

// A fresh server on a clock that stands still, with one new player signed in.
class ServerTest : public testing::Test {
protected:
    // A Monday at noon.
    static constexpr Seconds kStart = 20'458 * kDay + 12 * kHour;

    ServerTest();

    // The fields that `form` lacks are taken from `account`.
    nlohmann::json call(std::string_view endpoint, Form form = {});
    int code(std::string_view endpoint, const Form& form = {}) { return codeOf(call(endpoint, form)); }
    // Also checks that the saved player stays as it was.
    void expectRefused(std::string_view endpoint, const Form& form, int text);

    // Makes an account and signs in with it.
    void join(const std::string& login);
    Player player();
    void edit(const std::function<void(Player&)>& change) { server->withPlayer(account, change); }
    void advance(Seconds seconds) { now += seconds; }
    void restart(const std::filesystem::path& catalogue = catalogueFolder());

    ScratchFolder dataFolder;
    Seconds now = kStart;
    // Set before restart() by the tests that sign in through a platform.
    bool trustPlatformIds = false;
    std::optional<GameServer> server;
    Form account;
};

}  // namespace sixfold::server
