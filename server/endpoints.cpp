#include "server/endpoints.h"

namespace sixfold::server {

Endpoints allEndpoints() {
    Endpoints endpoints;
    addTitleEndpoints(endpoints);
    addAccountEndpoints(endpoints);
    addStoryEndpoints(endpoints);
    addLobbyEndpoints(endpoints);
    addPostEndpoints(endpoints);
    addLobbyShopEndpoints(endpoints);
    addStageMapEndpoints(endpoints);
    addBattleEndpoints(endpoints);
    addRosterEndpoints(endpoints);
    addSoldierTrainingEndpoints(endpoints);
    addHeroCareEndpoints(endpoints);
    addShopEndpoints(endpoints);
    addSummoningEndpoints(endpoints);
    addStorageEndpoints(endpoints);
    addQuestEndpoints(endpoints);
    // A battle's start and goods look at the box themselves: see requireRoomForLetters().
    endpoints.sendingLetters = {"1010_quest_complete.php", "0430_main_coupon.php"};
    return endpoints;
}

}  // namespace sixfold::server
