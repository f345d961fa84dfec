/*
 * Writes the parts of a hero that the list entries, the exchange and the detail page have in
 * common. showHeroLines builds on showHeroHeading, so its sheet needs the heading's nodes as well
 * as its own.
 */
#include "scenes/summon/hero_lines.h"

#include "scenes/common/hero_sheet.h"
#include "scenes/common/pictures.h"

namespace sixfold::summon {
namespace {

constexpr int kMostStars = 6;
constexpr float kStarPitch = 36;

}  // namespace

void showHeroHeading(const sceneScp& scene, Node& card, const hListStr& hero) {
    card["Name"].setTextId(hero.name);
    card["Grade"].setText(gradeAndJob(scene.texts, hero.grade, hero.job));
    // Sheets are reused for one hero after another, so the old stars go first. A grade of 4 gives
    // four stars, a grade of 8 stops at six, and 0 gives none.
    Node& stars = card["Stars"].destroyChildren();
    for (int i = 0; i < std::min(hero.grade, kMostStars); ++i) scene.spawn("GradeStar", stars);
    centreRow(stars, kStarPitch);
}

void showHeroLines(const sceneScp& scene, Node& sheet, const hListStr& hero) {
    const Texts& texts = scene.texts;
    showHeroHeading(scene, sheet, hero);
    showHeroStats(sheet, fourStats(hero));
    sheet["SkName"].setTextId(hero.skName);
    sheet["SkEx"].setText(texts.format(
        ENUM_UI::HSKILL, skillDescription(texts, hero.skEx, static_cast<float>(hero.skTime), hero.skVal)));
    sheet["Sol"].setText(
        formatText("{0} ({1})", texts.getText(hero.solName), texts.format(ENUM_UI::TIERTEXT2, hero.solTier)));
}

}  // namespace sixfold::summon
