/*
 * Gives the server tests their scratch folders, helpers for replies, and a GameServer driven
 * in-process through handle(), without a network. The constructor starts the server before it
 * joins the first player, since joining is itself a request.
 */
#include "tests/server/fixture.h"

#include <cstdlib>

namespace sixfold::server {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "sixfold-server-XXXXXX";
    // mkdtemp makes the folder and writes its name over the X's in place, so it needs the string's
    // own buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path catalogueFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "../assets/catalogue";
}

Form ownAccount(const std::string& login, const std::string& password) {
    return {{"lType", -1}, {"pId", ""}, {"id", login}, {"pass", password}, {"vType", 0}};
}

int codeOf(const nlohmann::json& reply) {
    return reply.at("code").at("type");
}

nlohmann::json rowWith(const nlohmann::json& rows, const std::string& key, int value) {
    for (const nlohmann::json& row : rows) {
        if (row.at(key) == value) return row;
    }
    throw std::runtime_error("No row has " + key + " " + std::to_string(value));
}

ServerTest::ServerTest() {
    restart();
    join("captain");
}

nlohmann::json ServerTest::call(std::string_view endpoint, Form form) {
    return nlohmann::json::parse(server->handle(endpoint, form.fillFrom(account)));
}

void ServerTest::expectRefused(std::string_view endpoint, const Form& form, int text) {
    // Players are compared as JSON text, so a change to any field that toJson writes shows.
    const std::string before = toJson(player());
    EXPECT_EQ(code(endpoint, form), text) << endpoint;
    EXPECT_EQ(toJson(player()), before) << endpoint;
}

void ServerTest::join(const std::string& login) {
    account = ownAccount(login, "secret of " + login);
    EXPECT_EQ(code("0120_title_Join.php", {{"pass2", account.text("pass")}}), 91029);
}

Player ServerTest::player() {
    Player copy;
    edit([&](const Player& saved) { copy = saved; });
    return copy;
}

void ServerTest::restart(const fs::path& catalogue) {
    // emplace destroys the old server before it builds the new one on the same data folder, so
    // saved players carry over.
    server.emplace(ServerOptions{.dataDir = dataFolder.path(),
                                 .catalogueDir = catalogue,
                                 .seed = 1,
                                 .clock = [this] { return now; },
                                 .trustPlatformIds = trustPlatformIds});
}

}  // namespace sixfold::server
