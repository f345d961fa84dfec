// Everything a player does for one hero: promotion, reinforcement, healing, gifts, skill, looks and gear.

#include <algorithm>

#include "server/army.h"
#include "server/belongings.h"
#include "server/endpoints.h"
#include "server/endpoints/roster.h"
#include "server/soul_payment.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kTopGrade = 91111;
constexpr int kFullyReinforced = 91112;
constexpr int kNotAStone = 91113;
constexpr int kNotInjured = 91114;
constexpr int kNotACure = 91115;
constexpr int kNotAGift = 91116;
constexpr int kAffectionFull = 91117;
constexpr int kAffectionTooLow = 91118;
constexpr int kCannotMarry = 91119;
constexpr int kNothingToReset = 91125;
constexpr int kTopSkillLevel = 91127;
constexpr int kAlreadyTraining = 91128;
constexpr int kNotTraining = 91129;
constexpr int kSkinNotOwned = 91130;
constexpr int kCannotWear = 91139;

// The price depends on the grade the hero's definition starts from and on the promotions already
// had: with gradeUps at 2, the third step, steps.at(2), is paid. The count is therefore raised
// after the payment.
Reply promote(Request& request) {
    Hero& hero = ownHero(request, "hIdx");
    const HeroDef& def = request.catalogue.heroes.at(hero.id);
    require(gradeOf(request.catalogue, hero) < request.catalogue.limits.maxGrade, kTopGrade);
    payForHero(request.player, def, request.catalogue.grades.at(def.grade).steps.at(hero.gradeUps),
               request.form.number("order"));
    ++hero.gradeUps;
    request.player.count(Deed::kPromote);
    return Reply();
}

// Each attribute is drawn on its own between the stone's two bounds. The braces fix the order of
// the draws as str, wis, dex, luk, so reordering them changes what a given run of random numbers
// yields.
Attributes roll(Random& random, const Stone& stone) {
    return {random.between(stone.min.str, stone.max.str), random.between(stone.min.wis, stone.max.wis),
            random.between(stone.min.dex, stone.max.dex), random.between(stone.min.luk, stone.max.luk)};
}

// Uses up one stone, which either adds a random gain or wipes all earlier gains. The hero's rein
// counts the stones that added something, and reinforced holds the sum of their gains.
Reply reinforce(Request& request) {
    Hero& hero = ownHero(request, "hIdx");
    const Stone* stone = request.catalogue.stones.find(request.form.number("iIdx"));
    require(stone, kNotAStone);
    Attributes gain;
    if (stone->kind == Stone::kReset) {
        // Refused for an untouched hero, so that a reset stone is not spent on nothing.
        require(hero.rein > 0, kNothingToReset);
        // The count and the sum are cleared together. Clearing the count alone would leave the old
        // gains in place and let the hero collect a full set on top of them.
        hero.rein = 0;
        hero.reinforced = {};
    } else {
        require(hero.rein < request.catalogue.limits.maxRein, kFullyReinforced);
        gain = roll(request.random, *stone);
        ++hero.rein;
        hero.reinforced += gain;
        request.player.count(Deed::kReinforce);
    }
    takeItem(request.player, stone->id, 1);
    return Reply().add("data", attributeCells(gain));
}

// One fitting item cures the hero completely, however many steps the injury has grown.
Reply heal(Request& request) {
    Hero& hero = ownHero(request, "hIdx");
    const int item = request.form.number("iIdx");
    // A health of 0 means unhurt and higher numbers mean worse injuries. This comes first because
    // the number is then used to look up the injury and its list of cures.
    require(hero.health > 0, kNotInjured);
    require(std::ranges::count(request.catalogue.injuries.at(hero.health).cures, item) > 0, kNotACure);
    takeItem(request.player, item, 1);
    hero.health = 0;
    return Reply();
}

// Marriage needs full affection and costs one ring. From then on a lost battle cannot lower the
// hero's affection, since changeAffection in the battle code takes the present value as its floor.
void marry(Request& request, Hero& hero) {
    require(request.catalogue.heroes.at(hero.id).hasAffection() && !hero.married, kCannotMarry);
    // At least, not exactly, the cap: affection can stand above it when it was won under a
    // catalogue with a higher one.
    require(hero.affection >= request.catalogue.limits.maxAffection, kAffectionTooLow);
    takeItem(request.player, kOathRing, 1);
    hero.married = true;
}

void giveGifts(Request& request, Hero& hero, int item, int offered) {
    const HeroDef& def = request.catalogue.heroes.at(hero.id);
    const Gift* gift = request.catalogue.gifts.find(item);
    const int full = request.catalogue.limits.maxAffection;
    require(gift && def.hasAffection(), kNotAGift);
    // This also turns away a hero whose affection is above the cap, so the min below can never
    // lower it.
    require(hero.affection < full, kAffectionFull);
    require(offered <= itemCount(request.player, item), kNotEnoughItems);

    // Gifts left over at full affection stay in storage.
    const auto [low, high] = item == def.favouriteGift ? gift->favourite : gift->plain;
    // Gifts are given one at a time, each with its own roll, until the offer runs out or affection
    // is full. With a cap of 100, affection at 90 and five gifts offered that each roll 6, it goes
    // to 96 and then 100, so given ends at 2. The caller makes sure that offered is above 0, so at
    // least one gift is used.
    int given = 0;
    for (; given < offered && hero.affection < full; ++given)
        hero.affection = std::min(full, hero.affection + request.random.between(low, high));
    takeItem(request.player, item, given);
    request.player.count(Deed::kGift, given);
}

