#include "scenes/battle/sim/bullets.h"

#include <algorithm>

#include "scenes/battle/sim/blows.h"

namespace sixfold::battle {
namespace {

constexpr float bulletNeerVal = 50;
constexpr float kLandingHeight = 30;
constexpr float kLongestFlight = 60;
constexpr int kLastBulletNumber = 10001;

struct Ballistics {
    float apex, speed;
    Point3 muzzle{};  // from a shooter who faces right
};

Ballistics ballisticsOf(const Unit& unit) {
    switch (unit.soldierClass) {
        case SoldierClass::Warlocks: return {100, 75};
        case SoldierClass::Adepts: return {150, 130};
        case SoldierClass::Battlemages: return {200, 110};
        case SoldierClass::Ballista: return {300, 150, {0, 180, 96}};
        case SoldierClass::Cannon: return {250, 125, {120, 48, 32}};
        default: return {100, 100};
    }
}

WeaponSound releaseSound(const Unit& unit) {
    if (unit.soldierClass == SoldierClass::Warlocks) return WeaponSound::Magic;
    if (unit.soldierClass == SoldierClass::Cannon) return WeaponSound::Cannon;
    return unit.soldierClass != SoldierClass::Ballista && unit.tIdx == kArchers ? WeaponSound::Bow
                                                                                : WeaponSound::Ballista;
}

Point ground(Point3 point) {
    return {point.x, point.z};
}

struct Parabola {
    float gravity, climb;
    float duration;  // until it is down at the height of its aim

    explicit Parabola(const bullet& shot) {
        const float rise = shot.angle - shot.startPos.y;
        const float half = shot.time * 0.5f;
        gravity = 2 * rise / (half * half);
        climb = std::sqrt(2 * gravity * rise);
        duration =
            (std::sqrt(4 * climb * climb - 8 * gravity * (shot.targetPos.y - shot.startPos.y)) + 2 * climb) /
            (2 * gravity);
    }
    // A path that is no real one has a duration that is negative or not a number.
    bool lastsBeyond(float timer) const { return duration > timer; }
};

void destroyBullet(Battlefield& field, bullet& shot) {
    const Unit& unit = field.unitOf(field.gSoldier[shot.sIdx]);
    if (unit.soldierClass == SoldierClass::Warlocks) {
        field.listener.effectShown(Effect::MagicBurst, {shot.at.x, shot.at.y + 40, shot.at.z});
    } else if (unit.crew()) {
        field.listener.effectShown(Effect::Explosion, shot.at);
    }
    shot = {};
}

bool hitBullet(Battlefield& field, const bullet& shot) {
    return strikeAround(field, field.gSoldier[shot.sIdx], ground(shot.targetPos));
}

bool nearAim(const bullet& shot, Point3 point) {
    return withinBox(ground(point), ground(shot.targetPos), bulletNeerVal, bulletNeerVal);
}

void strikeOnAim(Battlefield& field, bullet& shot) {
    shot.at = shot.targetPos;
    hitBullet(field, shot);
}

// False once its flight is over.
bool fly(Battlefield& field, bullet& shot, float seconds) {
    shot.timer += seconds;
    if (shot.at.y <= kLandingHeight && shot.timer > shot.time * 0.5f && hitBullet(field, shot)) return false;
    if (nearAim(shot, shot.at)) {
        strikeOnAim(field, shot);
        return false;
    }
    if (!withinBox(ground(shot.at), {}, 6000, 4000) || shot.timer > kLongestFlight) return false;

    const Point3 next = bulletPosition(shot, shot.timer);
    // A long step can carry a bullet past the box around its aim. Someone still on the aim would be struck a
    // step later all the same, but a bullet whose aim was left empty would fly on under the ground until it
    // left the field or its time ran out, and strike whoever walked onto the aim meanwhile: it strikes now.
    if (!Parabola(shot).lastsBeyond(shot.timer) && !nearAim(shot, next)) {
        strikeOnAim(field, shot);
        return false;
    }
    shot.at = next;
    return true;
}

}  // namespace

void makeBullet(Battlefield& field, const soldier& shooter) {
    const Unit& unit = field.unitOf(shooter);
    if (unit.atkKind != 0 && !(unit.atkKind == 1 && shooter.number == kGunner)) return;
    field.bulletIdx = field.bulletIdx >= kLastBulletNumber ? 0 : field.bulletIdx + 1;
    const auto free = std::ranges::find(field.gBullet, kNone, &bullet::idx);
    if (free == field.gBullet.end()) return;

    const Ballistics ballistics = ballisticsOf(unit);
    const Point hand =
        ahead(shooter.at, shooter.bForward, unit.soldierClass == SoldierClass::Warlocks ? 0.0f : 20.0f);
    *free = {.idx = field.bulletIdx,
             .sIdx = shooter.idx,
             .angle = ballistics.apex,
             .speed = ballistics.speed,
             .at = {hand.x, 0, hand.z},
             .forward = shooter.bForward};
}

void shotBullet(Battlefield& field, const soldier& shooter, Point aim) {
    const Unit& unit = field.unitOf(shooter);
    const Point3 muzzle = ballisticsOf(unit).muzzle;
    for (bullet& shot : field.gBullet) {
        if (shot.sIdx != shooter.idx || shot.visible) continue;
        shot.visible = true;
        shot.startPos = {ahead(shooter.at, shooter.bForward, muzzle.x).x, muzzle.y, shooter.at.z + muzzle.z};
        shot.targetPos = {aim.x, 0, aim.z};
        shot.time = distance(ground(shot.startPos), aim) / shot.speed / 10;
        field.listener.attackSounded(releaseSound(unit));
    }
}

void updateBullet(Battlefield& field, float seconds) {
    for (bullet& shot : field.gBullet) {
        if (shot.idx == kNone) continue;
        const bool lasts =
            shot.visible ? fly(field, shot, seconds) : field.gSoldier[shot.sIdx].bState != SOLDIER_STATE::DIE;
        if (!lasts) destroyBullet(field, shot);
    }
}

Point3 bulletPosition(const bullet& shot, float timer) {
    const Parabola path(shot);
    const Point3 from = shot.startPos;
    return {from.x + (shot.targetPos.x - from.x) / path.duration * timer,
            from.y + path.climb * timer - 0.5f * path.gravity * timer * timer,
            from.z + (shot.targetPos.z - from.z) / path.duration * timer};
}

}  // namespace sixfold::battle
