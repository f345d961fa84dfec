#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <system_error>

#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

/// What a child that buys has done, in memory that it shares with the test.
struct Progress {
    // Database statements begun and ended since its server opened: a purchase begins and ends several.
    std::atomic<int> steps = 0;
    std::atomic<int> perPurchase = 0;  // the steps of its first purchase
    std::atomic<int> killAt = 0;       // the step that it tells the test of, once the test has set it
    // Each moves by one write, so that a kill between any two leaves them true.
    std::atomic<int> begun = 0, finished = 0;

    void reset() { steps = perPurchase = killAt = begun = finished = 0; }
    bool underWay() const { return begun > finished; }
};
static_assert(std::atomic<int>::is_always_lock_free);

class SharedProgress {
public:
    SharedProgress()
        : memory_(
              mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {
        if (memory_ == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
        new (memory_) Progress;
    }
    SharedProgress(const SharedProgress&) = delete;
    SharedProgress& operator=(const SharedProgress&) = delete;
    ~SharedProgress() { munmap(memory_, sizeof(Progress)); }

    Progress& operator*() const { return *static_cast<Progress*>(memory_); }

private:
    void* memory_;
};

/// A pipe on which a child tells the test, a byte at a time, that what the test waits for may hold. Once the
/// child has started, the test keeps only the end that it reads, so that the pipe ends when the child does.
class ChildNews {
public:
    ChildNews() {
        if (pipe(ends_) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    }
    ChildNews(const ChildNews&) = delete;
    ChildNews& operator=(const ChildNews&) = delete;
    ~ChildNews() {
        for (const int end : ends_) {
            if (end >= 0) close(end);
        }
    }

    // In the child. A child that cannot tell ends, which the test hears.
    void tell() const {
        const char news = 1;
        if (write(ends_[1], &news, 1) != 1) _exit(1);
    }
    // In the test, once the child has started.
    void listen() {
        close(ends_[1]);
        ends_[1] = -1;
    }
    /// Waits until `holds`, without spinning; false when the child has ended first.
    bool awaitChild(const std::function<bool()>& holds) const {
        char news;
        while (!holds()) {
            if (read(ends_[0], &news, 1) != 1) return false;
        }
        return true;
    }

private:
    int ends_[2];
};

// SQLite hands its hook for new connections nothing of ours, so the child counts into this and tells the test
// through that.
Progress* counted = nullptr;
const ChildNews* news = nullptr;

int countStep(unsigned, void*, void*, void*) {
    if (++counted->steps == counted->killAt) news->tell();
    return 0;
}

int countSteps(sqlite3* connection, const char**, const sqlite3_api_routines*) {
    return sqlite3_trace_v2(connection, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, countStep, nullptr);
}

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

    SharedProgress shared;
    Progress& progress = *shared;
    Random random(1);
    int cutShort = 0;
    for (int round = 0; round < 100; ++round) {
        const int goldBefore = player().wallet.gold;
        server.reset();
        progress.reset();
        ChildNews childNews;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            counted = &progress;
            news = &childNews;
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&countSteps));
            restart();
            progress.steps = 0;
            for (;;) {
                ++progress.begun;
                call("0421_main_cShop_buy.php", {{"gIdx", 11}, {"bType", 0}});
                if (progress.perPurchase == 0) {
                    progress.perPurchase = progress.steps.load();
                    childNews.tell();
                }
                ++progress.finished;
            }
        }
        childNews.listen();
        // Some purchases are finished, and the kill comes at one of the steps of the next.
        ASSERT_TRUE(childNews.awaitChild([&] { return progress.perPurchase > 0; }));
        const int letFinish = random.between(1, 3);
        const int target = letFinish * progress.perPurchase + random.between(1, progress.perPurchase);
        // A child already past it says nothing more, but then the wait sees its steps.
        progress.killAt = target;
        ASSERT_TRUE(childNews.awaitChild([&] { return progress.steps >= target; }));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        restart();
        const Wallet wallet = player().wallet;
        ASSERT_EQ(wallet.gold, (kRunes - wallet.runes) / 30 * 3000);
        // What the child finished is all there, and what the kill caught is there or not.
        const int bought = (wallet.gold - goldBefore) / 3000;
        const int caught = bought - progress.finished;
        ASSERT_GE(progress.finished, letFinish);
        ASSERT_TRUE(caught == 0 || (caught == 1 && progress.underWay()))
            << bought << " bought, " << progress.finished << " finished";
        cutShort += progress.underWay() && caught == 0;
    }
    // Kills that came only between purchases would prove nothing.
    EXPECT_GT(cutShort, 0);
}

}  // namespace
}  // namespace sixfold::server
