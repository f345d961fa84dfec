/*
 * Keeps a player's balances, time-filled gauges and item stacks, and lays some of them out as
 * reply rows. Nothing ticks the gauges: refill works out what has come in from the time stored in
 * since, so it has to run before an amount is read or spent. The functions that take payment make
 * their checks before they change a balance.
 */
#include "server/wallet.h"

#include <algorithm>

#include "server/refusal.h"

namespace sixfold::server {

void refill(Gauge& gauge, const Refill& rule, Seconds now) {
    // A clock that was set back must not stall the gauge until it has caught up.
    gauge.since = std::min(gauge.since, now);
    // A gauge that has waited long enough to fill is full, however long ago it began.
    const Seconds missing = std::max(0, rule.cap - gauge.amount);
    // At 118 of 120 with a step of 3 minutes, missing is 2, so a wait of 6 minutes fills the
    // gauge. A gauge at or above its cap keeps its amount but has since moved to now, so time
    // spent full earns nothing later.
    if (gauge.amount >= rule.cap || now - gauge.since >= missing * rule.step) {
        gauge = {std::max(gauge.amount, rule.cap), now};
        return;
    }
    const Seconds steps = (now - gauge.since) / rule.step;
    // The start moves on by whole steps only, so a part of a step already waited still counts.
    // With a step of 3 minutes, a wait of 7 adds 2 and leaves since 1 minute before now. The test
    // above keeps steps below missing, so the sum stays under the cap.
    gauge = {gauge.amount + static_cast<int>(steps), gauge.since + steps * rule.step};
}

void refill(Wallet& wallet, Seconds now) {
    refill(wallet.stamina, kStaminaRefill, now);
    for (Gauge& passes : wallet.passes) refill(passes, kPassRefill, now);
}

Seconds untilRefill(const Gauge& gauge, const Refill& rule, Seconds now) {
    // Expects refill to have run for the same now. Then since lies less than a step back, and a
    // gauge below its cap gives between 1 and a whole step.
    return gauge.amount >= rule.cap ? 0 : gauge.since + rule.step - now;
}

void gain(int& balance, std::int64_t amount) {
    // The sum is taken in 64 bits, so the int balance cannot wrap before it is compared.
    require(amount >= 0 && balance + amount <= kMostHeld, kTooMuchToHold);
    balance += static_cast<int>(amount);
}

void payGold(Player& player, std::int64_t price) {
    require(price >= 0, kWrongInput);
    require(price <= player.wallet.gold, kNotEnoughGold);
    player.wallet.gold -= static_cast<int>(price);
    player.count(Deed::kSpendGold, price);
}

void payRunes(Player& player, std::int64_t price, bool premiumFirst) {
    // These are references into the wallet, so the subtractions below change the balances
    // themselves.
    int& first = premiumFirst ? player.wallet.premiumRunes : player.wallet.runes;
    int& second = premiumFirst ? player.wallet.runes : player.wallet.premiumRunes;
    require(price >= 0, kWrongInput);
    require(price <= std::int64_t{first} + second, kNotEnoughRunes);
    // A price of 50 with 30 in first and 100 in second takes 30 and then 20.
    const int fromFirst = std::min(first, static_cast<int>(price));
    first -= fromFirst;
    second -= static_cast<int>(price) - fromFirst;
    player.count(Deed::kSpendRunes, price);
}

void pay(Player& player, Currency currency, std::int64_t price, int option) {
    require(option == 0 || option == 1, kWrongInput);
    if (currency == Currency::kGold) {
        payGold(player, price);
    } else {
        payRunes(player, price, option == 1);
    }
}

void takeItem(Player& player, int item, int count) {
    require(count > 0, kWrongInput);
    require(count <= itemCount(player, item), kNotEnoughItems);
    // A stack that reaches 0 is erased, so items gathers no empty entries. The count check above
    // also means that the item is present here; otherwise the index would insert it.
    if ((player.items[item] -= count) == 0) player.items.erase(item);
}

int itemCount(const Player& player, int item) {
    const auto stack = player.items.find(item);
    return stack == player.items.end() ? 0 : stack->second;
}

Row walletRow(const Player& player) {
    const Wallet& wallet = player.wallet;
    return {{"runeY", wallet.premiumRunes},
            {"runeM", wallet.runes},
            {"gold", wallet.gold},
            {"stamina", wallet.stamina.amount}};
}

Row passCells(const Wallet& wallet, Seconds now) {
    Row row{{"freePass", wallet.freePasses}, {"dPTime", kPassRefill.step}};
    int dungeon = 0;
    for (const Gauge& passes : wallet.passes) {
        // Dungeons count from 1 in the keys, so the first gauge gives d1Pass, d1Max and d1Time.
        const std::string key = "d" + std::to_string(++dungeon);
        row.add(key + "Pass", passes.amount).add(key + "Max", kPassRefill.cap);
        row.add(key + "Time", untilRefill(passes, kPassRefill, now));
    }
    return row;
}

}  // namespace sixfold::server
