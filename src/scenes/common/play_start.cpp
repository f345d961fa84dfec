/*
 * Builds the request that starts a stage and turns the reply into the armies handed to the battle.
 * Three field tables pair the reply's keys with members of units, heroes and skills, and
 * readPlayStart() reads each list through its table. Units are then checked one by one, and a
 * single one that cannot fight rejects the whole reply with an exception. The stage itself comes
 * from the caller, not from the reply.
 */
#include "scenes/common/play_start.h"

#include "core/game.h"
#include "core/reply.h"

namespace sixfold {
namespace {

using battle::hero;
using battle::skill;
using battle::UNIT_STATE;
using Unit = battle::unitStr;

// The table in unitFields() has no entry for `moral`, so units take this value from the starting
// record in readPlayStart().
constexpr int kFullMoral = 100;
constexpr int kSubHeroes = 3;
// Divisors for fraction(): times use tenths, and a skill's three values use hundredths.
constexpr float kTenths = 10, kHundredths = 100;

/// A fraction that travels as a whole number of tenths or hundredths.
template <class Record>
Field<Record> fraction(const char* key, float Record::*member, float parts) {
    // Captures by value, because the field is used after fraction() has returned and its
    // parameters are gone.
    return Field<Record>([=](Record& record, const Reply& row) {
        // The cast comes before the division, so the fraction is kept: 15 tenths give 1.5, not 1.
        record.*member = static_cast<float>(row[key].integer()) / parts;
    });
}

// One field of the table that reads several keys: "sHero1" to "sHero3" go to slots 0 to 2, as the
// keys count from 1 and the array from 0.
void readSubHeroes(Unit& unit, const Reply& row) {
    for (int slot = 0; slot < kSubHeroes; ++slot)
        row.numbered("sHero{0}", slot + 1).into(unit.subHeroIdx[slot]);
}

// Most keys fill one member, but "solNowForm" fills both `formation` and `bNowForm`, so the two
// start out equal. Only "aTime" is scaled, from tenths; the ranges, sizes and positions marked
// kWholeNumber keep the number as sent.
Fields<Unit> unitFields() {
    return {{"index", &Unit::idx},
            {"uIdx", &Unit::userIdx},
            {"side", &Unit::side},
            {"mHero", &Unit::mainHeroIdx},
            Field<Unit>(readSubHeroes),
            {"lv", &Unit::lv},
            {"exp", &Unit::exp},
            {"solTIdx", &Unit::tIdx},
            {"solTName", &Unit::tName},
            {"solTImg", &Unit::tImage},
            {"solClass", &Unit::cIdx},
            {"solName", &Unit::cName},
            {"solImg", &Unit::cImage},
            {"solTier", &Unit::cTier},
            {"solAtkKind", &Unit::atkKind},
            {"solAtkStyle", &Unit::atkStyle},
            {"solAtkType", &Unit::atkType},
            {"solHitType", &Unit::hitType},
            {"hp", &Unit::hp},
            {"atk", &Unit::atk},
            {"hit", &Unit::hit},
            {"cri", &Unit::cri},
            {"par", &Unit::par},
            {"sDef", &Unit::sDef},
            {"lDef", &Unit::lDef},
            {"mov", &Unit::mov},
            {"stamina", &Unit::stamina},
            {"sRange", &Unit::searchRange, kWholeNumber},
            {"sPosX", &Unit::searchPosX, kWholeNumber},
            {"aRange", &Unit::atkRange, kWholeNumber},
            fraction("aTime", &Unit::atkTime, kTenths),
            {"aSizeX", &Unit::atkSizeX, kWholeNumber},
            {"aSizeZ", &Unit::atkSizeZ, kWholeNumber},
            {"aPosX", &Unit::atkPosX, kWholeNumber},
            {"solNowForm", &Unit::formation},
            {"solNowForm", &Unit::bNowForm},
            {"pos", &Unit::bState}};
}

// Nothing is scaled in this table, unlike those for units and skills; `sTime` in particular is
// taken as a whole number and not in tenths.
Fields<hero> heroFields() {
    return {{"idx", &hero::idx},
            {"hIdx", &hero::hIdx},
            {"name", &hero::name},
            {"ex", &hero::ex},
            {"sex", &hero::sex},
            {"kind", &hero::kind},
            {"job", &hero::job},
            {"img1", &hero::image1},
            {"img2", &hero::image2},
            {"px1", &hero::px1},
            {"py1", &hero::py1},
            {"px2", &hero::px2},
            {"py2", &hero::py2},
            {"skinNum", &hero::skinNum},
            {"grade", &hero::grade},
            {"health", &hero::health},
            {"rein", &hero::rein},
            {"state", &hero::state},
            {"sTime", &hero::sTime, kWholeNumber},
            {"str", &hero::str},
            {"wis", &hero::wis},
            {"dex", &hero::dex},
            {"luk", &hero::luk},
            {"skill", &hero::skill},
            {"marry", &hero::marry},
            {"affection", &hero::affection}};
}

// The server's names differ from the members' in places, such as "lv" for `nowLv` and "fTime" for
// `startTime`. A "val1" of 250 is stored as 2.5, and an "rTime" of 80 as 8.
Fields<skill> skillFields() {
    return {{"idx", &skill::idx},
            {"hIdx", &skill::hIdx},
            {"sIdx", &skill::skIdx},
            {"lv", &skill::nowLv},
            {"maxLv", &skill::maxLv},
            {"state", &skill::state},
            {"type", &skill::type},
            {"name", &skill::name},
            {"ex", &skill::explain},
            {"img", &skill::image},
            fraction("val1", &skill::val1, kHundredths),
            fraction("val2", &skill::val2, kHundredths),
            fraction("val3", &skill::val3, kHundredths),
            fraction("fTime", &skill::startTime, kTenths),
            fraction("rTime", &skill::refreshTime, kTenths),
            fraction("skTime", &skill::skillTime, kTenths)};
}

// Accepts types from 0 to uType - 1 and formations from 0 to uForm - 1, and throws for anything
// else, so later code can rely on both ranges.
void checkCanFight(const Unit& unit) {
    if (unit.tIdx < 0 || unit.tIdx >= battle::uType) throw UnreadableReply("a unit has an unknown type");
    if (unit.formation < 0 || unit.formation >= battle::uForm) {
        throw UnreadableReply("a unit has an unknown formation");
    }
    // These states presume a tile and soldiers, which a unit only gets during the battle.
    if (unit.bState >= UNIT_STATE::ONFIELD && unit.bState <= UNIT_STATE::RUN) {
        throw UnreadableReply("a unit starts on the field");
    }
}

}  // namespace

// Adds the chosen stage and the stored uuid to the account's own form. The stage is read when the
// form is built, so it must have been selected by then.
Form playStartForm(const Game& game) {
    return game.accountForm()
        .add("sIdx", game.stores.selectStageIdx)
        .add("uuid", game.settings.getString(myPrefs::uuId));
}

battle::HandOver readPlayStart(const Reply& reply, const battle::stage& stage) {
    battle::HandOver armies{.sUnit = reply["unit"].list(unitFields(), {.moral = kFullMoral}),
                            .sHero = reply["hero"].list(heroFields()),
                            .sSkill = reply["skill"].list(skillFields()),
                            .sStage = stage};
    // Runs before the armies are returned, so a caller receives either units that all passed or an
    // exception, never a partial result.
    for (const Unit& unit : armies.sUnit) checkCanFight(unit);
    return armies;
}

}  // namespace sixfold
