/*
 * Builds the server's table of request handlers by passing one new table through each feature's
 * add function in turn, then returns it. A feature whose function is not called here has no entry
 * in the result.
 */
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
    return endpoints;
}

}  // namespace sixfold::server
