// The list of units, the starting line-up, one unit's detail, and who serves in which unit.

#include "server/endpoints/roster.h"

#include <algorithm>

#include "server/army.h"
#include "server/belongings.h"
#include "server/endpoints.h"
#include "server/set_aside.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

// Shows the player's units and heroes, and changes the line-up and the sub hero slots. The first
// entry of a unit's heroes is its commander; the others are sub heroes, or kNone for an empty
// slot. A commander may serve as a sub hero in another unit, and his own unit then drops out of
// sight: isListed hides it and ownUnit refuses it. That state is stored nowhere but worked out
// from the slots, so fillSlot has only the slot to write. The handlers that take a unit's id all
// find it through ownUnit.
constexpr int kLineUpFull = 91095;
constexpr int kLastStarter = 91096;
constexpr int kNoSuchUnit = 91101;
constexpr int kSlotLocked = 91102;
constexpr int kServesElsewhere = 91103;
constexpr int kCommanderStays = 91104;
constexpr int kCommandsStarter = 91105;
constexpr int kCannotTakeSlot = 91106;
constexpr int kNoSuchHero = 91110;

// A unit is hidden while its commander serves under another. Nothing in the unit itself changes,
// so it is listed again as soon as he leaves that slot.
bool isListed(const Player& player, const Unit& unit) {
    return !servesAsSubHero(player, unit.heroes.front());
}

Row soulRow(const Player& player, int hero, int grade, int gradeUps, int item) {
    return {{"hIdx", hero},
            {"bGrade", grade},
            {"pGrade", gradeUps},
            {"iIdx", item},
            {"iCnt", itemCount(player, item)}};
}

Reply listUnits(Request& request) {
    const Catalogue& catalogue = request.catalogue;
    const Player& player = request.player;
    Reply reply;
    reply.add("data", walletRow(player).add({{"sMax", catalogue.limits.maxStarters},
                                             {"rMax", 0},
                                             {"esIdx", kEpicSoul},
                                             {"maxGrade", catalogue.limits.maxGrade}}));
    // Only the enemy keeps reserves, so their list stays empty.
    reply.list("unit").list("fUnit");
    for (const auto& [id, unit] : player.units)
        if (isListed(player, unit)) reply.add("unit", unitListRow(catalogue, player, unit));
    // This walks the heroes and not the units, so a hero whose unit is hidden still gets a row.
    // The catalogue's grade and the player's own steps above it go out separately.
    for (const auto& [id, hero] : player.heroes) {
        const HeroDef& def = catalogue.heroes.at(id);
        reply.add("item", soulRow(player, id, def.grade, hero.gradeUps, def.soulItem));
    }
    // The last row belongs to no hero and carries the player's count of kEpicSoul.
    return reply.add("item", soulRow(player, kNone, 0, 0, kEpicSoul));
}

Reply toggleStarter(Request& request) {
    Unit& unit = ownUnit(request, "uIdx1");
    const auto isStarter = [](const auto& entry) { return entry.second.starter; };
    const auto starters = std::ranges::count_if(request.player.units, isStarter);
    // A starter set aside keeps its place in the line-up, for the day the catalogue gives it back.
    const auto setAside = std::ranges::count_if(request.player.setAside.units, isStarter);
    // The count includes this unit, so leaving takes at least two starters. Units set aside do not
    // help there, but they do fill places: with room for 4, three starters and one set aside leave
    // none for another.
    if (unit.starter)
        require(starters > 1, kLastStarter);
    else
        require(starters + setAside < request.catalogue.limits.maxStarters, kLineUpFull);
    unit.starter = !unit.starter;
    return Reply();
}

Row skinRow(const Player& player, const SkinDef& skin) {
    return {{"idx", skin.id()},
            {"hIdx", skin.hero},
            {"name", skin.nameText()},
            {"num", skin.number},
            {"img1", skin.image1()},
            {"img2", skin.image2()},
            {"pX1", kPictureOffsetX},
            {"pY1", kPictureOffsetY},
            {"pX2", kPictureOffsetX},
            {"pY2", kPictureOffsetY},
            {"bHave", player.skins.count(skin.id())}};
}

void addHeroDetail(Reply& reply, const Request& request, const Hero& hero) {
    const Catalogue& catalogue = request.catalogue;
    const Player& player = request.player;
    reply.add("hero", heroRow(catalogue, player, hero, hero.id, request.now));
    reply.add("skill", skillRow(catalogue, hero, hero.id, request.now));
    // All the hero's skins are sent, owned or not; bHave tells them apart.
    for (const SkinDef& skin : catalogue.heroes.at(hero.id).skins) reply.add("skin", skinRow(player, skin));
    // A piece of equipment names its wearer, while the hero holds no list of pieces, so the whole
    // armoury is searched for each hero.
    for (const auto& [id, piece] : player.equipment)
        if (piece.wearer == hero.id) reply.add("equip", equipmentRow(catalogue, player, piece));
}

