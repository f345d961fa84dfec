// The replies of a server that stops while it answers, over real connections.

#include <gmock/gmock.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include "tests/server/tls_session.h"
#include "tests/server/wire.h"

namespace sixfold::server {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

class ServerStopTest : public WireTest {};

// Counts the times that SIGPIPE is raised on a thread other than the test's, for as long as it lives: a
// server's write into a socket that has been shut down raises it.
class PipeCounter {
public:
    PipeCounter() {
        testThread = pthread_self();
        raised = 0;
        struct sigaction counting {};
        counting.sa_handler = count;
        sigaction(SIGPIPE, &counting, &before_);
    }
    PipeCounter(const PipeCounter&) = delete;
    PipeCounter& operator=(const PipeCounter&) = delete;
    ~PipeCounter() { sigaction(SIGPIPE, &before_, nullptr); }

    static int onServerThreads() { return raised; }

private:
    static void count(int) {
        if (!pthread_equal(pthread_self(), testThread)) ++raised;
    }

    static inline std::atomic<int> raised = 0;
    static inline pthread_t testThread{};
    struct sigaction before_ {};
};

// Runs `last` when it goes.
class AtEnd {
public:
    explicit AtEnd(std::function<void()> last) : last_(std::move(last)) {}
    AtEnd(const AtEnd&) = delete;
    AtEnd& operator=(const AtEnd&) = delete;
    ~AtEnd() { last_(); }

private:
    std::function<void()> last_;
};

// A request that the stop finds waiting for its turn is refused with 503, and its connection ends with it:
// no Keep-Alive; and nothing, not even a close_notify, is written once Connections has shut a socket down.
TEST_F(ServerStopTest, AReplyWhileTheServerStopsAsksToCloseAndNothingIsWrittenIntoAShutSocket) {
    join("holder");
    join("waiter");
    const PipeCounter pipes;
    std::jthread stop;
    // However the test ends, the held request goes on, and so the stop can end.
    const AtEnd letGo([this] { turn_.letGo(); });
    turn_.holdNext();
    TlsSession holder(tlsContext_, server_->port());
    holder.send(nameChangeRequest("holder", "holdera"));
    ASSERT_TRUE(turn_.waitUntilHeld());
    // The holder keeps the game's lock while its clock is held, and the waiter waits for it once its request
    // has come whole, which it has once it outlives the time that a request has to come, 2 s.
    TlsSession waiter(tlsContext_, server_->port());
    waiter.send(nameChangeRequest("waiter", "waitera"));
    std::string waiterReply = waiter.receive(2500ms);
    ASSERT_TRUE(waiter.open) << "the waiter's request was not taken whole in time";
    // A head that keeps coming is cut off only by the stop, which closes the game first, within that time.
    TlsSession slow(tlsContext_, server_->port());
    slow.send("POST / HTTP/1.1\r\nX-Slow: ");
    const auto slowStart = steady_clock::now();
    stop = std::jthread([this] { server_.reset(); });
    while (slow.open && steady_clock::now() - slowStart < 1500ms) {
        slow.send("x");
        slow.receive(20ms);
    }
    ASSERT_FALSE(slow.open) << "the stop did not begin in time";
    turn_.letGo();
    const std::string holderReply = holder.receive(1s);
    waiterReply += waiter.receive(1s);
    stop.join();

    EXPECT_THAT(holderReply, testing::StartsWith("HTTP/1.1 200"));
    // Written once the stop had begun, however late: the connection's last.
    EXPECT_THAT(holderReply, HasSubstr("\r\nConnection: close\r\n"));
    EXPECT_THAT(waiterReply, testing::StartsWith("HTTP/1.1 503"));
    EXPECT_THAT(waiterReply, HasSubstr("\r\nConnection: close\r\n"));
    EXPECT_THAT(waiterReply, Not(HasSubstr("Keep-Alive")));
    EXPECT_EQ(PipeCounter::onServerThreads(), 0);
    EXPECT_EQ(namesOf({"holder", "waiter"}), (std::vector<std::string>{"holdera", ""}));
}

TEST(LocalServerSignalsTest, TheServerIgnoresSigpipeItselfOnceItStarts) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    struct sigaction before {};
    sigaction(SIGPIPE, &plain, &before);
    ScratchFolder folder;
    {
        const LocalServer server({.dataDir = folder.path(), .catalogueDir = catalogueFolder()});
        struct sigaction now {};
        sigaction(SIGPIPE, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
    }
    sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace
}  // namespace sixfold::server
