/*
 * Works out what a summon costs and gives, and refills the free pools.
 */
#include "scenes/summon/summon_records.h"

#include "core/numbers.h"

namespace sixfold::summon {

int summonStr::cost(SummonOrder order) const {
    return order == SummonOrder::Multi ? saturatingMul(price, multiple) : price;
}

int summonStr::paidDraws(SummonOrder order) const {
    return order == SummonOrder::Multi ? saturatingAdd(multiple, mBonus) : 1;
}

bool FreePool::tick(double seconds) {
    if (!refilling()) return false;
    time -= seconds;
    if (time > 0) return false;
    // The count rises before refilling() is asked again, so a pool that has just become full stops
    // at 0 instead of starting another wait.
    ++cnt;
    time = refilling() ? reTime : 0;
    return true;
}

}  // namespace sixfold::summon
