#pragma once

#include <string>

#include "engine/node.h"

namespace sixfold::unit {

/// The view of a <choice-panel>: a row of cells to choose from, a box that tells about the choice, and an OK
/// button that is covered until the choice will do.
class ChoicePanel {
public:
    explicit ChoicePanel(Node& panel) : panel_(panel) {}

    Node& node() const { return panel_; }
    Node& view() const { return panel_["View"]; }

    void showReady(int name, std::string description) const;
    void showNotReady(int reason) const;

private:
    void setReady(bool ready) const;

    Node& panel_;
};

}  // namespace sixfold::unit
