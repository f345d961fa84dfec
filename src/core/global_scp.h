#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sixfold {

struct Config;
class Settings;

namespace ENUM_SCENE {
constexpr int LOGO = 0, TITLE = 1, MAKE = 2, TALK = 3, BATTLE = 4, RETAKE = 5, MAIN = 6, UNIT = 7, SHOP = 8,
              EQUIP = 9, INVEN = 10, SUMMON = 11, BOOK = 12, PLAY = 13, QUEST = 14, ARENA = 15,
              ARENABATTLE = 16, TEST = 17;
}
namespace ENUM_TEXT_TYPE {
constexpr int KR = 0, EN = 1, JP = 2;
}
namespace ENUM_BUILD_TYPE {
constexpr int DEV = -1, MURYO = 0, YURYO = 1;
}
namespace ENUM_MARKET_TYPE {
constexpr int GOOGLE = 0, ONESTORE = 1, IOS = 2;
}
namespace ENUM_SERVICE_AREA {
constexpr int KR = 0, GB = 1, JP = 2;
}

/// The identity of this build.
namespace gameVersion {
constexpr int buildType = ENUM_BUILD_TYPE::MURYO;
constexpr int marketType = ENUM_MARKET_TYPE::GOOGLE;
constexpr int serviceArea = ENUM_SERVICE_AREA::KR;
constexpr std::string_view buildVer = "ver 1.0.05";
constexpr int buildVerInt = 1000;
constexpr std::string_view serverVer = "1000";
constexpr bool multiLang = false;
}  // namespace gameVersion

/// What every scene shares about the session: who plays, in which language, how far the story and the
/// tutorials have come, which scene runs, and where the server is.
struct globalScp {
    /// The width that character illustrations are drawn for.
    static constexpr float chaSize = 1300;
    /// How far, in world units, a finger may move and still tap.
    static constexpr float scrollSensitive = 0.5F;
    /// Seconds to wait for a reply.
    static constexpr int waitingNetTime = 15;

    /// What follows the version on the title screen; this edition has no suffix.
    static std::string getBuildType() { return {}; }
    /// The language to use when none is stored.
    static int checkOSLanguage() { return ENUM_TEXT_TYPE::KR; }

    void sceneChange(int scene);
    void setServerDNS(const Config& config);

    /// Clears the tutorial switches, and gives a new device its finished flags.
    void initTutoData(Settings& settings);
    /// Whether a tutorial is due that this device has not finished. The first such becomes `nowTutoIdx`.
    bool checkTutoData(const Settings& settings);

    /// Seconds that the outstanding request has been out.
    float netTimer = 0;
    int language = ENUM_TEXT_TYPE::EN;
    /// The resource path of the interface font; empty until the first InitScene.
    std::string gFont;
    /// The player's name.
    std::string gName;
    /// The body of a push message that the lobby has yet to show.
    std::optional<std::string> fcmMessage;
    /// Story progress.
    int scenario = 0;
    /// The background picture of the menu scenes.
    std::string backImg;

    /// The step of the running tutorial.
    int tutoNum = 0;
    /// 1 for each tutorial that the server says is due.
    std::array<int, 6> tutoVal{};
    bool bTutoData = false;
    /// The tutorial that is running or due; -1 for none.
    int nowTutoIdx = 0;

    int nowScene = ENUM_SCENE::LOGO;
    int beforeScene = ENUM_SCENE::LOGO;

    /// An endpoint's address is this and its file name.
    std::string dns;
    std::string privacy_kr;
    std::string privacy_en;
    std::string term_kr;
    std::string term_en;
};

}  // namespace sixfold
