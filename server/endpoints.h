/*
 * Declares the functions that fill the table of request handlers, and the one that runs them all.
 * Each add function takes the same table by reference and puts its own entries in, so a new
 * feature needs a declaration here and a call in allEndpoints.
 */
#pragma once

#include "server/request.h"

namespace sixfold::server {

// Each feature's file in endpoints/ adds its own.
void addTitleEndpoints(Endpoints& endpoints);
void addAccountEndpoints(Endpoints& endpoints);
void addStoryEndpoints(Endpoints& endpoints);
void addLobbyEndpoints(Endpoints& endpoints);
void addPostEndpoints(Endpoints& endpoints);
void addLobbyShopEndpoints(Endpoints& endpoints);
void addStageMapEndpoints(Endpoints& endpoints);
void addBattleEndpoints(Endpoints& endpoints);
void addRosterEndpoints(Endpoints& endpoints);
void addSoldierTrainingEndpoints(Endpoints& endpoints);
void addHeroCareEndpoints(Endpoints& endpoints);
void addShopEndpoints(Endpoints& endpoints);
void addSummoningEndpoints(Endpoints& endpoints);
void addStorageEndpoints(Endpoints& endpoints);
void addQuestEndpoints(Endpoints& endpoints);

Endpoints allEndpoints();

}  // namespace sixfold::server
