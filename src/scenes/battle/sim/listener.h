#pragma once

#include "scenes/battle/sim/records.h"

namespace sixfold::battle {

// In the order of the attack and hit sound players' lists.
enum class WeaponSound { Sword, Spear, Bow, Ballista, Cannon, Magic };

enum class Effect { MagicBurst, Explosion, GoalMark, Arrival, TargetMark };

// Where a skill's banner stands, in interface units, and how opaque its picture is (0 to 255).
struct BannerPose {
    float x, y;
    int alpha;
};

// Hears what happens in a fight, at the moment it happens. The base class hears nothing.
class BattleListener {
public:
    virtual ~BattleListener() = default;

    virtual void blowMissed(const soldier& /*target*/) {}
    virtual void blowLanded(const soldier& /*attacker*/, const soldier& /*target*/, int /*damage*/,
                            bool /*critical*/) {}
    virtual void soldierFell(const soldier&) {}
    virtual void attackSounded(WeaponSound) {}
    virtual void hitSounded(WeaponSound) {}
    virtual void effectShown(Effect, Point3) {}

    virtual void skillUsed(const Unit&) {}
    // A skill has one banner at a time: an old one ends before a new one starts.
    virtual void bannerStarted(const skill&, const hero&) {}
    virtual void bannerMoved(const skill&, const BannerPose&) {}
    virtual void bannerEnded(const skill&) {}

    virtual void unitReinforced(const Unit&) {}
    // The tutorial wants the camera on this unit.
    virtual void unitPresented(const Unit&) {}
    virtual void battleWon(SIDE /*winner*/) {}
};

}  // namespace sixfold::battle
