/*
 * Draws the parts that show heroes and soldiers, and works out where soldiers and cells stand.
 * Nothing is kept between calls. The two slot functions hide each other's marks, so a slot can
 * pass from empty to filled and back. A soldier's number picks his place and, for a siege engine,
 * his picture, so callers must use the same number for both.
 */
#include "scenes/unit/roster/unit_pictures.h"

#include <array>

#include "core/text_format.h"
#include "engine/skeleton/skeleton.h"
#include "scenes/common/pictures.h"
#include "scenes/common/unit_record.h"

namespace sixfold::unit {
namespace {

using Places = std::array<Vec2, 6>;

constexpr std::array<Places, kFormations> kFormationPlaces{{
    {{{0, 0}, {70, 30}, {50, -60}, {10, 65}, {-50, -70}, {-80, 10}}},
    {{{60, 0}, {0, -35}, {0, 35}, {-50, -70}, {-50, 70}, {-55, 0}}},
    {{{40, 20}, {40, -20}, {-10, 20}, {-10, -20}, {-60, 20}, {-60, -20}}},
    {{{-32.5F, 0}, {40, 60}, {40, -60}, {-25, 60}, {-25, -60}, {32.5F, 0}}},
}};

// The crew of a siege engine is six different figures, who keep their places around it in any formation.
constexpr std::string_view kBallista = "15", kCannon = "20";
// Soldier 2 of the ballista loads `unit15_2` and stands at (-100, 0), so the order here has to
// match the numbered skeletons.
constexpr Places kBallistaPlaces{{{90, -40}, {0, -60}, {-100, 0}, {80, 60}, {-60, 30}, {-30, -10}}};
constexpr Places kCannonPlaces{{{90, -40}, {60, 60}, {-10, -60}, {-70, 45}, {-100, 0}, {-30, -10}}};

}  // namespace

Node& heroSlotIn(Node& row, int slot) {
    constexpr std::array<const char*, kHeroSlots> kNames{"Main", "Sub1", "Sub2", "Sub3"};
    return row[kNames.at(slot)];
}

void showEmptySlot(Node& slot, bool open) {
    for (const char* part : {"Cha", "Star", "Hurt"}) slot[part].hide();
    slot["Plus"].show(open);
    slot["Lock"].show(!open);
}

void showFilledSlot(Node& slot, const std::string& img, int grade, bool injured) {
    for (const char* part : {"Plus", "Lock"}) slot[part].hide();
    showPicture(slot["Cha"], kHeroPortraits, img);
    slot["Star"].show()["Text"].setNumber(grade);
    slot["Hurt"].show(injured);
}

void showSoldier(Node& figure, const std::string& img, int number) {
    std::string path = formatText("02_image/041_unit_ani/{0}/unit{0}", img);
    if (img == kBallista || img == kCannon) path += formatText("_{0}", number);
    Skeleton* skeleton = figure.setSkeleton(path);
    if (!skeleton) return;
    skeleton->setAnimation("waiting", true);
    // So that a squad does not breathe in step.
    skeleton->update(static_cast<float>(number) * 0.37F);
}

Vec2 soldierPlace(const std::string& img, int formation, int number) {
    // The crew of an engine ignores the formation. `at` throws for an index out of range.
    if (img == kBallista) return kBallistaPlaces.at(number);
    if (img == kCannon) return kCannonPlaces.at(number);
    return kFormationPlaces.at(formation).at(number);
}

void placeInGrid(Node& cell, int index, int columns, int rows) {
    const Vec2 grid(columns, rows);
    // Rows count from the top but anchors from the bottom. Index 3 in 2 columns and 3 rows gives
    // corner (1, 1), so the cell spans 0.5 to 1 across and 1/3 to 2/3 up.
    const Vec2 corner(index % columns, rows - 1 - index / columns);
    cell.placement.anchorMin = corner / grid;
    cell.placement.anchorMax = (corner + 1.F) / grid;
}

}  // namespace sixfold::unit
