#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

class SafetyTest : public ServerTest {
protected:
    std::vector<std::string> everyEndpoint() const {
        std::vector<std::string> files;
        for (const auto& [file, handler] : server->endpoints().guarded) files.push_back(file);
        for (const auto& [file, handler] : server->endpoints().open) files.push_back(file);
        return files;
    }
};

// Every field that some endpoint reads, but for the account's, all holding `value`.
Form everyFieldAs(const std::string& value) {
    Form form;
    for (const char* name :
         {"attType", "bType", "coupon", "eIdx0", "eIdx1",   "form", "gIdx", "hIdx", "hIdx1", "hIdx2",
          "iCnt",    "iIdx",  "kind",   "lang",  "nClass",  "name", "new",  "old",  "order", "pIdx",
          "pType",   "pass2", "qIdx",   "sCnt",  "sCount",  "sIdx", "sNum", "slot", "str",   "type",
          "uIdx",    "uIdx0", "uIdx1",  "uIdx2", "uState0", "uuid", "win"}) {
        form.set({name, value});
    }
    return form;
}

TEST_F(SafetyTest, EveryEndpointOfAPlayerRefusesAWrongPasswordAndAMissingAccount) {
    for (const auto& [file, handler] : server->endpoints().guarded) {
        expectRefused(file, everyFieldAs("1").set({"pass", "guess"}), 91042);
        // The right password clears the count of wrong ones, which would soon shut the account.
        ASSERT_EQ(code("0110_title_user.php"), 1);
        expectRefused(file, everyFieldAs("1").set({"id", "' OR 1=1 --"}), 91045);
        expectRefused(file, everyFieldAs("1").set({"lType", 2}).set({"pId", "nobody"}), 91002);
        EXPECT_EQ(codeOf(nlohmann::json::parse(server->handle(file, {}))), 91005) << file;
    }
}

TEST_F(SafetyTest, HostileValuesGainNothingAndBreakNothing) {
    const std::string values[] = {"",
                                  "-7",
                                  "0002147483647",
                                  "-2147483648",
                                  "99999999999999999999",
                                  "1.5",
                                  "1 ",
                                  "'); DROP TABLE accounts;--",
                                  "\xff\xfe\"\\",
                                  std::string("1\0z", 3),
                                  "{0}",
                                  "../../x",
                                  std::string(5000, '9')};
    // These take no field, or give the same to any caller.
    const std::set<std::string> harmless{"0013_account_delete.php", "0111_title_user_version.php",
                                         "0402_main_hero_change.php", "0412_main_post_receive_all.php"};
    // The first look at a screen may set it up.
    for (const std::string& file : everyEndpoint()) {
        if (!harmless.contains(file)) call(file);
    }
    const std::string before = toJson(player());
    for (const std::string& file : everyEndpoint()) {
        if (harmless.contains(file)) continue;
        for (const std::string& value : values) {
            EXPECT_NE(code(file, everyFieldAs(value)), 91033) << file << " failed on " << value;
            ASSERT_EQ(toJson(player()), before) << file << " accepted " << value;
        }
    }
}

TEST_F(SafetyTest, NothingOneAccountSendsTouchesAnother) {
    const Form victim = account;
    const std::string before = toJson(player());
    join("rival");
    for (const auto& [file, handler] : server->endpoints().guarded) {
        for (const char* id : {"0", "1", "2", "4", "1300"})
            EXPECT_NE(code(file, everyFieldAs(id)), 91033) << file;
    }
    EXPECT_EQ(code("0013_account_delete.php"), 91089);
    account = victim;
    EXPECT_EQ(toJson(player()), before);
}

TEST_F(SafetyTest, AKillInTheMiddleOfPurchasesLeavesEachWholeOrAbsent) {
    // A platform account, so that no time goes into password hashing.
    trustPlatformIds = true;
    restart();
    account = {{"lType", 1}, {"pId", "buyer"}, {"vType", 0}};
    ASSERT_EQ(code("0120_title_Join.php"), 91029);
    constexpr int kRunes = 5'000'000;
    edit([](Player& player) { player.wallet = {.runes = kRunes}; });

    Random random(1);
    for (int round = 0; round < 100; ++round) {
        server.reset();
        int buying[2];
        ASSERT_EQ(pipe(buying), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            restart();
            close(buying[1]);
            for (;;) call("0421_main_cShop_buy.php", {{"gIdx", 11}, {"bType", 0}});
        }
        close(buying[1]);
        char nothing;
        EXPECT_EQ(read(buying[0], &nothing, 1), 0);
        close(buying[0]);
        usleep(random.between(0, 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        restart();
        const Wallet wallet = player().wallet;
        ASSERT_EQ(wallet.gold, (kRunes - wallet.runes) / 30 * 3000);
    }
    EXPECT_GT(player().wallet.gold, 0);
}

}  // namespace
}  // namespace sixfold::server
