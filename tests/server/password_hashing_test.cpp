// Argon2 is slow on purpose, so only the requests that set a password may have one hashed: no other request
// can be made to spend that time by sending a password twice.

#include <future>

#include "tests/server/fixture.h"
#include "tests/server/held_turn.h"

namespace sixfold::server {
namespace {

using namespace std::chrono_literals;

constexpr auto kJoin = "0120_title_Join.php";
constexpr auto kBreakLink = "0012_account_break.php";

TEST(PasswordHashingTest, OnlyJoiningAndBreakingALinkHashBeforeTheirTurn) {
    const ScratchFolder folder;
    HeldTurn turn(20'458 * kDay);
    GameServer game({.dataDir = folder.path(), .catalogueDir = catalogueFolder(), .clock = turn.clock()});
    // Whether the request is turned away unbegun.
    const auto turnedAway = [&game](std::string_view endpoint, const Form& form) {
        return std::async(std::launch::async, [&game, endpoint, form] {
            try {
                game.handle(endpoint, form);
                return false;
            } catch (const GameServer::Closed&) {
                return true;
            }
        });
    };
    turn.holdNext();
    std::future<bool> held = turnedAway("0000_input_check.php", {{"str", "rider"}, {"type", 0}});
    EXPECT_TRUE(turn.waitUntilHeld());
    game.close();

    // Hashing closes with the game, so a request that would hash is turned away at once, while one that
    // would not waits for its turn behind the one held.
    const Form twice{{"id", "rider"}, {"pass", "secret123"}, {"pass2", "secret123"}, {"vType", 0}};
    std::future<bool> waiting[] = {turnedAway("0110_title_user.php", twice),
                                   turnedAway("0400_main.php", twice),
                                   turnedAway("0010_account_linking.php", twice)};
    std::future<bool> hashing[] = {turnedAway(kJoin, twice), turnedAway(kBreakLink, twice)};
    for (std::future<bool>& request : hashing) EXPECT_EQ(request.wait_for(10s), std::future_status::ready);
    for (std::future<bool>& request : waiting) {
        EXPECT_EQ(request.wait_for(0s), std::future_status::timeout) << "held back at the hashing";
    }
    turn.letGo();

    EXPECT_FALSE(held.get());
    for (std::future<bool>& request : waiting) EXPECT_TRUE(request.get());
    for (std::future<bool>& request : hashing) EXPECT_TRUE(request.get());
}

}  // namespace
}  // namespace sixfold::server
