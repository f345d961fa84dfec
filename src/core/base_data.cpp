/*
 * Reads the game's base tables out of one server reply into the stores. Most tables are lists of
 * rows, and a Fields table for each pairs the reply's keys with the members of a struct. The
 * soldier types are numeric grids instead, filled cell by cell over the rows already held.
 * loadBaseData joins the two ways and replaces the base tables as a whole.
 */
#include "core/base_data.h"

#include "core/numbers.h"
#include "core/reply.h"
#include "core/stores.h"

namespace sixfold {
namespace {

// The quoted names are the keys of the reply and must match it exactly. The member names may
// differ from them, as val and exp do in kLevelUpItemFields.
const Fields<unitLevelStr> kLevelFields{
    {"lv", &unitLevelStr::lv}, {"exp", &unitLevelStr::exp}, {"sHCnt", &unitLevelStr::sHCnt}};

// A {0} in a key stands for a number, so one entry covers a family of keys that differ only in it.
const Fields<heroGradeStr> kGradeFields{
    {"grade", &heroGradeStr::grade},      {"getSoul", &heroGradeStr::getSoul},
    {"getEpic", &heroGradeStr::getEpic},  {"getRune", &heroGradeStr::getRune},
    {"up{0}Soul", &heroGradeStr::upSoul}, {"up{0}Epic", &heroGradeStr::upEpic},
    {"up{0}Rune", &heroGradeStr::upRune}};

const Fields<heroSkillUpStr> kSkillUpFields{
    {"lv", &heroSkillUpStr::lv},       {"time", &heroSkillUpStr::time},
    {"iIdx", &heroSkillUpStr::iIdx},   {"iImg", &heroSkillUpStr::iImg},
    {"iName", &heroSkillUpStr::iName}, {"iAmount", &heroSkillUpStr::iAmount}};

// A key paired with the wrong member still compiles when the types agree, and would quietly swap
// two bounds, so keep each Min and Max beside its own name.
const Fields<heroReinforceUpStr> kReinforceFields{
    {"idx", &heroReinforceUpStr::idx},       {"kind", &heroReinforceUpStr::kind},
    {"iIdx", &heroReinforceUpStr::iIdx},     {"iName", &heroReinforceUpStr::iName},
    {"iImg", &heroReinforceUpStr::iImg},     {"strMin", &heroReinforceUpStr::strMin},
    {"strMax", &heroReinforceUpStr::strMax}, {"wisMin", &heroReinforceUpStr::wisMin},
    {"wisMax", &heroReinforceUpStr::wisMax}, {"dexMin", &heroReinforceUpStr::dexMin},
    {"dexMax", &heroReinforceUpStr::dexMax}, {"lukMin", &heroReinforceUpStr::lukMin},
    {"lukMax", &heroReinforceUpStr::lukMax}};

const Fields<heroAffectionUpStr> kAffectionFields{
    {"idx", &heroAffectionUpStr::idx},   {"itemIdx", &heroAffectionUpStr::itemIdx},
    {"nMin", &heroAffectionUpStr::nMin}, {"nMax", &heroAffectionUpStr::nMax},
    {"fMin", &heroAffectionUpStr::fMin}, {"fMax", &heroAffectionUpStr::fMax}};

const Fields<solChangeStr> kClassChangeFields{
    {"idx", &solChangeStr::idx},     {"cIdx", &solChangeStr::cIdx}, {"uClass", &solChangeStr::uClass},
    {"uName", &solChangeStr::uName}, {"uEx", &solChangeStr::uEx},   {"uImg", &solChangeStr::uImg},
    {"lv", &solChangeStr::lv},       {"gold", &solChangeStr::gold}};

const Fields<solFormStr> kFormationFields{
    {"idx", &solFormStr::idx}, {"name", &solFormStr::name}, {"ex", &solFormStr::ex}};

// idx occurs once in a row, while the other three keys are numbered, so one row describes several
// items side by side.
const Fields<heroHealStr> kHealFields{{"idx", &heroHealStr::idx},
                                      {"iIdx{0}", &heroHealStr::iIdx},
                                      {"iName{0}", &heroHealStr::iName},
                                      {"iImg{0}", &heroHealStr::iImg}};

const Fields<unitLvUpStr> kLevelUpItemFields{{"idx", &unitLvUpStr::idx},
                                             {"name", &unitLvUpStr::name},
                                             {"img", &unitLvUpStr::img},
                                             {"val", &unitLvUpStr::exp}};

const Fields<dSkinStr> kSkinOffsetFields{{"idx", &dSkinStr::idx, kWholeNumber},
                                         {"px", &dSkinStr::px, kWholeNumber},
                                         {"py", &dSkinStr::py, kWholeNumber}};

// Designated initialisers must follow the order in which BaseData declares its members, so a new
// table has to go in at the matching place. bBaseData is set along with the tables, and so reaches
// the store only together with them.
BaseData readTables(const Reply& reply) {
    return {
        .uLvData = reply["lv"].list(kLevelFields),
        .hGradeData = reply["grade"].list(kGradeFields),
        .hSkUpData = reply["skUp"].list(kSkillUpFields),
        .hReinUpData = reply["rein"].list(kReinforceFields),
        .hAffUpData = reply["affect"].list(kAffectionFields),
        .sChangeData = reply["solChange"].list(kClassChangeFields),
        .sFormData = reply["solForm"].list(kFormationFields),
        .hHealData = reply["heal"].list(kHealFields),
        .uUpItemData = reply["lvUpItem"].list(kLevelUpItemFields),
        .dSkinData = reply["skin"].list(kSkinOffsetFields),
        .bBaseData = true,
    };
}

template <class Row>
void readColumns(Row& row, const Reply& object, std::string_view keyPattern) {
    // The length of row decides how many cells are read, not the reply. Columns count from 0, so
    // the pattern f{0} starts at f0.
    int column = 0;
    for (auto& cell : row) object.numbered(keyPattern, column++).into(cell);
}

/// Types that the reply leaves out keep their rows.
battle::TypeTables readSoldierTypes(const Reply& rows, battle::TypeTables tables) {
    for (const Reply& row : rows) {
        const int type = row["idx"].integer();
        // The type comes from the reply and is used as an index, so a row whose type has no place
        // in tAtk is skipped. The same index then serves tFormation and tDef, which must therefore
        // be at least as long as tAtk.
        if (!elementAt(tables.tAtk, type)) continue;
        readColumns(tables.tFormation[type], row, "f{0}");
        readColumns(tables.tAtk[type], row, "a{0}");
        readColumns(tables.tDef[type], row, "d{0}");
    }
    return tables;
}

}  // namespace

void Stores::loadBaseData(const Reply& reply) {
    BaseData tables = readTables(reply);
    // The current tables are passed by value, so the rows are changed in a copy and the store
    // keeps its old ones until every row has been read. The base tables are already parsed by
    // then, so an exception while reading either part leaves both stores as they were.
    soldierTypes = readSoldierTypes(reply["solType"], soldierTypes);
    base = std::move(tables);
}

}  // namespace sixfold