// The ring goes through the same request as ordinary gifts but leads to marriage. The count must
// still be positive for it, though one ring is taken whatever the count says.
Reply give(Request& request) {
    Hero& hero = ownHero(request, "hIdx");
    const int item = request.form.number("iIdx");
    const int count = request.form.number("iCnt");
    require(count > 0, kWrongAmount);
    if (item == kOathRing)
        marry(request, hero);
    else
        giveGifts(request, hero, item, count);
    return Reply();
}

// Going through ownHero keeps mainHero on a hero the player has, which the lobby screen relies on
// when it looks that hero up with at().
Reply chooseMainHero(Request& request) {
    request.player.mainHero = ownHero(request, "hIdx").id;
    return Reply();
}

// Starts the clock and takes no payment. The two skill requests name the hero in sIdx, where the
// others here use hIdx.
Reply startSkillUp(Request& request) {
    Hero& hero = ownHero(request, "sIdx");
    require(hero.skillLevel < request.catalogue.maxSkillLevel(), kTopSkillLevel);
    // An end time of 0 stands for no training. Without this check a second request would restart
    // the clock of a training under way.
    require(hero.skillUpEndsAt == 0, kAlreadyTraining);
    hero.skillUpEndsAt = request.now + request.catalogue.skillUps.at(hero.skillLevel).seconds;
    return Reply();
}

// Ends a training at once for items, however much of its time is left.
Reply finishSkillUp(Request& request) {
    Hero& hero = ownHero(request, "sIdx");
    require(hero.skillUpEndsAt != 0, kNotTraining);
    // A training begun under a catalogue of more levels has no price in this one, and ends in its time.
    require(hero.skillLevel < request.catalogue.maxSkillLevel(), kTopSkillLevel);
    // The price is that of the level being left, so it is looked up before skillLevel goes up.
    const SkillUp& cost = request.catalogue.skillUps.at(hero.skillLevel);
    takeItem(request.player, cost.item, cost.amount);
    hero.skillUpEndsAt = 0;
    ++hero.skillLevel;
    return Reply();
}

Reply changeSkin(Request& request) {
    Hero& hero = ownHero(request, "hIdx");
    const auto& skins = request.catalogue.heroes.at(hero.id).skins;
    const int number = request.form.number("sNum");
    // The number comes from the client and indexes the list with no further check below, so both
    // ends of the range are tested here.
    require(number >= 0 && number < std::ssize(skins), kWrongInput);
    // Ownership is recorded by the skin's id, while the hero keeps the skin's place in its own
    // list.
    require(request.player.skins.contains(skins[number].id()), kSkinNotOwned);
    hero.skinNumber = number;
    return Reply();
}

// Lists each piece the player has for the slot, including those worn by others and those the
// hero's job cannot use. The latter are sent with bEquip at 0 instead of being left out.
Reply listGear(Request& request) {
    const int job = request.catalogue.heroes.at(ownHero(request, "hIdx").id).job;
    const int slot = request.form.number("slot");
    Reply reply;
    reply.list("equip");
    for (const auto& [id, piece] : request.player.equipment) {
        const EquipDef& def = request.catalogue.equipment.at(piece.kind);
        if (def.slot() == slot)
            reply.add(
                "equip",
                equipmentRow(request.catalogue, request.player, piece).add("bEquip", int{def.fits(job)}));
    }
    return reply;
}

// Puts a piece on, takes one off, or swaps the two, with kNone for a side that is not wanted. In a
// swap from piece 12 to piece 30, old must be 12; piece 30 gets the hero as its wearer, then piece
// 12 is freed.
Reply changeGear(Request& request) {
    const Hero& hero = ownHero(request, "hIdx");
    const int takenOff = request.form.number("old");
    const int putOn = request.form.number("new");
    if (putOn != kNone) {
        Equipment& piece = ownPiece(request.player, putOn);
        const EquipDef& def = request.catalogue.equipment.at(piece.kind);
        require(def.fits(request.catalogue.heroes.at(hero.id).job), kCannotWear);
        // This refuses a piece worn by anyone, this hero included, so old and new cannot name the
        // same piece.
        require(piece.wearer == kNone, kPieceIsWorn);
        // The client must name what the slot holds now, or kNone if it is empty. This keeps a slot
        // to one piece, and it is asked before the new piece gets its wearer, while the answer is
        // still the old one.
        require(wornPiece(request.catalogue, request.player, hero.id, def.slot()) == takenOff,
                kScreenOutOfDate);
        piece.wearer = hero.id;
    }
    if (takenOff != kNone) {
        Equipment& piece = ownPiece(request.player, takenOff);
        // When nothing is put on, this is the sole check that the piece is on this hero and not on
        // another.
        require(piece.wearer == hero.id, kScreenOutOfDate);
        piece.wearer = kNone;
    }
    return Reply();
}

}  // namespace

void addHeroCareEndpoints(Endpoints& endpoints) {
    endpoints.add("0530_unit_hero_up.php", promote);
    endpoints.add("0531_unit_hero_rein.php", reinforce);
    endpoints.add("0532_unit_hero_heal.php", heal);
    endpoints.add("0533_unit_hero_gift.php", give);
    endpoints.add("0534_unit_hero_main.php", chooseMainHero);
    endpoints.add("0535_unit_hero_skill_up.php", startSkillUp);
    endpoints.add("0536_unit_hero_skill_up_now.php", finishSkillUp);
    endpoints.add("0537_unit_hero_skin_change.php", changeSkin);
    endpoints.add("0538_unit_hero_equip_list.php", listGear);
    endpoints.add("0539_unit_hero_equip_change.php", changeGear);
}

}  // namespace sixfold::server
