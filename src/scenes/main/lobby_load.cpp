/*
 * Fetches the player's record, stores it and settles which single greeting follows. netUnitBase is
 * the longer way in: it loads the base tables first and then joins netMain. requestMain reads the
 * reply into locals, moves them into the shared stores and draws the lobby before it greets, so
 * that whatever opens next finds the new data in place.
 */
#include "scenes/main/lobby_load.h"

#include "core/numbers.h"
#include "scenes/main/attendance_board.h"
#include "scenes/main/record_fields.h"

namespace sixfold::main {
namespace {

constexpr int kDailyRewardWaits = -1;
constexpr int kLoggedIn = 1;
constexpr int kRatingScenario = 10;

struct Notices {
    int achieveQuest = 0;
    int banned = 0;
    int banReason = 0;
    int banSeconds = 0;
};

const Fields<Notices> kNoticeFields{{"bAchieveQuest", &Notices::achieveQuest},
                                    {"bBlack", &Notices::banned},
                                    {"bCode", &Notices::banReason},
                                    {"bTime", &Notices::banSeconds}};

const Fields<eventData> kEventFields{{"idx", &eventData::idx},      {"name", &eventData::name},
                                     {"icon", &eventData::icon},    {"iconName", &eventData::iconName},
                                     {"kind", &eventData::kind},    {"type", &eventData::type},
                                     {"aIdx{0}", &eventData::aIdx}, {"val{0}", &eventData::val}};

std::vector<attData> readAttendance(const Reply& rows) {
    std::vector<attData> days;
    // The number under "att" becomes aType, by which AttendanceBoard picks out the days of one
    // board.
    for (const Reply& row : rows)
        days.push_back({row["att"].integer(), row["day"].integer(), readReward(row, {.gEx = true})});
    return days;
}

}  // namespace

LobbyLoad::LobbyLoad(Lobby& lobby, AttendanceBoard& board) : lobby_(lobby), board_(board) {
    lobby.onBackKey(SCENE_STATE::POPUP_BLACK, [this] { lobby_.clickPop1(); });
    // Confirming the ban quits the game instead of going back to an earlier state, and the notice
    // is shown while it does.
    lobby.onPop1(SCENE_STATE::POPUP_BLACK, [this] {
        lobby_.panelPop1.show();
        lobby_.game.device.quit();
    });
    lobby.onBackKey(SCENE_STATE::POPUP_RATING, [this] { lobby_.clickPop2No(); });
    lobby.onPop2Yes(SCENE_STATE::POPUP_RATING, [this] {
        // The state goes back before the address opens, so a player who returns from it finds the
        // state that held before the question.
        lobby_.setState(lobby_.beforeState);
        lobby_.game.device.openUrl(lobby_.game.getMarketURL());
    });
}

void LobbyLoad::netMain() {
    lobby_.request(
        "0400_main.php",
        lobby_.accountForm().add("vType", gameVersion::buildType).add("sArea", gameVersion::serviceArea),
        SCENE_STATE::MAIN, [this](const Reply& reply) { requestMain(reply); });
}

void LobbyLoad::requestMain(const Reply& reply) {
    // The code for a waiting daily reward passes like 0, because such a reply brings the record as
    // well.
    if (lobby_.refusedToOpen(reply, {0, kDailyRewardWaits})) return;
    mainstr player = readPlayerRecord(reply["main"][0]);
    const Notices notices = reply["main"][0].read(kNoticeFields);
    const bool banned = notices.banned == 1;
    std::vector<eventData> events = reply["event"].list(kEventFields);
    // For a banned player the attendance rows are not read, since no board will open.
    std::vector<attData> days = banned ? std::vector<attData>{} : readAttendance(reply["att"]);

    Stores& stores = lobby_.stores;
    // These copies must come before the record is moved into the stores below, as its strings
    // cannot be relied on after that.
    stores.gName = player.name;
    stores.scenario = player.scenario;
    stores.backImg = player.back;
    stores.mData = std::move(player);
    lobby_.achieveQuest = notices.achieveQuest == 1;
    lobby_.mEvent = std::move(events);
    // A reply without attendance rows keeps the boards of an earlier load.
    if (!days.empty()) lobby_.att = std::move(days);
    lobby_.showMain();

    // The order is the precedence: a ban hides a waiting reward, and a waiting reward puts off the
    // question for a rating. openDaily draws from lobby_.att, which is why that was filled first.
    if (banned) {
        showBlack(notices.banReason, notices.banSeconds);
    } else if (reply.code() == kDailyRewardWaits) {
        board_.openDaily();
    } else {
        askForRatingOnce();
    }
}

void LobbyLoad::netUnitBase() {
    lobby_.request("0110_title_user.php", lobby_.game.loginForm(), SCENE_STATE::MAIN,
                   [this](const Reply& reply) { requestUnitBase(reply); });
}

void LobbyLoad::requestUnitBase(const Reply& reply) {
    // The tables are taken whatever the result code, but a refusal need not bring any.
    const int code = reply.code();
    if (code != kLoggedIn && !reply.has("lv")) {
        // Code 0 names no error, so a reply with 0 and no tables shows the general data error
        // instead.
        lobby_.showError(code == 0 ? ENUM_POPUP1::DATAERROR1 : code);
        return;
    }
    lobby_.stores.loadBaseData(reply);
    netMain();
}

void LobbyLoad::showBlack(int reason, int seconds) {
    const Texts& texts = lobby_.texts;
    lobby_.setState(SCENE_STATE::POPUP_BLACK);
    lobby_.showPopUp1(ENUM_UI::NOTICE, texts.format(ENUM_POPUP1::BLACKUSER, texts.getText(reason),
                                                    texts.getTimeString(seconds)));
}

void LobbyLoad::askForRatingOnce() {
    Settings& settings = lobby_.game.settings;
    if (lobby_.stores.scenario < kRatingScenario || settings.hasKey(myPrefs::uRating)) return;
    // Saved when the question appears and not when it is answered, so a refusal also counts as
    // asked. A player at scenario 9 leaves no mark and can be asked from 10 on.
    settings.saveInt(myPrefs::uRating, 1);
    lobby_.setState(SCENE_STATE::POPUP_RATING);
    lobby_.showPopUp2(ENUM_UI::REQUEST, ENUM_POPUP2::RATING);
}

void checkGPGSArchive(Game& game, int wld) {
    // A chapter outside the table has no key and is passed over. The mark is saved only after a
    // report, so a chapter cleared while signed out can still be reported by a later call.
    const std::string_view* key = elementAt(myPrefs::aChapter, wld);
    if (!key || !game.gpgs.bLogin || game.settings.getInt(*key) != 0) return;
    game.gpgs.clearAchievement(wld);
    game.settings.saveInt(*key, 1);
}

}  // namespace sixfold::main
