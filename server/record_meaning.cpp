// The model of a sound record, field by field, in the order of player.h. Each check names the field's JSON
// pointer as toJson() writes the record: maps are arrays of [key, value] pairs, in the order of their keys,
// which the reader requires.

#include "server/record_meaning.h"

#include <fmt/core.h>

#include <set>
#include <utility>

#include "server/campaign.h"
#include "server/ranges.h"
#include "server/rewards.h"
#include "server/set_aside.h"

namespace sixfold::server {
namespace {

constexpr Bounds kHeld{0, kMostHeld};
constexpr Bounds kSkinNumbers{0, kSkinCount.most - 1};
constexpr Bounds kHeroAffection{0, kAffection.most};
constexpr Bounds kInjuries{0, kRows.most};
constexpr Bounds kExperience{0, kIntMost};
constexpr Bounds kFormationNumbers{0, kFormations - 1};
constexpr Bounds kRanks{0, kBestRank};
constexpr Bounds kLetterRewards{0, kRewardSlots};
constexpr Bounds kWares{0, kRows.most};
constexpr Bounds kSkinIds{kHeroIds.least * 100, kHeroIds.most * 100 + kSkinNumbers.most};
// A name has at most 12 letters of at most three bytes each (names.cpp).
constexpr std::size_t kLongestName = 36;
// A letter's text is the code of the coupon that sent it, or empty.
constexpr std::size_t kLongestText = 64;

// Where a value stands: in the value of a map's entry, as maps are stored as arrays of [key, value] pairs, or
// at the top for no `map`. Every request checks every entry, so the pointer is written out only for damage.
struct Spot {
    std::string_view map;
    std::size_t index = 0;

