#pragma once

#include "scenes/common/speech_bubble.h"

namespace sixfold::shop {

class shop;

/// Pippa behind the counter. She speaks one of four lines when tapped or when the player has dawdled, and
/// thanks the player after each purchase; her lines run only while the grid is in front.
class ShopKeeper {
public:
    ShopKeeper(shop& scene, Node& cha);

    void show();
    /// Shows her line `line` for that long.
    void setTalk(int line, float seconds);
    void close() { bubble_.close(); }

private:
    void updateTalk();
    void clickBtnShopTalk();

    shop& scene_;
    Node& cha_;
    SpeechBubble bubble_;
};

}  // namespace sixfold::shop
