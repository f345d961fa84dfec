#pragma once

#include "core/sound_players.h"
#include "scenes/battle/sim/listener.h"

namespace sixfold::battle {

class battle;

/// Passes what happens in the fight on to the field view, the battle's two sound players and the HUD.
class FightEvents final : public BattleListener {
public:
    explicit FightEvents(battle& scene);

    /// Once a frame.
    void playSounds();

private:
    void blowMissed(const soldier& target) override;
    void blowLanded(const soldier& attacker, const soldier& target, int damage, bool critical) override;
    void soldierFell(const soldier& fallen) override;
    void attackSounded(WeaponSound sound) override;
    void hitSounded(WeaponSound sound) override;
    void effectShown(Effect effect, Point3 point) override;
    void skillUsed(const Unit& unit) override;
    void bannerStarted(const skill& used, const hero& owner) override;
    void bannerMoved(const skill& used, const BannerPose& pose) override;
    void bannerEnded(const skill& used) override;
    void unitReinforced(const Unit& unit) override;
    void unitPresented(const Unit& unit) override;
    void battleWon(SIDE winner) override;

    battle& scene_;
    FxPlayerAtk attackSounds_;
    FxPlayerDef hitSounds_;
};

}  // namespace sixfold::battle
