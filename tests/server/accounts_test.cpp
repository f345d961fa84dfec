/*
 * Checks accounts from sign-in to deletion by posting forms to the server's endpoints and
 * comparing the result codes. The fixture's account fills in the login and password, and a test
 * overrides only the fields it is about. Time is moved by hand, so lockouts, bans and maintenance
 * can be checked to the second. Platform sign-ins are accepted only after trustPlatformIds is set
 * and the server restarted, which a derived fixture does for its tests.
 */
#include <fstream>

#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

constexpr auto kLogin = "0110_title_user.php";
constexpr auto kJoin = "0120_title_Join.php";

class AccountsTest : public ServerTest {
protected:
    // A platform sign-in on a device that also holds the fixture's login and password.
    Form platform(const std::string& id) const { return Form(account).set({"lType", 1}).set({"pId", id}); }

    // Edits a scratch copy, so the real catalogue stays as it is. Only the top-level keys named in
    // the changes are replaced; the rest of service.json is kept.
    void restartWithService(const nlohmann::json& changes) {
        std::filesystem::copy(
            catalogueFolder(), edited_.path(),
            std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        nlohmann::json service = nlohmann::json::parse(std::ifstream(edited_.path() / "service.json"));
        service.update(changes);
        // The stream is a temporary, closed at the end of this statement, so the text is fully
        // written before the restart reads it.
        std::ofstream(edited_.path() / "service.json") << service;
        restart(edited_.path());
    }

private:
    ScratchFolder edited_;
};

// For the tests that sign in through a platform, as only scripted sign-ins may.
class TrustingAccountsTest : public AccountsTest {
protected:
    TrustingAccountsTest() {
        // Set before the restart, because the base fixture's server is already running without it.
        trustPlatformIds = true;
        restart();
    }
};

TEST_F(AccountsTest, LoginTellsKnownUnknownAndWrongApartAndAlwaysCarriesTheTables) {
    // An empty form stands for the fixture's own login. CAPTAIN shows that ids ignore case, and an
    // unknown id gives 0 rather than an error.
    const std::pair<Form, int> cases[] = {{{}, 1},
                                          {{{"id", "CAPTAIN"}}, 1},
                                          {{{"id", "stranger"}}, 0},
                                          {{{"pass", "guess"}}, 91042},
                                          {{{"vType", 1}}, 92008},
                                          {{{"lType", 0}}, 91002},
                                          {{{"lType", 1}}, 91002}};
    for (const auto& [form, expected] : cases) {
        const nlohmann::json reply = call(kLogin, form);
        EXPECT_EQ(codeOf(reply), expected);
        EXPECT_FALSE(reply.at("lv").empty()) << expected;
    }
    // Once this endpoint has been sent version type 1, the login that was turned away with 92008
    // above is let in.
    EXPECT_EQ(code("0111_title_user_version.php", {{"vType", 1}}), 0);
    EXPECT_EQ(code(kLogin, {{"vType", 1}}), 1);
}

TEST_F(AccountsTest, IdsAndNamesFollowTheirRules) {
    ASSERT_EQ(code("0210_talk_name.php", {{"name", "Aldric"}}), 0);
    // Type 0 checks a login id and type 1 a player's name. The good answers are 91018 and 91026;
    // every other code is a reason for refusal. Names are measured in characters, not bytes:
    // twelve Hangul syllables pass although they take 36 bytes, and a thirteenth is too many. The
    // two escaped strings are a UTF-8 sequence cut short and an overlong one. Aldric is taken
    // beforehand so that the lower-case spelling collides with it.
    const std::tuple<int, std::string, int> cases[] = {{0, "rider7", 91018},
                                                       {0, "", 91011},
                                                       {0, "abc", 91012},
                                                       {0, std::string(17, 'a'), 91013},
                                                       {0, "a';--x", 91014},
                                                       {0, "기사단장님", 91014},
                                                       {0, "Captain", 91015},
                                                       {0, "two words", 91016},
                                                       {1, "가나다라마바사아자차카타", 91026},
                                                       {1, "騎士リオラ", 91026},
                                                       {1, "", 91019},
                                                       {1, "가", 91020},
                                                       {1, "가나다라마바사아자차카타파", 91021},
                                                       {1, "<color>", 91022},
                                                       {1, "{0}", 91022},
                                                       {1, "ab\xea\xb0", 91022},
                                                       {1, "ab\xe0\x81\x81", 91022},
                                                       {1, "aldric", 91023},
                                                       {1, "Sir Al", 91024}};
    for (const auto& [type, text, expected] : cases) {
        EXPECT_EQ(code("0000_input_check.php", {{"type", type}, {"str", text}}), expected) << text;
    }
}

TEST_F(AccountsTest, ARefusedJoinMakesNoAccount) {
    // The login is already taken, and that is reported although the five-letter password would be
    // too short as well.
    EXPECT_EQ(code(kJoin, {{"pass", "other"}, {"pass2", "other"}}), 91015);
    EXPECT_EQ(code(kJoin, {{"id", "rider"}, {"pass2", "typo"}}), 91049);
    EXPECT_EQ(code(kJoin, {{"id", "rider"}, {"pass", "abc"}, {"pass2", "abc"}}), 91050);
    EXPECT_EQ(code(kJoin, {{"id", "rider"}, {"pass", "seven77"}, {"pass2", "seven77"}}), 91050);
    // An answer of 0 means the login is still unknown, so none of the refusals left an account
    // behind.
    EXPECT_EQ(code(kLogin, {{"id", "rider"}}), 0);
    EXPECT_EQ(code(kLogin), 1);
}

TEST_F(AccountsTest, StoryProgressOnlyRisesAndANameBelongsToOnePlayer) {
    EXPECT_EQ(code("0210_talk_name.php", {{"name", "Aldric"}}), 0);
    EXPECT_EQ(code("0210_talk_name.php", {{"name", "Aldric"}}), 0) << "the prologue may be played again";
    EXPECT_EQ(code("0200_talk.php", {{"sCount", 4}}), 0);
    // A lower count is accepted but has no effect: the scenario read back below is still 4.
    EXPECT_EQ(code("0200_talk.php", {{"sCount", 2}}), 0);
    expectRefused("0200_talk.php", {{"sCount", 17}}, 91005);
    expectRefused("0440_main_change_name.php", {{"name", "Aldric"}}, 91180);
    // Names are compared without regard to case, but a player's own name is no obstacle, so
    // changing only its capitals works. Sending exactly the same name is refused.
    EXPECT_EQ(code("0440_main_change_name.php", {{"name", "ALDRIC"}}), 91179);
    const nlohmann::json user = call(kLogin)["user"][0];
    EXPECT_EQ(user["name"], "ALDRIC");
    EXPECT_EQ(user["scenario"], 4);

    join("rival");
    expectRefused("0210_talk_name.php", {{"name", "aldric"}}, 91023);
}

TEST_F(TrustingAccountsTest, LinkingNeedsThePasswordAndBreakingSetsANewOne) {
    ASSERT_EQ(code("0210_talk_name.php", {{"name", "Aldric"}}), 0);
    // This form has a good platform id and a wrong password. Before linking it learns no login id
    // and can't link; after linking the platform id is enough, and the same form signs in.
    const Form guessing = platform("g-1").set({"pass", "guess"});
    EXPECT_EQ(call(kLogin, guessing)["user"][0]["id"], "");
    EXPECT_EQ(code("0010_account_linking.php", guessing), 91042);
    EXPECT_EQ(call(kLogin, platform("g-1"))["user"][0]["id"], "captain");

    ASSERT_EQ(code("0010_account_linking.php", platform("g-1")), 91048);
    EXPECT_EQ(call(kLogin, guessing)["user"][0]["name"], "Aldric");
    EXPECT_EQ(code(kLogin, platform("g-1").set({"lType", 2})), 0) << "another platform's id";
    // The account already has a link, so a second platform id can't be added to it.
    EXPECT_EQ(code("0010_account_linking.php", platform("g-2")), 91037);
    EXPECT_EQ(code("0013_account_delete.php"), 91087);

    EXPECT_EQ(call("0011_account_getID.php", platform("g-1"))["user"][0]["uId"], "captain");
    // Breaking gives the login a new password and leaves the progress with it. Afterwards the
    // platform id finds no account, the old password fails, and the new one reaches the same
    // player.
    const Form breaking = platform("g-1").set({"pass", "fresh start"}).set({"pass2", "fresh start"});
    ASSERT_EQ(code("0012_account_break.php", breaking), 91086);
    EXPECT_EQ(code(kLogin, platform("g-1")), 0);
    EXPECT_EQ(code(kLogin), 91042);
    EXPECT_EQ(call(kLogin, {{"pass", "fresh start"}})["user"][0]["name"], "Aldric");
}

TEST_F(TrustingAccountsTest, APlatformAccountCannotBreakIntoAnothersLogin) {
    // The form still carries the fixture's login, captain, which belongs to someone else. Breaking
    // under that login is refused as taken, and works only once the form asks for the free one,
    // rider.
    Form newcomer = platform("g-1").set({"pass", "fresh start"}).set({"pass2", "fresh start"});
    ASSERT_EQ(code(kJoin, newcomer), 91029);
    EXPECT_EQ(code(kJoin, newcomer), 91038);
    EXPECT_EQ(call("0011_account_getID.php", newcomer)["user"][0]["uId"], "");
    EXPECT_EQ(code("0012_account_break.php", newcomer), 91015);
    EXPECT_EQ(code("0012_account_break.php", newcomer.set({"id", "rider"})), 91086);
    EXPECT_EQ(code(kLogin, ownAccount("rider", "fresh start")), 1);
    EXPECT_EQ(code(kLogin), 1);
}

TEST_F(AccountsTest, APlatformIdAloneGetsNothingFromAServerThatDoesNotTrustIt) {
    // Without the fixture's login and password.
    const auto alone = [&](std::string_view file, const Form& form) {
        // Goes to the server directly, because the fixture's own call would add its login and
        // password.
        return nlohmann::json::parse(server->handle(file, form));
    };
    const Form stranger{{"lType", 2}, {"pId", "g-7"}, {"vType", 0}};
    EXPECT_EQ(codeOf(alone(kJoin, stranger)), 91002);
    const nlohmann::json lobby = alone("0400_main.php", stranger);
    EXPECT_EQ(codeOf(lobby), 91002);
    EXPECT_FALSE(lobby.contains("main"));
    // Even with the right login and password, a form that signs in by platform is refused at every
    // one of these endpoints.
    const Form claim = platform("g-7");
    for (const char* file : {"0010_account_linking.php", "0011_account_getID.php", "0012_account_break.php",
                             "0013_account_delete.php", kLogin, kJoin})
        expectRefused(file, claim, 91002);

    // Turning trust on afterwards shows what the refused calls left behind: the stranger is
    // unknown, and the captain's account is still offered for linking.
    trustPlatformIds = true;
    restart();
    EXPECT_EQ(codeOf(alone(kLogin, Form(stranger).set({"id", ""}).set({"pass", ""}))), 0) << "none was made";
    EXPECT_EQ(call(kLogin, claim)["user"][0]["id"], "captain") << "nor linked, so it is offered";
}

TEST_F(AccountsTest, WrongPasswordsShutTheAccountForAWhileThatGrows) {
    const auto wrong = [&] { return code(kLogin, {{"pass", "guess"}}); };
    // The fifth wrong password shuts the account, though its answer still looks like the others.
    for (int attempt = 0; attempt < 5; ++attempt) ASSERT_EQ(wrong(), 91042);
    // Shut, even to the right password, so that a guess learns nothing.
    for (const Seconds shut : {30, 60, 120, 240, 480, 900, 900}) {
        EXPECT_EQ(code(kLogin), 91182);
        EXPECT_EQ(code("0400_main.php"), 91182);
        advance(shut - 1);
        EXPECT_EQ(wrong(), 91182) << "a try while shut is not counted";
        advance(1);
        // The account opens exactly when the time is up. One more wrong password then shuts it
        // again for the next period in the list, which stops growing at 900 seconds.
        EXPECT_EQ(wrong(), 91042) << shut;
    }
    // The last wrong try in the loop shut the account for another 900 seconds.
    advance(900);
    EXPECT_EQ(code(kLogin), 1);
    for (int attempt = 0; attempt < 5; ++attempt)
        ASSERT_EQ(wrong(), 91042) << "the right one cleared the count";
    EXPECT_EQ(wrong(), 91182);

    join("rival");
    EXPECT_EQ(code(kLogin), 1) << "only the account guessed at is shut";
}

TEST_F(AccountsTest, DeletingFreesTheLoginAndTheName) {
    ASSERT_EQ(code("0210_talk_name.php", {{"name", "Aldric"}}), 0);
    expectRefused("0013_account_delete.php", {{"pass", "guess"}}, 91042);
    EXPECT_EQ(code("0013_account_delete.php"), 91089);
    EXPECT_EQ(code("0400_main.php"), 91045);
    // The same login can be joined again, but as a new player: the name is empty, and the old one
    // is free to take.
    join("captain");
    EXPECT_EQ(player().name, "");
    EXPECT_EQ(code("0210_talk_name.php", {{"name", "Aldric"}}), 0);
}

TEST_F(AccountsTest, ThePasswordIsStoredOnlyAsAHashThatOutlivesARestart) {
    restart();
    EXPECT_EQ(code(kLogin, {{"pass", "guess"}}), 91042);
    EXPECT_EQ(code(kLogin), 1);
    // Closes the server before the database is read from disk, so that what it stored is in the
    // file.
    server.reset();
    std::ifstream file(dataFolder.path() / "server.db", std::ios::binary);
    const std::string stored(std::istreambuf_iterator<char>(file), {});
    EXPECT_NE(stored.find("$argon2id$"), stored.npos);
    EXPECT_EQ(stored.find(account.text("pass")), stored.npos);
}

TEST_F(AccountsTest, ABanIsReportedAndBarsPlayUntilItEnds) {
    // While banned, the player can still sign in and see the lobby, which report the ban, but
    // can't start a stage. The ban is over at the very second bannedUntil names.
    edit([](Player& player) { player.bannedUntil = kStart + kHour; });
    EXPECT_EQ(call(kLogin)["user"][0]["bTime"], kHour);
    EXPECT_EQ(call("0400_main.php")["main"][0]["bBlack"], 1);
    expectRefused("0910_play_start.php", {{"sIdx", 1}}, 91010);
    advance(kHour);
    EXPECT_EQ(call(kLogin)["user"][0]["bBlack"], 0);
    EXPECT_EQ(code("0910_play_start.php", {{"sIdx", 1}}), 0);
}

TEST_F(AccountsTest, MaintenanceClosesTheGameThenGivesWayToTheNotice) {
    // The second notice holds quotes and a backslash followed by n as two characters, and both
    // must reach the client unchanged.
    restartWithService({{"maintenanceUntil", kStart + kHour}, {"notice", {"안녕", "\"Hello\"\\n"}}});
    const auto notice = [&](int language) {
        return call("0100_title_check.php", {{"lang", language}})["notice"][0];
    };
    EXPECT_EQ(notice(0)["type"], 1);
    EXPECT_EQ(notice(0)["time"], kHour);
    EXPECT_EQ(code(kLogin), 91008);
    expectRefused("0400_main.php", {}, 91008);
    advance(kHour);
    EXPECT_EQ(notice(1)["type"], 0);
    EXPECT_EQ(notice(1)["msg"], "\"Hello\"\\n");
    // A language number outside the list gets the first notice.
    EXPECT_EQ(notice(-5)["msg"], "안녕");
    EXPECT_EQ(code(kLogin), 1);
}

}  // namespace
}  // namespace sixfold::server
