#include "server/player.h"

#include <algorithm>

#include "server/faults.h"

namespace sixfold::server {

void raiseCount(int& count) {
    if (count < kIntMost) ++count;
}

void Tally::raise(int currentPeriod) {
    int counted = in(currentPeriod);
    raiseCount(counted);
    *this = {counted, currentPeriod};
}

// The record's model keeps lastSerial at or above every serial in use, so the first is free; one that is
// taken all the same is passed over, so that nothing held is ever written over.
int Player::newSerial() {
    do {
        if (lastSerial >= kSerials.most) throw ServerFault("the record has no serial left to give");
        ++lastSerial;
    } while (equipment.contains(lastSerial) || posts.contains(lastSerial) ||
             setAside.equipment.contains(lastSerial));
    return lastSerial;
}

int Player::newUnitId() const {
    int last = 0;
    if (!units.empty()) last = std::max(last, units.rbegin()->first);
    if (!setAside.units.empty()) last = std::max(last, setAside.units.rbegin()->first);
    if (last >= kSerials.most) throw ServerFault("the record has no unit number left to give");
    return last + 1;
}

// A deed counts up to the most that quests are checked against, which no play reaches.
void Player::count(Deed deed, std::int64_t times) {
    std::int64_t& done = deeds[deed];
    done = std::min(done + std::max<std::int64_t>(times, 0), kDeedCounts.most);
}

}  // namespace sixfold::server
