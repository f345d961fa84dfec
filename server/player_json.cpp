#include "server/checked_json.h"
#include "server/json_file.h"
#include "server/player.h"

namespace sixfold::server {

// A field that an older save lacks keeps its default.
SIXFOLD_CHECKED_WITH_DEFAULT(Gauge, amount, since)
SIXFOLD_CHECKED_WITH_DEFAULT(Wallet, gold, runes, premiumRunes, freePasses, skinTickets, stamina, passes)
SIXFOLD_CHECKED_WITH_DEFAULT(Attributes, str, wis, dex, luk)
SIXFOLD_CHECKED_WITH_DEFAULT(Hero, id, gradeUps, rein, reinforced, skinNumber, affection, married, health,
                             healsAt, skillLevel, skillUpEndsAt)
SIXFOLD_CHECKED_WITH_DEFAULT(Unit, id, level, exp, starter, heroes, soldierClass, formation)
SIXFOLD_CHECKED_WITH_DEFAULT(Equipment, id, kind, wearer)
SIXFOLD_CHECKED_WITH_DEFAULT(StageRecord, tries, wins, rank)
SIXFOLD_CHECKED_WITH_DEFAULT(OpenBattle, stage, units)
SIXFOLD_CHECKED_WITH_DEFAULT(Post, id, type, code, text, sentAt, attachments)
SIXFOLD_CHECKED_WITH_DEFAULT(Tally, count, period)
SIXFOLD_CHECKED_WITH_DEFAULT(Attendance, days, lastDay)
SIXFOLD_CHECKED_WITH_DEFAULT(DeedMark, period, deeds)
SIXFOLD_CHECKED_WITH_DEFAULT(Ware, goods, forRunes, price)
SIXFOLD_CHECKED_WITH_DEFAULT(ShopStock, period, wares)
SIXFOLD_CHECKED_WITH_DEFAULT(Player, name, edition, joinedAt, bannedUntil, lastLoginDay, scenario, mainHero,
                             wallet, heroes, units, equipment, items, skins, lastSerial, stages, battle,
                             lastStage, posts, boards, goodsBought, staminaBought, coupons, shop, freeSummons,
                             deeds, dayStart, weekStart, questClaims)

std::string toJson(const Player& player) {
    return CheckedJson(player).dump();
}

// A record whose numbers do not fit their fields is refused whole: read wrapped, it would be saved back so.
Player playerFromJson(const std::string& text) {
    Player player;
    readChecked(parseChecked(text), [&](const CheckedJson& record) { record.get_to(player); });
    return player;
}

}  // namespace sixfold::server
