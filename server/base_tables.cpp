/*
 * Turns the catalogue into the rows that a login reply carries, one named list for each kind of
 * rule. Nothing here depends on the player, so the same catalogue gives the same rows at each
 * login. Soldier tables are written first and hero tables after them, and items mentioned in a row
 * are written out with name and picture by writeItem().
 */
#include "server/base_tables.h"

#include <fmt/core.h>

namespace sixfold::server {
namespace {

// The number of upgrade steps that a grade row has cells for, whatever the catalogue fills; a step
// beyond these would not be sent.
constexpr size_t kGradeSteps = 5;

// Text numbers of formation 0. The others follow in order, so formation 2 is named by 24002 and
// described by 25002.
constexpr int kFormationNames = 24000;
constexpr int kFormationDescriptions = 25000;

// Adds an item's id, name and picture; with no item, the marks that the client takes for none.
void writeItem(Row& row, const ItemDef* item, const std::string& suffix = "") {
    // The suffix lets one row hold several items: "1" gives "iIdx1", "iName1" and "iImg1". The
    // mark for no picture is text, as pictures are, while the other two are numbers.
    row.add("iIdx" + suffix, item ? item->id : -1);
    row.add("iName" + suffix, item ? item->nameText() : -1);
    row.add("iImg" + suffix, item ? item->image() : "-1");
}

Row gradeRow(const GradeRule& grade) {
    Row row{{"grade", grade.id},
            {"getSoul", grade.exchange.souls},
            {"getEpic", grade.exchange.epicSouls},
            {"getRune", grade.exchange.runes}};
    // A grade with fewer steps gets default prices in the cells left over, so the set of cells is
    // the same for every grade. With three steps, up4 and up5 are the filled-up ones.
    for (size_t step = 0; step < kGradeSteps; ++step) {
        const SoulPrice price = step < grade.steps.size() ? grade.steps[step] : SoulPrice{};
        row.add(fmt::format("up{}Soul", step + 1), price.souls);
        row.add(fmt::format("up{}Epic", step + 1), price.epicSouls);
        row.add(fmt::format("up{}Rune", step + 1), price.runes);
    }
    return row;
}

Row soldierTypeRow(const SoldierType& type) {
    Row row{{"idx", type.id}};
    // These keys count from 0, unlike the "solTForm" cells of a unit's row, which count from 1.
    for (int form = 0; form < kFormations; ++form) row.add(fmt::format("f{}", form), type.formations[form]);
    // One pair of cells for each type faced, the type itself included, so the client can look up
    // any pairing from either side's row.
    for (int other = 0; other < kSoldierTypes; ++other) {
        row.add(fmt::format("a{}", other), type.attack[other]);
        row.add(fmt::format("d{}", other), type.defence[other]);
    }
    return row;
}

void writeSoldierTables(const Catalogue& catalogue, Reply& reply) {
    // Levels start at 1 and the last one is included.
    for (int lv = 1; lv <= catalogue.maxLevel(); ++lv)
        reply.add("lv",
                  {{"lv", lv}, {"exp", catalogue.level(lv).exp}, {"sHCnt", catalogue.level(lv).subSlots}});
    // Only a running number within this reply. It shifts when the catalogue gains or loses a
    // change, so nothing lasting should refer to it.
    int number = 0;
    for (const ClassChange& change : catalogue.classChanges) {
        const SoldierClass& target = catalogue.classes.at(change.to);
        reply.add("solChange", {{"idx", number++},
                                {"cIdx", change.from},
                                {"uClass", target.id},
                                {"uName", target.nameText()},
                                {"uEx", target.exText()},
                                {"uImg", target.image()},
                                {"lv", change.level},
                                {"gold", change.gold}});
    }
    for (int form = 0; form < kFormations; ++form)
        reply.add("solForm",
                  {{"idx", form}, {"name", kFormationNames + form}, {"ex", kFormationDescriptions + form}});
    for (const SoldierType& type : catalogue.soldierTypes) reply.add("solType", soldierTypeRow(type));
    // Of all items only the manuals go into this list, each with the value it carries.
    for (const ItemDef& item : catalogue.items)
        if (item.kind == ItemKind::kManual)
            reply.add(
                "lvUpItem",
                {{"idx", item.id}, {"name", item.nameText()}, {"img", item.image()}, {"val", item.value}});
}

void writeHeroTables(const Catalogue& catalogue, Reply& reply) {
    for (const GradeRule& grade : catalogue.grades) reply.add("grade", gradeRow(grade));
    for (const SkillUp& up : catalogue.skillUps) {
        Row row{{"lv", up.id}, {"time", up.seconds}, {"iAmount", up.amount}};
        // The item is passed by address because writeItem() takes null for none; here there always
        // is one.
        writeItem(row, &catalogue.items.at(up.item));
        reply.add("skUp", row);
    }
    // A stone has no item number of its own: its id is also the id of its item, which is how the
    // name and picture are found. Gifts below share their id with an item in the same way.
    for (const Stone& stone : catalogue.stones) {
        Row row{{"idx", stone.id},         {"kind", stone.kind},      {"strMin", stone.min.str},
                {"strMax", stone.max.str}, {"wisMin", stone.min.wis}, {"wisMax", stone.max.wis},
                {"dexMin", stone.min.dex}, {"dexMax", stone.max.dex}, {"lukMin", stone.min.luk},
                {"lukMax", stone.max.luk}};
        writeItem(row, &catalogue.items.at(stone.id));
        reply.add("rein", row);
    }
    for (const Gift& gift : catalogue.gifts)
        reply.add("affect", {{"idx", gift.id},
                             {"itemIdx", gift.id},
                             {"nMin", gift.plain[0]},
                             {"nMax", gift.plain[1]},
                             {"fMin", gift.favourite[0]},
                             {"fMax", gift.favourite[1]}});
    for (const Injury& injury : catalogue.injuries) {
        Row row{{"idx", injury.id}};
        // Every injury gets the same number of places. One with a single cure has its item in
        // "iIdx1", and the places after it hold the marks for none.
        for (size_t place = 0; place < kCuresPerInjury; ++place)
            writeItem(row, place < injury.cures.size() ? &catalogue.items.at(injury.cures[place]) : nullptr,
                      std::to_string(place + 1));
        reply.add("heal", row);
    }
    // Skins of all heroes go into one flat list, so a row is known by the skin's id alone. All of
    // them get the same picture offsets.
    for (const HeroDef& hero : catalogue.heroes)
        for (const SkinDef& skin : hero.skins)
            reply.add("skin", {{"idx", skin.id()}, {"px", kPictureOffsetX}, {"py", kPictureOffsetY}});
}

}  // namespace

void addBaseTables(Reply& reply, const Catalogue& catalogue) {
    writeSoldierTables(catalogue, reply);
    writeHeroTables(catalogue, reply);
}

}  // namespace sixfold::server
