#pragma once

namespace sixfold::title {

enum SCENE_STATE {
    MAIN,
    POPUP_PLATFORM,
    POPUP_PLATFORM_WARNING,
    POPUP_QUIT,
    POPUP_ERROR,
    POPUP_UPDATE,
    POPUP_MSG,
    POPUP_CHECK,
    POPUP_BLACK,
    POPUP_JOINOK,
    NETLOADING,
    SCENELOADING,
    GPGSLOADING,
    FBLOADING,
    POPUP_LINKING,
    POPUP_LINKINGOK,
    POPUP_CHANGEVERSION,
    JOIN,
    JOIN_TERMS
};

/// How the player signs in; stored as "uLoginType". GUEST is an account of the game itself.
enum PLATFORM_ID { GUEST = -1, NONE, GOOGLEPLAY, FACEBOOK, GAMECENTER };

}  // namespace sixfold::title
