// The summon cards with their rates, and recruiting a chosen hero.

#include "server/endpoints/summoning.h"

#include <fmt/core.h>

#include <algorithm>

#include "server/belongings.h"
#include "server/campaign.h"
#include "server/endpoints.h"
#include "server/offers.h"
#include "server/rewards.h"
#include "server/soul_payment.h"

namespace sixfold::server {
namespace {

constexpr int kNoSuchCard = 91150;
constexpr int kCardEnded = 91151;
constexpr int kNoFreeSummons = 91152;
constexpr int kWrongSummonCount = 91153;
constexpr int kAlreadyRecruited = 91155;
constexpr int kNotForRecruiting = 91156;

constexpr int kLimitedKind = 10;
constexpr int kFreePayment = -1;

bool isOpen(const Request& request, const SummonCard& card) {
    if (card.pool != kNone) return true;
    std::vector<int> limited;
    for (const SummonCard& other : request.offers.summons)
        if (other.pool == kNone) limited.push_back(other.id);
    return card.id == limited[weekOf(request.now) % limited.size()];
}

const SummonCard& namedCard(const Request& request) {
    const SummonCard* card = request.offers.summons.find(request.form.number("sIdx"));
    require(card, kNoSuchCard);
    require(isOpen(request, *card), kCardEnded);
    return *card;
}

Row summonerRow(Request& request) {
    Row row = walletRow(request.player)
                  .add({{"maxEquip", request.catalogue.limits.maxEquipment},
                        {"nowEquip", request.player.equipment.size()}});
    for (const int pool : {kGoldPool, kRunePool}) {
        const Refill& rule = request.offers.freeSummons[pool];
        const Gauge& gauge = freeSummons(request, pool);
        const std::string key = fmt::format("s{}", pool + 1);
        row.add({{key + "Cnt", gauge.amount},
                 {key + "Time", untilRefill(gauge, rule, request.now)},
                 {key + "Max", rule.cap},
                 {key + "ReTime", rule.step}});
    }
    return row;
}

Reply listCards(Request& request) {
    Reply reply;
    reply.add("data", summonerRow(request));
    for (const SummonCard& card : request.offers.summons) {
        if (!isOpen(request, card)) continue;
        const bool limited = card.pool == kNone;
        reply.add("summon", {{"idx", card.id},
                             {"kind", limited ? kLimitedKind : card.pool},
                             {"name", card.nameText()},
                             {"ex", card.exText()},
                             {"pType", static_cast<int>(card.currency)},
                             {"price", card.price},
                             {"multiple", card.multiple},
                             {"mBonus", card.bonus},
                             {"getEpicSoul", card.epicSouls},
                             {"lTime", limited ? untilNextWeek(request.now) : 0}});
    }
    return reply;
}

// Takes the price and returns the number of draws it bought. A free summon of many draws what a paid one
// gives, or the whole pool when that holds less.
int payForDraws(Request& request, const SummonCard& card) {
    const int order = request.form.number("order");
    const int payment = request.form.number("type");
    require(order == 0 || order == 1, kWrongSummonCount);
    const bool many = order == 1;
    const int paidDraws = many ? card.multiple + card.bonus : 1;
    if (payment != kFreePayment) {
        pay(request.player, card.currency, std::int64_t{card.price} * (many ? card.multiple : 1), payment);
        return paidDraws;
    }
    require(card.pool != kNone, kNoFreeSummons);
    Gauge& pool = freeSummons(request, card.pool);
    require(pool.amount >= (many ? 2 : 1), kNoFreeSummons);
    // Items raise a pool towards a billion, so the rest waits for later presses rather than fill one reply.
    const int draws = std::min(pool.amount, paidDraws);
    pool.amount -= draws;
    return draws;
}

Reply summon(Request& request) {
    const SummonCard& card = namedCard(request);
    const int draws = payForDraws(request, card);
    // Room for the worst case is asked before drawing, or a full armoury would refuse only the poorer draws:
    // every draw may bring the most pieces that a line gives.
    if (card.drops.mostPieces > 0)
        requireArmouryRoom(request.catalogue, request.player, std::int64_t{draws} * card.drops.mostPieces);

    Reply reply;
    const int epicSoulsBefore = itemCount(request.player, kEpicSoul);
    // The epic souls come with each draw, so that no product of a count can overflow.
    for (int draw = 0; draw < draws; ++draw) {
        reply.add("result", rewardRow(request.catalogue, grant(request.catalogue, request.player,
                                                               card.drops.draw(request.random))));
        grant(request.catalogue, request.player, {RewardType::kItem, kEpicSoul, card.epicSouls});
    }
    request.player.count(Deed::kSummon, draws);
    return reply.add(
        "data", summonerRow(request).add("getEpic", itemCount(request.player, kEpicSoul) - epicSoulsBefore));
}

Reply listRates(Request& request) {
    Reply reply;
    for (const auto& [reward, perMillion] : namedCard(request).drops.lines) {
        const RewardLook look = describe(request.catalogue, reward);
        reply.add("summon", {{"type", look.type},
                             {"idx", look.id},
                             {"name", look.name},
                             {"img", look.img},
                             {"aMin", look.amount},
                             {"aMax", look.amount},
                             {"per", perMillion}});
    }
    return reply;
}

Row recruitingCells(const Request& request, const HeroDef& hero) {
    const SoulPrice& price = request.catalogue.grades.at(hero.grade).exchange;
    return {{"bHave", request.player.heroes.count(hero.id)},
            {"bGetStage", request.campaign.chapterThatGives(hero.id)},
            {"bGetSoul", int{price.souls > 0}},
            {"bGetEpic", int{price.epicSouls > 0}},
            {"bGetRune", int{price.runes > 0}},
            {"nSoul", price.souls},
            {"nEpic", price.epicSouls},
            {"nRune", price.runes},
            {"soulImg", request.catalogue.items.at(hero.soulItem).image()},
            {"soulHave", itemCount(request.player, hero.soulItem)}};
}

Row freshHeroRow(const Catalogue& catalogue, const HeroDef& hero) {
    const SkillDef& skill = catalogue.skills.at(hero.skill);
    const SoldierClass& soldiers = catalogue.classes.at(hero.soldierClass);
    return Row{{"idx", hero.id},
               {"name", hero.nameText()},
               {"ex", hero.exText()},
               {"grade", hero.grade},
               {"job", hero.job},
               {"img", hero.portrait()},
               {"skName", skill.nameText()},
               {"skEx", skill.exText()},
               {"skTime", skill.duration},
               {"skVal1", skill.val1(1)},
               {"skVal2", skill.val2(1)},
               {"skVal3", 0},
               {"solName", soldiers.nameText()},
               {"solTier", soldiers.tier}}
        .add(attributeCells(hero.attributes))
        .add(pictureCells(hero.skins.front()));
}

Reply listHeroes(Request& request) {
    Reply reply;
    reply.add("data",
              walletRow(request.player)
                  .add({{"eSoulImg", kEpicSoul}, {"eSoulHave", itemCount(request.player, kEpicSoul)}}));
    for (const HeroDef& hero : request.catalogue.heroes)
        if (hero.playable())
            reply.add("hero", freshHeroRow(request.catalogue, hero).add(recruitingCells(request, hero)));
    return reply;
}

Reply recruit(Request& request) {
    const HeroDef* hero = request.catalogue.heroes.find(request.form.number("hIdx"));
    require(hero && hero->playable(), kNotForRecruiting);
    require(!request.player.heroes.contains(hero->id), kAlreadyRecruited);
    require(request.campaign.chapterThatGives(hero->id) == kNone, kNotForRecruiting);
    payForHero(request.player, *hero, request.catalogue.grades.at(hero->grade).exchange,
               request.form.number("order"));
    grant(request.catalogue, request.player, {RewardType::kHero, hero->id});
    return Reply();
}

}  // namespace

Gauge& freeSummons(Request& request, int pool) {
    Gauge& gauge = request.player.freeSummons.at(pool);
    refill(gauge, request.offers.freeSummons.at(pool), request.now);
    return gauge;
}

void addSummoningEndpoints(Endpoints& endpoints) {
    endpoints.add("0700_summon.php", listCards);
    endpoints.add("0710_summon_result.php", summon);
    endpoints.add("0720_summon_hero.php", listHeroes);
    endpoints.add("0721_summon_hero_get.php", recruit);
    endpoints.add("0730_summon_list.php", listRates);
}

}  // namespace sixfold::server
