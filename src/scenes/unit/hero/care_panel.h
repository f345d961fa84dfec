#pragma once

#include <string_view>

#include "scenes/common/item_cell.h"
#include "scenes/unit/hero/hero_talk.h"
#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

constexpr std::string_view kPanelHero = "panelDetail/PanelHero";

/// What the panels of hero care have in common: each works on the chosen hero, and once the server has
/// accepted a change the hero may remark on it while the detail is loaded again.
class CarePanel {
public:
    CarePanel(const CarePanel&) = delete;
    CarePanel& operator=(const CarePanel&) = delete;

protected:
    CarePanel(UnitScene& scene, HeroTalk& talk, std::string_view panelPath);
    ~CarePanel() = default;

    /// The account and "hIdx", the chosen hero.
    Form heroForm() const;
    /// Gives this panel's exit button, and the back key in `state`, the way back to the detail.
    void bindExit(const std::string& button, int state);
    /// Lets the back key confirm the result pop-up of `state`.
    void confirmByBackKey(int state);

    /// A change has been accepted: hides this panel and has the roster reloaded later.
    void closeAfterChange();
    /// A result that a tutorial may be waiting for has been confirmed.
    void leaveResult(int line);

    /// An item with the number that the player holds.
    ItemChoice choiceOf(int iIdx, int name, std::string img) const;

    UnitScene& scene_;
    UnitDetail& detail_;
    const BaseData& base_;
    const Texts& texts_;
    HeroTalk& talk_;
    Node& panel_;
};

/// Fills "Img1" and "Img2" with the hero, and their `badge` with a number before and after a change.
void showBeforeAndAfter(Node& pair, const heroStr& hero, const std::string& badge, int before, int after);

/// The skill of a hero, or null.
const skillStr* skillOf(const UnitDetail& detail, int heroIdx);
/// A skin of the hero kind `hIdx`, or null.
const skinStr* findSkin(const UnitDetail& detail, int hIdx, int num);

}  // namespace sixfold::unit
