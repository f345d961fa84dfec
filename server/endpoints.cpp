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
    // A battle sends its winnings on at its end, which is never refused, so the box is looked at when it
    // starts. Goods look for themselves, since only those that hold a hero come by post.
    endpoints.sendingLetters = {"0910_play_start.php", "1010_quest_complete.php", "0430_main_coupon.php"};
    return endpoints;
}

}  // namespace sixfold::server
