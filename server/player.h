#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/catalogue.h"
#include "server/clock.h"
#include "server/ranges.h"
#include "server/reward.h"

namespace sixfold::server {

inline constexpr int kNone = -1;
inline constexpr int kDungeonCount = 3;

// A stock that refills with time. `since` is when the refill step now running began.
struct Gauge {
    int amount = 0;
    Seconds since = 0;
};

struct Wallet {
    int gold = 0;
    int runes = 0;         // "runeM" on the wire
    int premiumRunes = 0;  // "runeY" on the wire
    int freePasses = 0;
    int skinTickets = 0;
    Gauge stamina;
    std::array<Gauge, kDungeonCount> passes;
};

// A player has each hero at most once, so the hero's catalogue id also names the one that is owned.
struct Hero {
    int id = kNone;
    int gradeUps = 0;
    int rein = 0;
    Attributes reinforced;
    int skinNumber = 0;
    int affection = 0;  // in hundredths
    bool married = false;
    int health = 0;  // above 0: injured until `healsAt`
    Seconds healsAt = 0;
    int skillLevel = 1;
    Seconds skillUpEndsAt = 0;  // 0 while no skill-up runs
};

struct Unit {
    int id = kNone;
    int level = 1;
    int exp = 0;
    bool starter = false;
    bool reserve = false;  // joins a fight as a reinforcement; only the enemy has these
    std::array<int, 4> heroes{kNone, kNone, kNone, kNone};  // the main hero, then the sub heroes
    int soldierClass = 0;
    int formation = 0;
};

struct Equipment {
    int id = kNone;
    int kind = kNone;  // catalogue id
    int wearer = kNone;
};

struct StageRecord {
    int tries = 0;
    int wins = 0;
    int rank = 0;
};

// A battle that was paid for and whose end has not been reported.
struct OpenBattle {
    int stage = kNone;
    std::vector<int> units;
};

struct Post {
    int id = kNone;
    int type = 0;      // picks the label
    int code = 0;      // picks the body
    std::string text;  // fills the body
    Seconds sentAt = 0;
    std::vector<Reward> attachments;
};

// How often something limited was done, and in which period (a day, a week) that was.
struct Tally {
    int count = 0;
    int period = kNone;

    int in(int currentPeriod) const { return period == currentPeriod ? count : 0; }
    void raise(int currentPeriod);
};

struct Attendance {
    int days = 0;  // rewards claimed so far
    int lastDay = kNone;
};

// What quests ask for. Saves hold the numbers: add new deeds at the end.
enum class Deed {
    kLogin,
    kAttend,
    kFight,
    kWinStage,
    kWinDungeon,
    kSpendStamina,
    kSpendGold,
    kSpendRunes,
    kBuyGoods,
    kSell,
    kSummon,
    kDrill,
    kPromote,
    kReinforce,
    kGift,
    kClaimDailyQuest,
};

// Where the deeds stood when a day or a week began.
struct DeedMark {
    int period = kNone;
    std::map<Deed, std::int64_t> deeds;
};

// What one shelf of the shop holds. The amount of `goods` is the stock, and `price` buys one.
struct Ware {
    Reward goods;
    bool forRunes = false;
    int price = 0;
};

struct ShopStock {
    int period = kNone;
    std::vector<Ware> wares;
};

// What a stored record holds that the catalogue it is now played under lacks (see settleRecord()). It is
// kept out of play, so that no endpoint meets an id that it cannot look up, and written back as it was, so
// that a catalogue which brings the id back brings the player's own back with it.
struct SetAside {
    std::map<int, Hero> heroes;
    std::map<int, Unit> units;
    std::map<int, Equipment> equipment;
    std::map<int, int> items;
    // A main hero set aside, and the hero in play who stands in for it.
    int mainHero = kNone;
    int standIn = kNone;
    // A hero's injury that the catalogue lacks is over while it lacks it, and a piece worn in a slot that
    // another piece fills under this catalogue is off: each by its hero or piece, as the record had it.
    std::map<int, int> injuries;
    std::map<int, int> wearers;

    bool empty() const {
        return heroes.empty() && units.empty() && equipment.empty() && items.empty() && injuries.empty() &&
               wearers.empty();
    }
};

// Everything one account owns and has done. It is loaded and saved whole; player_json.cpp lists the fields.
struct Player {
    std::string name;
    int edition = 0;  // the build type the account belongs to
    Seconds joinedAt = 0;
    Seconds bannedUntil = 0;
    int lastLoginDay = kNone;
    int scenario = 0;
    int mainHero = kNone;
    Wallet wallet;

    std::map<int, Hero> heroes;
    std::map<int, Unit> units;
    std::map<int, Equipment> equipment;
    std::map<int, int> items;  // id to count, never 0
    std::set<int> skins;
    int lastSerial = 0;

    std::map<int, StageRecord> stages;
    OpenBattle battle;
    int lastStage = kNone;

    std::map<int, Post> posts;
    std::map<int, Attendance> boards;
    std::map<int, Tally> goodsBought;
    Tally staminaBought;
    std::set<std::string> coupons;
    ShopStock shop;
    std::array<Gauge, 2> freeSummons;

    std::map<Deed, std::int64_t> deeds;
    DeedMark dayStart;
    DeedMark weekStart;
    std::map<int, int> questClaims;  // quest to the day or week of its last claim; 0 if it never renews

    // Not a field of its own: toJson() writes it back into the fields it came from.
    SetAside setAside;

    // An id for a piece of equipment or a post, which no other holds.
    int newSerial();
    // A number for a new unit, above every unit's, set aside or not.
    int newUnitId() const;
    void count(Deed deed, std::int64_t times = 1);
};

// Raises a count that play shows, as a stage's tries, by one; one at the most an int holds stays there.
void raiseCount(int& count);

// The longest record that play makes, worked out in player_json.cpp. A longer one is damaged, and is refused
// before it is parsed; no play saves one.
inline constexpr std::size_t kLongestRecord = 4 << 20;

// The record as it is stored, with what was set aside back in its place.
std::string toJson(const Player& player);
// Reads a record whose every number fits its field. What the record means is checked by settleRecord().
Player playerFromJson(const std::string& text);

}  // namespace sixfold::server
