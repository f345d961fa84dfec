#pragma once

#include <vector>

#include "tools/campaign/session.h"

namespace sixfold::campaign {

// Looks after the army between battles as a diligent but unsubtle player would: collects whatever is due and
// spends it on the strongest units. Mostly it just asks, and lets the server say no.
class Steward {
public:
    Steward(Session& session, bool summons) : session_(session), summons_(summons) {}

    void tend();
    int averageLevel();

private:
    void collect();
    void summon();
    void chooseStarters();
    void drill();
    void improve(const Reply& unit);
    void changeClass(const Reply& unit, int job);
    void fillSlots(const Reply& unit);
    void careFor(const Reply& hero, const Reply& items);
    void equip(const Reply& hero);
    std::vector<Reply> starters();

    Session& session_;
    bool summons_;
};

}  // namespace sixfold::campaign
