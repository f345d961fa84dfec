/*
 * Switches a choice panel between its description and the reason why the choice will not do, with
 * setReady keeping box, reason and OK cover in step so that they cannot contradict each other.
 */
#include "scenes/unit/roster/choice_panel.h"

#include "core/scene/widgets.h"

namespace sixfold::unit {

void ChoicePanel::showReady(int name, std::string description) const {
    setReady(true);
    panel_["Up/Ready/Name"].setTextId(name);
    panel_["Up/Ready/Text"].setText(std::move(description));
}

void ChoicePanel::showNotReady(int reason) const {
    setReady(false);
    panel_["Up/TextNo"].setTextId(reason);
}

void ChoicePanel::setReady(bool ready) const {
    panel_["Up/Ready"].show(ready);
    panel_["Up/TextNo"].show(!ready);
    setCovered(panel_["BtnOk"], !ready);
}

}  // namespace sixfold::unit
