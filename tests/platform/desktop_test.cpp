#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include "platform/desktop_services.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace sixfold {
namespace {

TEST(PrivateFile, AKillDuringASaveLeavesTheOldOrTheNewContents) {
    const TempFolder folder;
    const auto file = folder.path() / "saved";
    // The two contents differ in length and in character, so a cut or mixed file equals neither.
    const std::string one(1 << 20, '1');
    const std::string two(1 << 19, '2');
    ASSERT_TRUE(writePrivateFile(file, one));
    for (int round = 1; round <= 20; ++round) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        // Only the child, where fork() returned 0, enters this loop, and it saves until it is
        // killed. The parent goes straight on.
        for (bool odd = false; saver == 0; odd = !odd) writePrivateFile(file, odd ? one : two);
        // The delay grows from 0.4 to 8 milliseconds, so the kills fall at different points of a
        // save.
        std::this_thread::sleep_for(std::chrono::microseconds(400 * round));
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        const auto left = readFile(file);
        ASSERT_TRUE(left == one || left == two) << "round " << round;
    }
}

TEST(PrivateFile, ARefusedSaveIsReported) {
    const TempFolder folder;
    // A regular file stands where the path needs a folder.
    EXPECT_FALSE(writePrivateFile(folder.write("file", "") / "below", "x"));
}

TEST(DesktopDevice, ItsIdIsStableAndItsOwn) {
    const TempFolder here;
    const TempFolder there;
    const std::string id = DesktopDevice(here.path()).uniqueId();
    EXPECT_EQ(DesktopDevice(here.path()).uniqueId(), id);
    EXPECT_NE(DesktopDevice(there.path()).uniqueId(), id);
}

TEST(DesktopSignIn, FailsOnALaterFrame) {
    DesktopPlayGames playGames;
    DesktopFacebook facebook;
    // Empty means no answer yet, which must stay distinct from a refusal.
    std::optional<bool> signedIn;
    bool facebookAnswered = false;
    playGames.authenticate([&](bool success) { signedIn = success; });
    facebook.logIn({}, [&] { facebookAnswered = true; });
    EXPECT_FALSE(signedIn.has_value() || facebookAnswered);

    playGames.poll();
    facebook.poll();
    EXPECT_EQ(signedIn, false);
    EXPECT_TRUE(facebookAnswered);
    EXPECT_FALSE(playGames.user() || facebook.userId());
}

}  // namespace
}  // namespace sixfold