    std::string pointer(std::string_view field) const {
        return map.empty() ? std::string(field) : fmt::format("/{}/{}/1{}", map, index, field);
    }
    std::string key() const { return fmt::format("/{}/{}/0", map, index); }
};

constexpr Spot kTop{};

[[noreturn]] void damaged(const std::string& pointer, std::string_view what) {
    throw RecordDamage(fmt::format("field {} {}", pointer, what));
}

[[noreturn]] void outside(const std::string& pointer, std::int64_t value, const Bounds& bounds) {
    damaged(pointer, fmt::format("is {}: {}", value, bounds.rule()));
}

[[noreturn]] void notHeld(const std::string& pointer, std::string_view kind, int id) {
    damaged(pointer, fmt::format("names {} {}, which is not held", kind, id));
}

void requireWithin(const Spot& spot, std::string_view field, std::int64_t value, const Bounds& bounds) {
    if (!bounds.holds(value)) outside(spot.pointer(field), value, bounds);
}

void requireWithin(const std::string& pointer, std::int64_t value, const Bounds& bounds) {
    if (!bounds.holds(value)) outside(pointer, value, bounds);
}

void requireLength(const Spot& spot, std::string_view field, const std::string& text, std::size_t longest) {
    if (text.size() > longest)
        damaged(spot.pointer(field),
                fmt::format("is {} bytes long: it must be at most {}", text.size(), longest));
}

// Every value of a map repeats its key as its id.
void requireKey(const Spot& spot, int key, int id) {
    if (key != id) damaged(spot.pointer("/id"), fmt::format("is {}, but its key is {}", id, key));
}

void requireGauge(const std::string& at, const Gauge& gauge) {
    requireWithin(at + "/amount", gauge.amount, kHeld);
    requireWithin(at + "/since", gauge.since, kMoments);
}

void checkWallet(const Wallet& wallet) {
    requireWithin(kTop, "/wallet/gold", wallet.gold, kHeld);
    requireWithin(kTop, "/wallet/runes", wallet.runes, kHeld);
    requireWithin(kTop, "/wallet/premiumRunes", wallet.premiumRunes, kHeld);
    requireWithin(kTop, "/wallet/freePasses", wallet.freePasses, kHeld);
    requireWithin(kTop, "/wallet/skinTickets", wallet.skinTickets, kHeld);
    requireGauge("/wallet/stamina", wallet.stamina);
    for (std::size_t pass = 0; pass < wallet.passes.size(); ++pass)
        requireGauge(fmt::format("/wallet/passes/{}", pass), wallet.passes[pass]);
}

void checkTop(const Player& player) {
    requireLength(kTop, "/name", player.name, kLongestName);
    requireWithin(kTop, "/joinedAt", player.joinedAt, kMoments);
    requireWithin(kTop, "/bannedUntil", player.bannedUntil, kMoments);
    requireWithin(kTop, "/lastLoginDay", player.lastLoginDay, kPeriods);
    requireWithin(kTop, "/scenario", player.scenario, kTimesDone);
    requireWithin(kTop, "/lastSerial", player.lastSerial, {0, kSerials.most});
    checkWallet(player.wallet);
}

void checkHero(const Spot& place, const Hero& hero) {
    requireWithin(place, "/id", hero.id, kHeroIds);
    requireWithin(place, "/gradeUps", hero.gradeUps, kGradeUps);
    requireWithin(place, "/rein", hero.rein, kReinforcements);
    // Each reinforcement adds at most the most of a roll to each attribute.
    const std::int64_t most = std::int64_t{hero.rein} * kAttribute.most;
    const Attributes& added = hero.reinforced;
    for (const auto& [field, value] : {std::pair{"str", added.str}, std::pair{"wis", added.wis},
                                       std::pair{"dex", added.dex}, std::pair{"luk", added.luk}}) {
        if (value < 0 || value > most)
            damaged(place.pointer(fmt::format("/reinforced/{}", field)),
                    fmt::format("is {}: it must be from 0 to {}, the most that {} reinforcements add", value,
                                most, hero.rein));
    }
    requireWithin(place, "/skinNumber", hero.skinNumber, kSkinNumbers);
    requireWithin(place, "/affection", hero.affection, kHeroAffection);
    requireWithin(place, "/health", hero.health, kInjuries);
    requireWithin(place, "/healsAt", hero.healsAt, kMoments);
    requireWithin(place, "/skillLevel", hero.skillLevel, kSkillLevels);
    requireWithin(place, "/skillUpEndsAt", hero.skillUpEndsAt, kMoments);
}

void checkHeroes(const Player& player) {
    std::size_t index = 0;
    for (const auto& [id, hero] : player.heroes) {
        const Spot place{"heroes", index++};
        requireKey(place, id, hero.id);
        checkHero(place, hero);
    }
    if (!player.heroes.contains(player.mainHero)) notHeld("/mainHero", "hero", player.mainHero);
}

// Play gives each hero a unit to lead, and lets it serve in one more: as a sub hero of another unit, once.
void checkUnitHeroes(const Player& player, const Spot& place, const Unit& unit, std::set<int>& leading,
                     std::set<int>& serving) {
    for (std::size_t slot = 0; slot < unit.heroes.size(); ++slot) {
        const int hero = unit.heroes[slot];
        if (hero == kNone && slot != 0) continue;
        const std::string at = place.pointer(fmt::format("/heroes/{}", slot));
        if (!player.heroes.contains(hero)) notHeld(at, "hero", hero);
        if (!(slot == 0 ? leading : serving).insert(hero).second)
            damaged(at, fmt::format("names hero {}, who already stands there in a unit", hero));
        if (slot != 0 && hero == unit.heroes.front())
            damaged(at, fmt::format("names hero {}, who leads this unit", hero));
    }
}

void checkUnits(const Player& player) {
    std::size_t index = 0;
    std::set<int> leading;
    std::set<int> serving;
    for (const auto& [id, unit] : player.units) {
        const Spot place{"units", index++};
        requireKey(place, id, unit.id);
        requireWithin(place, "/id", unit.id, kSerials);
        requireWithin(place, "/level", unit.level, kLevels);
        requireWithin(place, "/exp", unit.exp, kExperience);
        requireWithin(place, "/formation", unit.formation, kFormationNumbers);
        checkUnitHeroes(player, place, unit, leading, serving);
    }
}

// Pieces and letters take their serials from one count, each a new one.
void requireSerial(const Player& player, const Spot& place, int id) {
    requireWithin(place, "/id", id, {kSerials.least, player.lastSerial});
}

void checkEquipment(const Player& player) {
    std::size_t index = 0;
    for (const auto& [id, piece] : player.equipment) {
        const Spot place{"equipment", index++};
        requireKey(place, id, piece.id);
        requireSerial(player, place, id);
        if (piece.wearer != kNone && !player.heroes.contains(piece.wearer))
            notHeld(place.pointer("/wearer"), "hero", piece.wearer);
    }
}

void checkBelongings(const Player& player) {
    std::size_t index = 0;
    for (const auto& [id, count] : player.items) {
        const Spot place{"items", index++};
        requireWithin(place.key(), id, kItemIds);
        // A stack of 0 holds nothing, and is read as none.
        requireWithin(place, "", count, kHeld);
    }
    index = 0;
    for (const int skin : player.skins) requireWithin(fmt::format("/skins/{}", index++), skin, kSkinIds);
}

// A stage named where none may be is -1 (kNone).
void requireStageOrNone(const std::string& at, int stage) {
    if (stage != kNone) requireWithin(at, stage, kStageIds);
}

void checkStages(const Player& player) {
    requireStageOrNone("/lastStage", player.lastStage);
    requireStageOrNone("/battle/stage", player.battle.stage);
    std::size_t index = 0;
    for (const auto& [id, record] : player.stages) {
        const Spot place{"stages", index++};
        requireWithin(place.key(), id, kStageIds);
        requireWithin(place, "/tries", record.tries, kTimesDone);
        requireWithin(place, "/wins", record.wins, kTimesDone);
        requireWithin(place, "/rank", record.rank, kRanks);
    }
}

// A battle names the units that set out: at least one, each once.
void checkBattle(const Player& player) {
    const OpenBattle& battle = player.battle;
    if (battle.stage == kNone && !battle.units.empty())
        damaged("/battle/units", "names units, but no battle is open");
    if (battle.stage != kNone && battle.units.empty()) damaged("/battle/units", "names no unit that set out");
    std::set<int> named;
    for (std::size_t place = 0; place < battle.units.size(); ++place) {
        const int unit = battle.units[place];
        const std::string at = fmt::format("/battle/units/{}", place);
        if (!player.units.contains(unit)) notHeld(at, "unit", unit);
        if (!named.insert(unit).second) damaged(at, fmt::format("names unit {} a second time", unit));
    }
}

void checkPosts(const Player& player) {
    std::size_t index = 0;
    for (const auto& [id, post] : player.posts) {
        const Spot place{"posts", index++};
        requireKey(place, id, post.id);
        requireSerial(player, place, id);
        requireLength(place, "/text", post.text, kLongestText);
        requireWithin(place, "/sentAt", post.sentAt, kMoments);
        requireWithin(place, "/attachments", std::ssize(post.attachments), kLetterRewards);
        for (std::size_t slot = 0; slot < post.attachments.size(); ++slot) {
            const int amount = post.attachments[slot].amount;
            if (!kAmount.holds(amount))
                outside(place.pointer(fmt::format("/attachments/{}/{}", slot, 2)), amount, kAmount);
        }
    }
}

void requireTally(const std::string& at, const Tally& tally) {
    requireWithin(at + "/count", tally.count, kTimesDone);
    requireWithin(at + "/period", tally.period, kPeriods);
}

// A board's count of claims and the day of the last go together: none before the first claim.
void checkLimits(const Player& player) {
    std::size_t index = 0;
    for (const auto& [type, attendance] : player.boards) {
        const Spot place{"boards", index++};
        requireWithin(place, "/days", attendance.days, kTimesDone);
        requireWithin(place, "/lastDay", attendance.lastDay, kPeriods);
        if ((attendance.days == 0) != (attendance.lastDay == kNone))
            damaged(place.pointer("/days"), fmt::format("is {}, but the last day claimed is {}",
                                                        attendance.days, attendance.lastDay));
    }
    index = 0;
    for (const auto& [goods, tally] : player.goodsBought)
        requireTally(Spot{"goodsBought", index++}.pointer(""), tally);
    requireTally("/staminaBought", player.staminaBought);
    index = 0;
    for (const std::string& code : player.coupons)
        requireLength({}, fmt::format("/coupons/{}", index++), code, kLongestText);
}

void checkShop(const ShopStock& shop) {
    requireWithin(kTop, "/shop/period", shop.period, kPeriods);
    requireWithin(kTop, "/shop/wares", std::ssize(shop.wares), kWares);
    for (std::size_t shelf = 0; shelf < shop.wares.size(); ++shelf) {
        const Ware& ware = shop.wares[shelf];
        // The stock of a shelf runs down to 0 as it sells.
        requireWithin(fmt::format("/shop/wares/{}/goods/2", shelf), ware.goods.amount, kHeld);
        requireWithin(fmt::format("/shop/wares/{}/price", shelf), ware.price, kPrice);
    }
}

// What quests count only grows, so a mark of where it stood when a period began is at most what it is now.
void checkDeeds(const Player& player) {
    std::size_t index = 0;
    for (const auto& [deed, count] : player.deeds)
        requireWithin(Spot{"deeds", index++}.pointer(""), count, kDeedCounts);
    for (const auto& [name, mark] :
         {std::pair{"dayStart", &player.dayStart}, std::pair{"weekStart", &player.weekStart}}) {
        requireWithin(fmt::format("/{}/period", name), mark->period, kPeriods);
        index = 0;
        for (const auto& [deed, count] : mark->deeds) {
            const auto now = player.deeds.find(deed);
            const std::int64_t most = now == player.deeds.end() ? 0 : now->second;
            requireWithin(fmt::format("/{}/deeds/{}/1", name, index++), count, {0, most});
        }
    }
    index = 0;
    for (const auto& [quest, period] : player.questClaims)
        requireWithin(Spot{"questClaims", index++}.pointer(""), period, {0, kPeriods.most});
    for (std::size_t pool = 0; pool < player.freeSummons.size(); ++pool)
        requireGauge(fmt::format("/freeSummons/{}", pool), player.freeSummons[pool]);
}

}  // namespace

void requireSound(const Catalogue& catalogue, Player whole) {
    settleRecord(catalogue, whole);
}

void settleRecord(const Catalogue& catalogue, Player& player) {
    checkTop(player);
    checkHeroes(player);
    checkUnits(player);
    checkEquipment(player);
    checkBelongings(player);
    checkStages(player);
    checkBattle(player);
    checkPosts(player);
    checkLimits(player);
    checkShop(player.shop);
    checkDeeds(player);
    setAsideWhatIsLacking(catalogue, player);
}

}  // namespace sixfold::server
