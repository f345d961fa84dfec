/*
 * Shows the player's units as a row of entries and passes taps on them to the input.
 * setUIMainUnitHero rebuilds the row and its layout, then calls updateUIMainUnitHero, which
 * refreshes strength, portrait and skill in place. Each entry's node name carries the unit's
 * index, and the tap handlers read it back from there.
 */
#include "scenes/battle/hud/own_unit_board.h"

#include "core/scene/widgets.h"
#include "scenes/battle/hud/hero_pictures.h"
#include "scenes/battle/sim/skill_banners.h"
#include "scenes/common/pictures.h"

namespace sixfold::battle {
namespace {

constexpr std::string_view kEntryPrefix = "Unit_";
constexpr float kSlots = 6;
constexpr float kFirstSlotX = -600;
constexpr float kSlotPitch = 240;

bool listed(const Unit& unit) {
    return unit.own() && unit.bState > UNIT_STATE::NONE && unit.bState != UNIT_STATE::RESERVE;
}

bool retired(const Unit& unit) {
    return unit.bState == UNIT_STATE::RETIRE;
}

}  // namespace

OwnUnitBoard::OwnUnitBoard(battle& scene)
    : scene_(scene), row_(scene["panelMain/MyUnit"]), uiUnitViewPosX_(row_.position().x) {
    scene.bind("battleGetUnit", [this](Node& entry) { battleGetUnit(entry); });
    scene.bind("battleGetSkill", [this](Node& icon) { battleGetSkill(icon); });
}

void OwnUnitBoard::battleGetUnit(const Node& entry) {
    if (const auto unit = numberAfter(kEntryPrefix, entry.name())) scene_.input.selUIUnit(*unit);
}

// The icon sits directly under its entry, so the parent's name gives the unit.
void OwnUnitBoard::battleGetSkill(const Node& icon) {
    if (const auto unit = numberAfter(kEntryPrefix, icon.parent()->name())) scene_.input.selUISkill(*unit);
}

void OwnUnitBoard::setUIMainUnitHero() {
    row_.destroyChildren();
    entries_.clear();
    // Counts shown entries, not units. Three of them stand at -600, -360 and -120, and the row
    // then moves right by (6 - 3) * 240 = 720, which puts the last at 600, where the sixth stands
    // in a full row.
    float taken = 0;
    for (const Unit& unit : scene_.field.gUnit) {
        if (!listed(unit)) continue;
        Node& entry = scene_.spawn("unitItem", row_, numbered(kEntryPrefix, unit.idx));
        // A retired unit gets a hidden entry that takes no slot, so the next entry is placed at
        // the same spot.
        fill(unit, entry.setPosition({kFirstSlotX + taken * kSlotPitch, 0}).show(!retired(unit)));
        // Points into the field's own units, so the row has to be rebuilt if those are moved in
        // memory.
        entries_.push_back({&unit, &entry});
        if (entry.shown()) ++taken;
    }
    // It ends at the right, and the refresh keeps it so: recounting hidden retirees would leave empty slots.
    row_.setPosition({uiUnitViewPosX_ + (kSlots - taken) * kSlotPitch, row_.position().y});
    updateUIMainUnitHero();
}

void OwnUnitBoard::fill(const Unit& unit, Node& entry) const {
    const hero* leader = scene_.field.heroOf(unit);
    for (const bool worn : {false, true}) {
        Node& portrait = entry[worn ? "Pot/img2" : "Pot/img1"];
        if (!leader) {
            showPicture(portrait, kUnitPortraits, unit.cImage);
        } else if (leader->image1 != kNoImage) {
            showPicture(portrait, kHeroPortraits, pictureOf(*leader, worn));
        }
    }
    entry["Pot/Injury"].show(leader && leader->health > 0);

    const Skill* record = scene_.field.skillOf(unit);
    entry["Skill"].show(record != nullptr);
    entry["STime"].show(record != nullptr);
    if (record) showPicture(entry["Skill/Img"], kSkillPictures, record->image);
}

void OwnUnitBoard::updateUIMainUnitHero() {
    const Battlefield& field = scene_.field;
    for (const auto& [unit, node] : entries_) {
        Node& entry = *node;
        const auto full = static_cast<double>(unitMaxHp(field, *unit));
        // A full strength below 1 counts as 0, which avoids a division by zero and shows the worn
        // portrait.
        const double strength = full < 1 ? 0 : static_cast<double>(checkUnitSoldierHp(field, *unit)) / full;
        setFill(entry["Hp"], strength);
        entry["Pot/img1"].show(strength > 0.5);
        entry["Pot/img2"].show(strength <= 0.5);
        entry["Pot/Die"].show(retired(*unit));
        updateSkillUi(*unit, entry);
    }
}

void OwnUnitBoard::updateSkillUi(const Unit& unit, Node& entry) const {
    const Skill* record = scene_.field.skillOf(unit);
    // A unit without a skill and a retired one both read as 0, which empties the bar and covers
    // the icon.
    const float readiness = record && !retired(unit) ? skillReadiness(*record) : 0;
    setFill(entry["STime"], readiness);
    setCovered(entry["Skill"], readiness < 1);
}

}  // namespace sixfold::battle
