/*
 * Turns the day's income into a stronger army by sending the same requests a player's screens
 * would. A visit first collects rewards, then summons if allowed, settles who starts, and only
 * then spends manuals, stones and equipment on those starters. Hardly any state is kept here: the
 * server holds it, and methods ask for fresh lists where an earlier request may have changed them.
 * Most refusals are simply ignored, but in the summoning and drilling loops a refusal is what ends
 * the loop.
 */
#include "tools/campaign/steward.h"

#include <algorithm>

namespace sixfold::campaign {
namespace {

using server::ItemKind;
using server::kNone;

constexpr int kBoardEvent = 1;
constexpr int kClaimableQuest = 1;
constexpr int kFreeSummon = -1;
constexpr int kGoldCard = 1;
constexpr int kRuneCard = 2;
constexpr int kManualGoods = 23;
constexpr int kResetStone = 16;
constexpr int kGoldKeptForClassChanges = 25'000;
// Soldier types below this number fill the melee places, the others the ranged ones.
constexpr int kFirstRangedType = 4;
constexpr int kMeleeStarters = 4;
constexpr int kRangedStarters = 2;

int number(const Reply& row, std::string_view key) {
    return row[key].integer();
}

int attributeSum(const Reply& row) {
    return number(row, "str") + number(row, "wis") + number(row, "dex") + number(row, "luk");
}

// The sort is stable, so rows with equal scores keep the server's order. The weakest row ends up
// at the back, which fillSlots relies on.
template <class Score>
std::vector<Reply> bestFirst(const Reply& rows, Score score) {
    std::vector<Reply> sorted;
    for (const Reply& row : rows) sorted.push_back(row);
    std::ranges::stable_sort(sorted, std::greater{}, score);
    return sorted;
}

}  // namespace

// The order matters: summoned units can be picked as starters at once, and drill() and improve()
// work on whoever starts by then.
void Steward::tend() {
    collect();
    if (summons_) summon();
    chooseStarters();
    drill();
    for (const Reply& unit : starters()) improve(unit);
}

// Needs at least one starter, as it divides by their number. The average is rounded down: levels
// 5, 6 and 6 give 17 / 3 = 5.
int Steward::averageLevel() {
    const std::vector<Reply> units = starters();
    int levels = 0;
    for (const Reply& unit : units) levels += number(unit, "lv");
    return levels / static_cast<int>(units.size());
}

void Steward::collect() {
    const Reply lobby = session_.call("0400_main.php");
    for (const Reply& event : lobby["event"]) {
        if (number(event, "kind") == kBoardEvent)
            session_.call("0401_main_att.php", {{"attType", number(event, "type")}});
    }
    session_.call("0412_main_post_receive_all.php");
    for (const Reply& quest : session_.call("1000_quest.php")["quest"]) {
        if (number(quest, "state") == kClaimableQuest)
            session_.call("1010_quest_complete.php", {{"qIdx", number(quest, "idx")}});
    }
    for (const Reply& item : session_.call("0800_item.php")["item"]) {
        // The whole stack goes in one request.
        const Form all{{"iIdx", number(item, "iIdx")}, {"iCnt", number(item, "cnt")}};
        if (number(item, "bUse") != 0) session_.call("0801_item_use.php", all);
        if (ItemKind{number(item, "kind")} == ItemKind::kValuable) session_.call("0802_item_sell.php", all);
    }
    // Goes by the gold in the lobby reply fetched at the start, so what the rewards and sales
    // above brought in does not count yet. At most one purchase is made a visit.
    if (number(lobby["main"][0], "gold") > kGoldKeptForClassChanges) {
        session_.call("0421_main_cShop_buy.php", {{"gIdx", kManualGoods}, {"bType", 0}});
    }
}

void Steward::summon() {
    for (const int card : {kGoldCard, kRuneCard}) {
        // Draws free summons until the server refuses one; the refusal is the only way out of the
        // loop.
        while (session_.attempt("0710_summon_result.php",
                                {{"sIdx", card}, {"order", 0}, {"type", kFreeSummon}})) {
        }
    }
    session_.call("0710_summon_result.php", {{"sIdx", kRuneCard}, {"order", 1}, {"type", 0}});
}

void Steward::chooseStarters() {
    int meleeWanted = kMeleeStarters;
    int rangedWanted = kRangedStarters;
    std::vector<int> joining;
    std::vector<int> leaving;
    const auto power = [](const Reply& unit) { return number(unit, "power"); };
    for (const Reply& unit : bestFirst(session_.call("0500_unit.php")["unit"], power)) {
        int& wanted = number(unit, "solTIdx") < kFirstRangedType ? meleeWanted : rangedWanted;
        // Units come strongest first, so the first four melee and first two ranged ones are
        // chosen. The fifth melee unit finds `meleeWanted` at 0 and is passed over, and the count
        // going below zero after that does no harm.
        const bool chosen = wanted-- > 0;
        if (chosen != (number(unit, "pos") == 1))
            (chosen ? joining : leaving).push_back(number(unit, "index"));
    }
    // The line-up may be neither empty nor overfull, so they change places in turns.
    const auto toggleOne = [&](std::vector<int>& units) {
        if (!units.empty()) session_.call("0501_unit_pos.php", {{"uIdx1", units.back()}});
        if (!units.empty()) units.pop_back();
    };
    // Nobody leaves without a replacement: with two leaving and one joining, only one place
    // changes hands.
    leaving.resize(std::min(leaving.size(), joining.size()));
    // With 7 and 9 joining and 3 leaving, the calls are 3 out, 9 in, 7 in. Once `leaving` is empty
    // its turns do nothing, and each pass takes one from `joining`, so the loop ends.
    while (!joining.empty()) {
        toggleOne(leaving);
        toggleOne(joining);
    }
}

// One manual at a time, each to the starter who lags most.
void Steward::drill() {
    const auto level = [](const Reply& unit) { return number(unit, "lv"); };
    for (const unitLvUpStr& manual : session_.stores().base.uUpItemData) {
        for (bool drilled = true; drilled;) {
            // The starters are fetched anew for each manual because the last one may have changed
            // who lags. On a tie the first in the list gets it.
            const int laggard = number(std::ranges::min(starters(), {}, level), "index");
            drilled = session_.attempt("0540_unit_lvUp.php",
                                       {{"uIdx", laggard}, {"iIdx", manual.idx}, {"iCnt", 1}});
        }
    }
}

void Steward::improve(const Reply& unit) {
    // One reply serves all the steps below, so they see the commander and the items as they were
    // before any of them.
    const Reply detail = session_.call("0510_unit_detail.php", {{"uIdx", number(unit, "index")}});
    const Reply commander = detail["hero"][0];
    changeClass(unit, number(commander, "job"));
    fillSlots(unit);
    careFor(commander, detail["item"]);
    equip(commander);
}

// Militia take the arm of their hero's job; every other class has only one way up.
void Steward::changeClass(const Reply& unit, int job) {
    const int current = number(unit, "solClass");
    for (const solChangeStr& change : session_.stores().base.sChangeData) {
        // A militia unit (class 0) whose hero has job 2 only asks for class 3. `current` is not
        // updated, so a unit climbs one class a visit even if the table holds a further step.
        if (change.cIdx != current || (current == 0 && change.uClass != job + 1)) continue;
        session_.call("0541_unit_soldier_cc.php",
                      {{"uIdx", number(unit, "index")}, {"nClass", change.uClass}});
    }
}

void Steward::fillSlots(const Reply& unit) {
    const int id = number(unit, "index");
    for (int slot = 1; slot <= number(unit, "sHeroCount"); ++slot) {
        if (unit.numbered("sHero{0}", slot).integer() != kNone) continue;
        // Asked again for each slot, since the hero just placed may no longer be on offer.
        const auto candidates =
            bestFirst(session_.call("0520_unit_hero_list.php", {{"uIdx", id}})["hero"], attributeSum);
        if (candidates.empty()) return;
        // The weakest: the better ones may yet command.
        session_.call(
            "0521_unit_hero_unit.php",
            {{"uIdx", id}, {"slot", slot}, {"hIdx1", number(candidates.back(), "idx")}, {"hIdx2", kNone}});
    }
}

void Steward::careFor(const Reply& hero, const Reply& items) {
    const int id = number(hero, "idx");
    // Tries both ways of paying; the answers are not looked at.
    for (const int payWith : {0, 1})
        session_.call("0530_unit_hero_up.php", {{"hIdx", id}, {"order", payWith}});
    session_.call("0535_unit_hero_skill_up.php", {{"sIdx", id}});
    session_.call("0536_unit_hero_skill_up_now.php", {{"sIdx", id}});
    for (const Reply& item : items) {
        // One of each item a visit, whatever the size of the stack.
        const Form one{{"hIdx", id}, {"iIdx", number(item, "iIdx")}, {"iCnt", 1}};
        const ItemKind kind{number(item, "kind")};
        if (kind == ItemKind::kMedicine) session_.call("0532_unit_hero_heal.php", one);
        if (kind == ItemKind::kGift) session_.call("0533_unit_hero_gift.php", one);
        if (kind == ItemKind::kStone && number(item, "iIdx") != kResetStone)
            session_.call("0531_unit_hero_rein.php", one);
    }
}

void Steward::equip(const Reply& hero) {
    const int id = number(hero, "idx");
    for (int slot = 0; slot < server::kEquipSlots; ++slot) {
        const Reply pieces =
            session_.call("0538_unit_hero_equip_list.php", {{"hIdx", id}, {"slot", slot}})["equip"];
        for (const Reply& piece : bestFirst(pieces, attributeSum)) {
            // The list runs from best to worst, so reaching the piece the hero already wears means
            // nothing better is free. With sums 9 (on another hero), 7 (free) and 5 (worn), the 9
            // is skipped and the 7 put on.
            if (number(piece, "hIdx") == id) break;
            if (number(piece, "hIdx") != kNone || number(piece, "bEquip") != 1) continue;
            // Slots count from 0 but the hero's fields from 1, so slot 0 reads `e1`.
            session_.call("0539_unit_hero_equip_change.php",
                          {{"hIdx", id},
                           {"old", hero.numbered("e{0}", slot + 1).integer()},
                           {"new", number(piece, "idx")}});
            break;
        }
    }
}

std::vector<Reply> Steward::starters() {
    std::vector<Reply> units;
    for (const Reply& unit : session_.call("0500_unit.php")["unit"]) {
        if (number(unit, "pos") == 1) units.push_back(unit);
    }
    return units;
}

}  // namespace sixfold::campaign
