#include <fmt/core.h>

#include <stdexcept>

#include "server/checked_json.h"
#include "server/json_file.h"
#include "server/player.h"
#include "server/record_meaning.h"

namespace sixfold::server {

// The record's bound, kLongestRecord. No play makes a record that long, so a longer one is damaged, and is
// refused before it is parsed: a large record of small arrays takes seconds and a gigabyte to parse, while
// every other player waits. Accounts::save() refuses a request that would save a longer one.
//
// The caps, with today's catalogue and every number written at its widest (20 characters for a time, 11 for
// an int), as toJson() writes them: the heroes, one each of the 25 playable, 8.2 KB; their 25 units, 4.9 KB;
// a full armoury of maxEquipment 200 pieces, 14.6 KB; the 174 stages, 12.9 KB; the 57 items, 29 skins, 16
// goods, 70 quests, 15 shop shelves and 16 deeds three times over, 7 KB; the rest, 1.3 KB: 49 KB in all. A
// letter at its widest, with five rewards of equipment, is 316 bytes, and a coupon's 40 more for its code.
//
// The catalogue's own bounds allow at most 1,000 heroes of 100 skins each, 1,000 pieces in the armoury,
// 1,257 stages, 999 items and 990 quests: at the same widths, about 2 MB, most of it the 100,000 skins. The
// post box is what grows with play. What a player asks for that may add letters is refused while it holds
// kMostLetters, 5,000 letters (1.6 MB at their widest); past that cap, only one battle's end and one quest's
// claim, which are never refused, may add more: today's catalogue sends at most 7 and 5 letters for them. 4
// MiB leaves room for the largest catalogue, a full box and 1,900 letters more. A record of 4 MiB in small
// arrays, the slowest to parse, takes 0.2 to 0.5 s.

// Every field of these has been in every save since the first build, so a record that lacks one is damaged.
// A field added to any of them later goes in the second list of SIXFOLD_CHECKED_GROWN, as the record's own
// later fields do: older saves lack it.
SIXFOLD_CHECKED(Gauge, amount, since)
SIXFOLD_CHECKED(Wallet, gold, runes, premiumRunes, freePasses, skinTickets, stamina, passes)
SIXFOLD_CHECKED(Attributes, str, wis, dex, luk)
SIXFOLD_CHECKED(Hero, id, gradeUps, rein, reinforced, skinNumber, affection, married, health, healsAt,
                skillLevel, skillUpEndsAt)
SIXFOLD_CHECKED(Unit, id, level, exp, starter, heroes, soldierClass, formation)
SIXFOLD_CHECKED(Equipment, id, kind, wearer)
SIXFOLD_CHECKED(StageRecord, tries, wins, rank)
SIXFOLD_CHECKED(OpenBattle, stage, units)
SIXFOLD_CHECKED(Post, id, type, code, text, sentAt, attachments)
SIXFOLD_CHECKED(Tally, count, period)
SIXFOLD_CHECKED(Attendance, days, lastDay)
// These came later, each with all of its fields: an older save lacks the record's field that holds one, but
// no save holds one without all of its fields.
SIXFOLD_CHECKED(DeedMark, period, deeds)
SIXFOLD_CHECKED(Ware, goods, forRunes, price)
SIXFOLD_CHECKED(ShopStock, period, wares)
// The record's own fields that came after the first build are the last five; an older save lacks them, and
// they keep their defaults.
SIXFOLD_CHECKED_GROWN(Player,
                      (name, edition, joinedAt, bannedUntil, lastLoginDay, scenario, mainHero, wallet, heroes,
                       units, equipment, items, skins, lastSerial, stages, battle, lastStage, posts, boards,
                       goodsBought, staminaBought, coupons, deeds),
                      (shop, freeSummons, dayStart, weekStart, questClaims))

std::string toJson(const Player& player) {
    if (player.setAside.empty()) return CheckedJson(player).dump();
    Player whole = player;
    restoreSetAside(whole);
    return CheckedJson(whole).dump();
}

// A record whose numbers do not fit their fields is refused whole: read wrapped, it would be saved back so.
Player playerFromJson(const std::string& text) {
    if (text.size() > kLongestRecord) {
        throw std::runtime_error(
            fmt::format("it is {} bytes long, past the {} that play can make", text.size(), kLongestRecord));
    }
    Player player;
    readChecked(parseChecked(text), [&](const CheckedJson& record) { record.get_to(player); });
    return player;
}

}  // namespace sixfold::server
