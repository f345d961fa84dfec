#pragma once

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// The banners that open and close a fight. Each rises into view, stands, and rises on as it fades.
class Banners {
public:
    explicit Banners(battle& scene);

    void raiseStart() { raise(panelStart_); }
    void setEndBattle(bool won);
    /// One frame of the raised banner; true once its time is over.
    bool advance();
    void lower();

private:
    void raise(Node& panel);
    void pose();

    battle& scene_;
    Node& panelStart_;
    Node& panelEnd_;
    Node* raised_ = &panelStart_;
    float startTimer_ = 0;
};

}  // namespace sixfold::battle