Reply showUnit(Request& request) {
    const Catalogue& catalogue = request.catalogue;
    const Limits& limits = catalogue.limits;
    const Unit& unit = ownUnit(request, "uIdx");
    Reply reply;
    reply.add("data", walletRow(request.player)
                          .add({{"hMainVal", limits.mainHeroShare},
                                {"hSubVal", limits.subHeroShare},
                                {"maxLv", catalogue.maxLevel()},
                                {"maxGrade", limits.maxGrade},
                                {"maxRein", limits.maxRein},
                                {"maxAff", limits.maxAffection}}));
    // The equip list is opened here because addHeroDetail adds no equip row for heroes who wear
    // nothing.
    reply.add("unit", unitRow(catalogue, request.player, unit)).list("equip");
    for (const int id : unit.heroes)
        if (id != kNone) addHeroDetail(reply, request, request.player.heroes.at(id));
    addItemRows(reply, catalogue, request.player);
    return reply;
}

// Why a hero cannot join `unit` as a sub hero, as a text id; 0 when the hero can. The hero's own unit is
// put away meanwhile, so it must be neither in the line-up nor home to other heroes.
// A unit set aside keeps its heroes where they stand.
int obstacleToJoining(const Player& player, int heroId, const Unit& unit) {
    // This test is not told which unit asks, so a hero who already serves in `unit` is refused
    // too: he must leave one slot before he takes another.
    if (servesAsSubHero(player, heroId)) return kServesElsewhere;
    int obstacle = 0;
    anyUnit(player, [&](const Unit& own) {
        if (own.heroes.front() != heroId) return false;
        // Fewer empty slots than kSubHeroSlots means that at least one sub hero serves there. Were
        // there 3 slots, a unit with one sub hero would count 2 empty ones and be refused. This
        // comes before the line-up test, so a starter with sub heroes reports kCannotTakeSlot. A
        // hero who commands no unit meets neither obstacle.
        if (own.id == unit.id || std::ranges::count(own.heroes, kNone) < kSubHeroSlots) {
            obstacle = kCannotTakeSlot;
        } else if (own.starter) {
            obstacle = kCommandsStarter;
        }
        return obstacle != 0;
    });
    return obstacle;
}

Reply listCandidates(Request& request) {
    const Unit& unit = ownUnit(request, "uIdx");
    Reply reply;
    reply.list("hero");
    // The test is the one that fillSlot repeats, so both must go on sharing obstacleToJoining for
    // the list to match what is accepted.
    for (const auto& [id, hero] : request.player.heroes)
        if (obstacleToJoining(request.player, id, unit) == 0)
            reply.add("hero", heroRow(request.catalogue, request.player, hero, id, request.now));
    return reply;
}

Reply fillSlot(Request& request) {
    Unit& unit = ownUnit(request, "uIdx");
    const int slot = request.form.number("slot");
    require(slot != 0, kCommanderStays);
    // At a level with 2 sub slots, slots 1 and 2 pass. This must come before the next line, which
    // uses the slot as an index.
    require(slot > 0 && slot <= request.catalogue.level(unit.level).subSlots, kSlotLocked);
    // The form also says whom the player saw in the slot, kNone if nobody. If the slot has changed
    // since, the request is refused instead of replacing a hero the player did not see there.
    require(unit.heroes[slot] == request.form.number("hIdx2"), kScreenOutOfDate);
    const int joining = request.form.number("hIdx1");
    // Joining kNone empties the slot, and needs no check of a hero.
    if (joining != kNone) {
        const int obstacle = obstacleToJoining(request.player, ownHero(request, "hIdx1").id, unit);
        // The obstacle is itself the text id of the refusal, so it is passed on as it is.
        require(obstacle == 0, obstacle);
    }
    unit.heroes[slot] = joining;
    return Reply();
}

}  // namespace

// A unit whose commander serves elsewhere is refused just like an unknown id. This keeps it from
// entering the line-up or taking sub heroes meanwhile, which obstacleToJoining checked only at the
// moment he joined. The reference is to the player's own entry, so callers change the unit in
// place.
Unit& ownUnit(Request& request, std::string_view field) {
    const auto found = request.player.units.find(request.form.number(field));
    require(found != request.player.units.end() && isListed(request.player, found->second), kNoSuchUnit);
    return found->second;
}

// Unlike ownUnit, this also finds a hero who serves under another.
Hero& ownHero(Request& request, std::string_view field) {
    const auto found = request.player.heroes.find(request.form.number(field));
    require(found != request.player.heroes.end(), kNoSuchHero);
    return found->second;
}

void addRosterEndpoints(Endpoints& endpoints) {
    endpoints.add("0500_unit.php", listUnits);
    endpoints.add("0501_unit_pos.php", toggleStarter);
    endpoints.add("0510_unit_detail.php", showUnit);
    endpoints.add("0520_unit_hero_list.php", listCandidates);
    endpoints.add("0521_unit_hero_unit.php", fillSlot);
}

}  // namespace sixfold::server
