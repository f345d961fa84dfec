#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "scenes/battle/sim/battlefield.h"
#include "scenes/battle/sim/placement.h"

namespace sixfold::battle {

/// Draws what it is told to, and then the lowest it can. It notes what each draw was out of.
class ScriptedDice final : public Dice {
public:
    std::int64_t below(std::int64_t count) override {
        counts.push_back(count);
        return take(wholes, std::int64_t{0});
    }
    float between(float low, float high) override { return low + (high - low) * take(shares, 0.F); }

    std::deque<std::int64_t> wholes;
    std::deque<float> shares;
    std::vector<std::int64_t> counts;

private:
    template <class Number>
    static Number take(std::deque<Number>& script, Number afterwards) {
        if (script.empty()) return afterwards;
        const Number next = script.front();
        script.pop_front();
        return next;
    }
};

struct Chronicle : BattleListener {
    struct Blow {
        int target, damage;  // -1 for a miss
        bool critical;
    };

    void blowMissed(const soldier& target) override { blows.push_back({target.idx, -1, false}); }
    void blowLanded(const soldier&, const soldier& target, int damage, bool critical) override {
        blows.push_back({target.idx, damage, critical});
    }
    void effectShown(Effect effect, Point3) override { effects.push_back(effect); }
    void bannerStarted(const skill&, const hero&) override { ++banners; }
    void bannerMoved(const skill&, const BannerPose& pose) override { lastPose = pose; }
    void bannerEnded(const skill&) override { --banners; }

    std::vector<Blow> blows;
    std::vector<Effect> effects;
    int banners = 0;
    BannerPose lastPose{};
};

/// A small fight that a test sets up by hand: add units, start it, and call the rule in question. Units
/// have 100 in every stat and are numbered from 0; only the enemy's are driven by the AI.
class Arena {
public:
    /// Close-combat militia. The reference lasts until the next unit is added.
    unitStr& add(SIDE side, Point point) {
        points_.push_back(point);
        const auto idx = std::ssize(armies.sUnit);
        return armies.sUnit.emplace_back(unitStr{.idx = idx,
                                                 .side = side,
                                                 .tIdx = kMilitia,
                                                 .atkKind = 0,
                                                 .atkType = 0,
                                                 .hitType = 0,
                                                 .hp = 1000,
                                                 .atk = 100,
                                                 .hit = 100,
                                                 .cri = 100,
                                                 .par = 100,
                                                 .sDef = 100,
                                                 .lDef = 100,
                                                 .mov = 100,
                                                 .stamina = 100,
                                                 .searchRange = 100,
                                                 .atkTime = 3,
                                                 .atkSizeX = 80,
                                                 .atkSizeZ = 60,
                                                 .atkPosX = 40,
                                                 .formation = 0,
                                                 .bState = UNIT_STATE::READY});
    }
    unitStr& addArchers(SIDE side, Point point) {
        unitStr& unit = add(side, point);
        unit.tIdx = kArchers;
        unit.atkType = 1;
        unit.searchRange = unit.atkRange = 1000;
        unit.atkTime = 5;
        return unit;
    }
    /// Gives the unit added last a hero with a skill that is ready, runs for 5 seconds and cools down in 20.
    skill& addSkill(int kind, float val1, float val2 = 0) {
        unitStr& unit = armies.sUnit.back();
        unit.mainHeroIdx = 10 + unit.idx;
        // So large that neighbours are the same float.
        const int idx = 2'000'000'000 + static_cast<int>(unit.idx);
        armies.sHero.push_back({.idx = unit.mainHeroIdx, .image1 = "1", .skill = idx});
        return armies.sSkill.emplace_back(skill{.idx = idx,
                                                .hIdx = unit.mainHeroIdx,
                                                .skIdx = kind,
                                                .nowLv = 1,
                                                .val1 = val1,
                                                .val2 = val2,
                                                .refreshTime = 20,
                                                .skillTime = 5});
    }

    /// Leaves the units unplaced.
    Battlefield& load(BattleKind kind = BattleKind::Stage) {
        return field_.emplace(armies, kind, BattleOptions{.setAuto = false, .setAutoSkill = false},
                              TypeTables{}, dice, heard);
    }
    /// Stands the ready units on their points.
    Battlefield& start(BattleKind kind = BattleKind::Stage) {
        Battlefield& field = load(kind);
        for (std::size_t slot = 0; slot < points_.size(); ++slot) {
            if (field.gUnit[slot].bState == UNIT_STATE::READY)
                onFieldUnit(field, field.gUnit[slot], points_[slot], UNIT_STATE::WAIT);
        }
        field.fighting = true;
        return field;
    }

    Unit& unit(int slot) { return field_->gUnit[slot]; }
    /// Number 1, unless told otherwise: a plain soldier, with his unit's stats.
    soldier& man(int slot, int number = 1) { return field_->soldiersOf(unit(slot))[number]; }
    /// Takes all but the first few soldiers off the field.
    void leave(int slot, int survivors) {
        for (int number = survivors; number < unitSolCnt; ++number) {
            man(slot, number).bState = SOLDIER_STATE::DIE;
            man(slot, number).bNowHp = 0;
            man(slot, number).shown = false;
        }
    }

    HandOver armies;
    ScriptedDice dice;
    Chronicle heard;

private:
    std::vector<Point> points_;
    std::optional<Battlefield> field_;
};

}  // namespace sixfold::battle
