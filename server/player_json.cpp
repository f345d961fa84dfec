#include "server/json_file.h"
#include "server/player.h"

namespace sixfold::server {

// A field that an older save lacks keeps its default.
#define SIXFOLD_SAVED NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT

SIXFOLD_SAVED(Gauge, amount, since)
SIXFOLD_SAVED(Wallet, gold, runes, premiumRunes, freePasses, skinTickets, stamina, passes)
SIXFOLD_SAVED(Attributes, str, wis, dex, luk)
SIXFOLD_SAVED(Hero, id, gradeUps, rein, reinforced, skinNumber, affection, married, health, healsAt,
              skillLevel, skillUpEndsAt)
SIXFOLD_SAVED(Unit, id, level, exp, starter, heroes, soldierClass, formation)
SIXFOLD_SAVED(Equipment, id, kind, wearer)
SIXFOLD_SAVED(StageRecord, tries, wins, rank)
SIXFOLD_SAVED(OpenBattle, stage, units)
SIXFOLD_SAVED(Post, id, type, code, text, sentAt, attachments)
SIXFOLD_SAVED(Tally, count, period)
SIXFOLD_SAVED(Attendance, days, lastDay)
SIXFOLD_SAVED(DeedMark, period, deeds)
SIXFOLD_SAVED(Ware, goods, forRunes, price)
SIXFOLD_SAVED(ShopStock, period, wares)
SIXFOLD_SAVED(Player, name, edition, joinedAt, bannedUntil, lastLoginDay, scenario, mainHero, wallet, heroes,
              units, equipment, items, skins, lastSerial, stages, battle, lastStage, posts, boards,
              goodsBought, staminaBought, coupons, shop, freeSummons, deeds, dayStart, weekStart, questClaims)

std::string toJson(const Player& player) {
    return nlohmann::json(player).dump();
}

Player playerFromJson(const std::string& text) {
    return nlohmann::json::parse(text).get<Player>();
}

}  // namespace sixfold::server
