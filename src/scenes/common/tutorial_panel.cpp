/*
 * Shows the guide character's lines and pages of help texts. Both fill the player's name into
 * texts found by numbers counted up from a first id.
 */
#include "scenes/common/tutorial_panel.h"

#include "core/scene/scene_scp.h"
#include "core/scene/widgets.h"
#include "engine/ui/pointer_event.h"
#include "scenes/common/pictures.h"

namespace sixfold {
namespace {

constexpr std::string_view kGuideIllustration = "1300000";
constexpr float kGuideSize = 1060;
constexpr float kLineSpacing = 1.5F;
constexpr int kFirstTutorialLine = 93000;
constexpr int kLinesPerTutorial = 10;

}  // namespace

TutorialPanel::TutorialPanel(const sceneScp& scene, Node& panel, std::function<void()> onTap)
    : scene_(scene), panel_(panel) {
    panel.onPointer([onTap = std::move(onTap)](const PointerEvent& event) {
        // Acts on the release, and leaves releases on a button to that button.
        if (event.phase == PointerEvent::Phase::Release && !event.onButton) onTap();
    });
}

void TutorialPanel::showText(int textId) {
    showIllustration(panel_.show()["Cha/Img"], kGuideIllustration, kGuideSize);
    setTextLine(panel_["Talk/Text"], scene_.texts.format(textId, scene_.stores.gName), kLineSpacing);
}

void TutorialPanel::showTutorial(int tutorial, int step) {
    // Each tutorial owns ten ids: tutorial 2, step 3 is text 93023. A step above 9 would run into
    // the next tutorial's texts.
    showText(kFirstTutorialLine + tutorial * kLinesPerTutorial + step);
}

void showGuidePage(const sceneScp& scene, Node& page, int firstTextId, int count) {
    const Node& sheet = page.show()["Sheet"];
    // Two columns, filled downwards, with the left one longer for an odd count. Five texts make
    // three rows, so index 4 lands in the right column's second row. On a sheet of 800 by 600 that
    // is (200, 0) from the sheet's centre, and index 0 is at (-200, 200).
    const int rows = (count + 1) / 2;
    const Vec2 cell = sheet.size() / Vec2(2, rows);
    const Vec2 firstCell = sheet.position() + Vec2(-1, rows - 1) * cell / 2.0F;
    for (int index = 0; index < count; ++index) {
        const std::string name = numbered("Text", index);
        Node* label = page.find(name);
        // Labels from an earlier opening are reused, so names stay unique.
        if (!label) label = &scene.spawn("guideLine", page, name);
        label->setPosition(firstCell + Vec2(index / rows, -(index % rows)) * cell)
            .setText(scene.texts.format(firstTextId + index, scene.stores.gName));
    }
}

}  // namespace sixfold
