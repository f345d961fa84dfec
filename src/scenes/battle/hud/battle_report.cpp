/*
 * Turns the fought battle into the form sent to the server, and the server's answer into a report
 * for the result screen. The field tables pair the keys of the reply with struct members. Sending
 * leaves the stores alone; reading replaces the player's data, the selected stage, difficulty and
 * chapter, and the tutorial switches.
 */
#include "scenes/battle/hud/battle_report.h"

#include "core/scene/widgets.h"

namespace sixfold::battle {
namespace {

/// The last tutorial switch is not the battle's to set.
constexpr int kReportedTutorials = 5;

const Fields<mainstr> kPlayerFields{
    {"runeY", &mainstr::runeY},
    {"runeM", &mainstr::runeM},
    {"gold", &mainstr::gold},
    {"stamina", &mainstr::stamina},
    {"d1Pass", &mainstr::d1Pass},
    {"d2Pass", &mainstr::d2Pass},
    {"d3Pass", &mainstr::d3Pass},
    {"d1Time", &mainstr::d1Time, kWholeNumber},
    {"d2Time", &mainstr::d2Time, kWholeNumber},
    {"d3Time", &mainstr::d3Time, kWholeNumber},
    {"freePass", &mainstr::freePass},
    {"scenario", &mainstr::scenario},
    {"nowStage", &mainstr::nowStage},
    {"maxStage", &mainstr::maxStage},
};

const Fields<unitReward> kUnitFields{
    {"uIdx", &unitReward::uIdx}, {"pLv", &unitReward::pLv},     {"pExp", &unitReward::pExp},
    {"nLv", &unitReward::nLv},   {"hName", &unitReward::hName}, {"cName", &unitReward::cName},
    {"cImg", &unitReward::cImg},
};
const Fields<heroAff> kAffectionFields{
    {"hIdx", &heroAff::hIdx}, {"aff", &heroAff::pAff}, {"now", &heroAff::nowAff}};
const Fields<heroHurt> kInjuryFields{{"hIdx", &heroHurt::hIdx}, {"health", &heroHurt::health}};

}  // namespace

Form battleEndForm(const Game& game, const Battlefield& field) {
    Form form = game.accountForm();
    // Any outcome but a win for the player's side is sent as 0.
    form.add("sIdx", game.stores.selectStageIdx)
        .add("uuid", game.settings.getString(myPrefs::uuId))
        .add("win", field.win == SIDE::MY ? 1 : 0);
    // Counts own units alone, so the keys have no gaps: with an enemy between two own units, these
    // are sent under 0 and 1.
    int sent = 0;
    for (const Unit& unit : field.gUnit) {
        if (!unit.own()) continue;
        form.add(numbered("uIdx", sent), unit.idx)
            .add(numbered("uState", sent), static_cast<int>(unit.bState));
        ++sent;
    }
    return form;
}

BattleReport readBattleEnd(const Reply& reply, Stores& stores) {
    const Reply main = reply["main"][0];
    BattleReport report{
        .getGold = main["getGold"].integer(),
        .rank = main["rank"].integer(),
        .uReward = reply["unit"].list(kUnitFields),
        .hAff = reply["hAff"].list(kAffectionFields),
        .hHurt = reply["hHurt"].list(kInjuryFields),
        .rData = {},
    };
    for (const Reply& row : reply["reward"]) report.rData.push_back(readReward(row, {.gIdx = true}));
    // Everything is read into locals first and stored at the end, because a read that throws
    // halfway would otherwise leave the stores partly updated.
    mainstr player = main.read(kPlayerFields, stores.mData);
    const int stageIdx = main["thisStage"].integer();
    const int difficulty = main["thisDiff"].integer();
    const int chapter = main["thisChap"].integer();
    // Keys tu1 to tu5 fill entries 0 to 4 of this copy; later entries keep their value.
    auto tutorials = stores.tutoVal;
    for (int i = 0; i < kReportedTutorials; ++i) main.numbered("tu{0}", i + 1).into(tutorials[i]);

    stores.mData = std::move(player);
    stores.selectStageIdx = stageIdx;
    stores.selectDifficult = difficulty;
    stores.selectChapterIdx = chapter;
    stores.tutoVal = tutorials;
    return report;
}

}  // namespace sixfold::battle
