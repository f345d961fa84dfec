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
    return endpoints;
}

}  // namespace sixfold::server
