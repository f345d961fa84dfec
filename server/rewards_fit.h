#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "server/catalogue.h"
#include "server/reward.h"

namespace sixfold::server {

struct Place;
struct DropTable;
struct Chest;
struct Letter;
struct NewPlayer;

// What a player holds, counted as play counts it when it gives: the pieces of every id share one armoury,
// and of everything else each kind has its own most. It starts as the catalogue's new player, so that every
// reward that the catalogue gives can be checked at start against the state that the catalogue itself puts
// a player in: a reward that a new player could not receive would refuse every one of them in play.
class Holdings {
public:
    // A new player who has received the first letters and used every item that gives when used, but for
    // chests, whose tables are read with the summons.
    static Holdings ofNewPlayer(const Catalogue& catalogue, const NewPlayer& kit);
    // The starters and the gifts of a new player's kit alone.
    static Holdings ofKit(const Catalogue& catalogue, const NewPlayer& kit);

    explicit Holdings(const Catalogue& catalogue) : catalogue_(&catalogue) {}

    // What grant() gives for `reward`, `times` over: a hero held already brings its grade's duplicate souls,
    // and a skin held already a ticket.
    void add(const Reward& reward, std::int64_t times = 1);
    // The most that `draws` draws of `drops` can bring, with `withEach` given beside every draw: each draw is
    // taken to bring the line that gives most of a kind, and a hero to be one held already. Each draw takes
    // at least `leastPieces` of the armoury, as play keeps that room.
    void addDraws(const DropTable& drops, std::int64_t draws, const Reward& withEach, int leastPieces = 0);
    void addLetters(std::span<const Letter> letters);
    // What using `count` of `item` gives of gold, stamina or free summons; a chest's draws are added apart.
    void use(const ItemDef& item, std::int64_t count = 1);
    // Uses every item held that gives gold, stamina or free summons.
    void useHeldItems();
    // Opens every chest held, each item its value's worth.
    void openHeldChests(const Table<Chest>& chests);

    // Refuses at `place` when these pass what a player may hold; `given` says what was added to the start.
    void requireHeld(const Place& place, std::string_view given) const;

private:
    void addHero(int hero, std::int64_t times);

    const Catalogue* catalogue_;
    std::int64_t pieces_ = 0;
    // Of the rune card's pool, which items raise.
    std::int64_t freeSummons_ = 0;
    std::map<std::pair<RewardType, int>, std::int64_t> amounts_;
    std::set<int> heroes_;
    std::set<int> skins_;
};

}  // namespace sixfold::server
