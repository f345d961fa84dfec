#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "server/catalogue.h"

namespace sixfold::server {
namespace {

using nlohmann::json;

constexpr size_t kGradeSteps = 5;
constexpr size_t kCuresPerInjury = 3;
constexpr int kFormationNames = 24000;
constexpr int kFormationDescriptions = 25000;

// Adds an item's id, name and picture; with no item, the marks that the client takes for none.
void writeItem(json& row, const ItemDef* item, const std::string& suffix = "") {
    row["iIdx" + suffix] = item ? item->id : -1;
    row["iName" + suffix] = item ? item->nameText() : -1;
    row["iImg" + suffix] = item ? item->image() : "-1";
}

json gradeRow(const GradeRule& grade) {
    json row{{"grade", grade.id},
             {"getSoul", grade.exchange.souls},
             {"getEpic", grade.exchange.epicSouls},
             {"getRune", grade.exchange.runes}};
    for (size_t step = 0; step < kGradeSteps; ++step) {
        const SoulPrice price = step < grade.steps.size() ? grade.steps[step] : SoulPrice{};
        row[fmt::format("up{}Soul", step + 1)] = price.souls;
        row[fmt::format("up{}Epic", step + 1)] = price.epicSouls;
        row[fmt::format("up{}Rune", step + 1)] = price.runes;
    }
    return row;
}

json soldierTypeRow(const SoldierType& type) {
    json row{{"idx", type.id}};
    for (int form = 0; form < kFormations; ++form) row[fmt::format("f{}", form)] = type.formations[form];
    for (int other = 0; other < kSoldierTypes; ++other) {
        row[fmt::format("a{}", other)] = type.attack[other];
        row[fmt::format("d{}", other)] = type.defence[other];
    }
    return row;
}

void writeSoldierTables(const Catalogue& catalogue, json& reply) {
    for (int lv = 1; lv <= catalogue.maxLevel(); ++lv)
        reply["lv"].push_back(
            {{"lv", lv}, {"exp", catalogue.level(lv).exp}, {"sHCnt", catalogue.level(lv).subSlots}});
    int number = 0;
    for (const ClassChange& change : catalogue.classChanges) {
        const SoldierClass& target = catalogue.classes.at(change.to);
        reply["solChange"].push_back({{"idx", number++},
                                      {"cIdx", change.from},
                                      {"uClass", target.id},
                                      {"uName", target.nameText()},
                                      {"uEx", target.exText()},
                                      {"uImg", target.image()},
                                      {"lv", change.level},
                                      {"gold", change.gold}});
    }
    for (int form = 0; form < kFormations; ++form)
        reply["solForm"].push_back(
            {{"idx", form}, {"name", kFormationNames + form}, {"ex", kFormationDescriptions + form}});
    for (const SoldierType& type : catalogue.soldierTypes) reply["solType"].push_back(soldierTypeRow(type));
    for (const ItemDef& item : catalogue.items)
        if (item.kind == ItemKind::Manual)
            reply["lvUpItem"].push_back(
                {{"idx", item.id}, {"name", item.nameText()}, {"img", item.image()}, {"val", item.value}});
}

void writeHeroTables(const Catalogue& catalogue, json& reply) {
    for (const GradeRule& grade : catalogue.grades) reply["grade"].push_back(gradeRow(grade));
    for (const SkillUp& up : catalogue.skillUps) {
        json row{{"lv", up.id}, {"time", up.seconds}, {"iAmount", up.amount}};
        writeItem(row, &catalogue.items.at(up.item));
        reply["skUp"].push_back(row);
    }
    for (const Stone& stone : catalogue.stones) {
        json row{{"idx", stone.id},         {"kind", stone.kind},      {"strMin", stone.min.str},
                 {"strMax", stone.max.str}, {"wisMin", stone.min.wis}, {"wisMax", stone.max.wis},
                 {"dexMin", stone.min.dex}, {"dexMax", stone.max.dex}, {"lukMin", stone.min.luk},
                 {"lukMax", stone.max.luk}};
        writeItem(row, &catalogue.items.at(stone.id));
        reply["rein"].push_back(row);
    }
    for (const Gift& gift : catalogue.gifts)
        reply["affect"].push_back({{"idx", gift.id},
                                   {"itemIdx", gift.id},
                                   {"nMin", gift.plain[0]},
                                   {"nMax", gift.plain[1]},
                                   {"fMin", gift.favourite[0]},
                                   {"fMax", gift.favourite[1]}});
    for (const Injury& injury : catalogue.injuries) {
        json row{{"idx", injury.id}};
        for (size_t place = 0; place < kCuresPerInjury; ++place)
            writeItem(row, place < injury.cures.size() ? &catalogue.items.at(injury.cures[place]) : nullptr,
                      std::to_string(place + 1));
        reply["heal"].push_back(row);
    }
    for (const HeroDef& hero : catalogue.heroes)
        for (const SkinDef& skin : hero.skins)
            reply["skin"].push_back({{"idx", skin.id()}, {"px", kPictureOffsetX}, {"py", kPictureOffsetY}});
}

}  // namespace

void writeBaseTables(const Catalogue& catalogue, json& reply) {
    writeSoldierTables(catalogue, reply);
    writeHeroTables(catalogue, reply);
}

}  // namespace sixfold::server
