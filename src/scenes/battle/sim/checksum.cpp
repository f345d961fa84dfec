/*
 * Boils the state of a battlefield down to one 64-bit number. checksum() walks the units,
 * soldiers, bullets and skills in pool order and then adds loose fields of the battlefield, all
 * through one Digest. Each byte is mixed into the sum left by the one before, so the order of the
 * adds is part of the result.
 */
#include <array>
#include <bit>

#include "scenes/battle/sim/battlefield.h"

namespace sixfold::battle {
namespace {

// FNV-1a over single fields, so that no padding enters the sum.
class Digest {
public:
    // The exact bits count, so 0.0f and -0.0f give different sums. A type passed here must be
    // trivially copyable and free of padding.
    template <class... Numbers>
    void add(Numbers... numbers) {
        (addBytes(std::bit_cast<std::array<unsigned char, sizeof(Numbers)>>(numbers)), ...);
    }
    std::uint64_t value() const { return sum_; }

private:
    void addBytes(std::span<const unsigned char> bytes) {
        for (const unsigned char byte : bytes) sum_ = (sum_ ^ byte) * 0x100000001b3;
    }

    std::uint64_t sum_ = 0xcbf29ce484222325;
};

}  // namespace

// Adding, moving or resizing a field in these lists changes the sum, so two builds agree only if
// their lists match.
std::uint64_t checksum(const Battlefield& field) {
    Digest digest;
    for (const Unit& u : field.gUnit) {
        digest.add(u.idx, u.side, u.tIdx, u.soldierClass, u.atkKind, u.atkType, u.hitType, u.hp, u.atk, u.hit,
                   u.cri, u.par, u.sDef, u.lDef, u.mov, u.stamina, u.searchRange, u.searchPosX, u.atkRange,
                   u.atkTime, u.atkSizeX, u.atkSizeZ, u.atkPosX);
        digest.add(u.bState, u.bBeforeState, u.bArPoint, u.bNowForm, u.bTargetUnit, u.pos(), u.goal(), u.at,
                   u.bForward, u.bAi, u.bAiTimer, u.spawned);
    }
    for (const soldier& s : field.gSoldier) {
        digest.add(s.hIdx, s.bAtk, s.bHit, s.bCri, s.bPar, s.bsDef, s.blDef, s.bMov, s.bMaxHp, s.bMaxStamina);
        digest.add(s.bState, s.pos(), s.at, s.bNowHp, s.bNowStamina, s.bRunLength, s.bActStep, s.bActTimer,
                   s.bForward, s.bTargetSoldier, s.bNowSkillIdx, s.bNowSkillCnt, s.shown, s.animation);
    }
    // Free slots are added too, so a bullet's place in the pool counts.
    for (const bullet& b : field.gBullet) {
        digest.add(b.idx, b.sIdx, b.visible, b.startPos, b.targetPos, b.angle, b.speed, b.time, b.timer,
                   b.at);
    }
    for (const Skill& k : field.gSkill) {
        digest.add(k.idx, k.skIdx, k.nowLv, k.val1, k.val2, k.startTime, k.refreshTime, k.skillTime);
        digest.add(k.bSide, k.bAct, k.bActNum, k.bActStep, k.bActTimer, k.bCount, k.bReTimer, k.bSkTimer);
    }
    digest.add(field.bulletIdx, field.fighting, field.win, field.tutoNum, field.tutoCorrect);
    return digest.value();
}

}  // namespace sixfold::battle
