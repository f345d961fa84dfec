#include "server/soul_payment.h"

#include "server/refusal.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kNotEnoughSouls = 91157;

enum Order { kOwnSouls, kEpicSouls, kRunesFirst, kPremiumRunesFirst };

int offered(int cost) {
    require(cost > 0, kWrongPayment);
    return cost;
}

void paySouls(Player& player, int item, int count) {
    require(itemCount(player, item) >= count, kNotEnoughSouls);
    takeItem(player, item, count);
}

}  // namespace

void payForHero(Player& player, const HeroDef& hero, const SoulPrice& price, int order) {
    switch (order) {
        case kOwnSouls: return paySouls(player, hero.soulItem, offered(price.souls));
        case kEpicSouls: return paySouls(player, kEpicSoul, offered(price.epicSouls));
        case kRunesFirst:
        case kPremiumRunesFirst: return payRunes(player, offered(price.runes), order == kPremiumRunesFirst);
        default: refuse(kWrongPayment);
    }
}

}  // namespace sixfold::server
