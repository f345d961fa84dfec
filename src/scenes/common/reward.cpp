/*
 * Turns the reward rows of a reply into Reward records and writes them into icons, cells and
 * attachment rows. The type code and the picture name together decide what a node shows, and icons
 * and cells share that lookup. An icon carries its card as the child "Detail", and holding the
 * icon lifts a copy of it to another layer. The press and release handlers share one reference to
 * that copy, so a relay has at most one card up.
 */
#include "scenes/common/reward.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/scene_scp.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"

namespace sixfold {
namespace {

constexpr std::array kWealthTypes{0, 1, 90, 100, 101, 102, 103, 200, 999};
constexpr std::string_view kUnknownRewardPicture = "02_image/052_ui_main/15";
constexpr float kIconGap = 14;
constexpr float kCardMargin = 12;

// The suffix goes on every key, so "gType" with "3" reads "gType3". Optional keys that the caller
// has not announced are never looked up, and their fields stay 0.
Reward readWithSuffix(const Reply& row, RewardKeys keys, const std::string& suffix) {
    const auto number = [&](const char* key) { return row[key + suffix].integer(); };
    return {.gType = number("gType"),
            .gIdx = keys.gIdx ? number("gIdx") : 0,
            .gName = number("gName"),
            .gEx = keys.gEx ? number("gEx") : 0,
            .gImg = row["gImg" + suffix].text(),
            .gAmount = number("gAmount"),
            .gState = keys.gState ? number("gState") : 0};
}

// Wealth is tested first and gets a slash before its icon number: type 1 with "3" ends in "/3".
// The other prefixes are joined to the name directly. For a type in neither group, gImg is ignored
// and one fixed picture is used.
std::string picturePath(int gType, std::string_view gImg) {
    if (std::ranges::count(kWealthTypes, gType) > 0) return formatText("{0}/{1}", kWealthIcons, gImg);
    switch (gType) {
        case REWARD_TYPE::HERO:
        case REWARD_TYPE::SKIN: return std::string(kHeroPortraits).append(gImg);
        case REWARD_TYPE::EQUIP: return std::string(kEquipPictures).append(gImg);
        case REWARD_TYPE::ITEM: return std::string(kItemPictures).append(gImg);
        default: return std::string(kUnknownRewardPicture);
    }
}

/// Above the icon, or below it where the screen ends, and never past a side.
void placeCard(Node& card, const Node& icon) {
    const Node* root = &card;
    while (root->parent()) root = root->parent();
    const Rect screen = root->canvasRect();
    const Rect anchor = icon.canvasRect();
    // The least distance from the card's centre to the icon and to the screen's sides. A card 300
    // high has a reach.y of 162 and needs 324 above the icon: from an icon top at 700 it ends at
    // 1024 and fits a screen that ends at 1080, but from 800 it would end at 1124 and goes below.
    const Vec2 reach = card.canvasRect().size() / 2.0F + kCardMargin;
    const bool fitsAbove = anchor.max.y + 2 * reach.y <= screen.max.y;
    // The left limit is applied last, so a card too wide for the screen is aligned to the left
    // side.
    card.setCanvasPosition(
        {std::max(screen.min.x + reach.x, std::min(anchor.centre().x, screen.max.x - reach.x)),
         fitsAbove ? anchor.max.y + reach.y : anchor.min.y - reach.y});
}

}  // namespace

Reward readReward(const Reply& row, RewardKeys keys) {
    return readWithSuffix(row, keys, "");
}

RewardSlots readRewardSlots(const Reply& row, RewardKeys keys) {
    RewardSlots slots;
    int number = 1;
    for (Reward& slot : slots) slot = readWithSuffix(row, keys, std::to_string(number++));
    return slots;
}

bool showRewardPicture(Node& image, int gType, std::string_view gImg) {
    const bool pictured = gImg != kNoImage;
    image.show(pictured).setImage(pictured ? picturePath(gType, gImg) : "");
    return pictured;
}

std::string rewardName(const Texts& texts, int gName) {
    return gName == -1 ? "" : texts.getText(gName);
}

void showRewardIcon(Node& icon, const Texts& texts, const Reward& reward) {
    const std::string name = rewardName(texts, reward.gName);
    icon["TextGet"].setText(name).show(!showRewardPicture(icon["Img"], reward.gType, reward.gImg));
    icon["TextAmount"].setNumber(reward.gAmount);
    icon["Detail/TextName"].setText(name);
    icon["Detail/TextEx"].setText(reward.gType == REWARD_TYPE::HERO
                                      ? texts.format(ENUM_UI::STARHERO, reward.gEx)
                                      : texts.getText(reward.gEx));
}

void showRewardCell(Node& cell, const Texts& texts, const Reward& reward) {
    // These types show no count, even with an amount above 1.
    const bool single = reward.gType == REWARD_TYPE::HERO || reward.gType == REWARD_TYPE::EQUIP ||
                        reward.gType == REWARD_TYPE::SKIN;
    showRewardPicture(cell["Pot/Img"], reward.gType, reward.gImg);
    cell["Name"].setText(rewardName(texts, reward.gName));
    cell["Cnt"].setText(single || reward.gAmount < 1 ? "" : texts.format(ENUM_UI::COUNT, reward.gAmount));
}

void showAttachments(const sceneScp& scene, Node& row, std::int64_t owner, const RewardSlots& slots) {
    // The old icons must go first, because the number of children places the next icon.
    row.destroyChildren();
    const float side = row.size().y;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].empty()) continue;
        // Positions count from the row's centre. In a row of 600 by 100 the first icon stands at
        // -250 and the second at -136. Counting children instead of slots closes the gap of an
        // empty slot, while the icon's name keeps the slot's own number.
        const float x =
            (side - row.size().x) / 2 + (side + kIconGap) * static_cast<float>(row.children().size());
        Node& icon = scene.spawn("attachItem", row, formatText("Attach_{0}_{1}", owner, slot));
        showRewardIcon(icon.setSize(Vec2{side}).setPosition({x, 0}), scene.texts, slots[slot]);
    }
}

Vec2 restingPlace(const Node& icon) {
    return icon["Detail"].position();
}

// The press handler keeps `layer` by reference, so the layer must live as long as holds in `area`
// are relayed.
void relayRewardCards(Node& area, Node& layer, std::string prefix, CardPlace place) {
    // A copy is lifted, not the card itself, because the list may be rebuilt under the finger.
    const auto lifted = std::make_shared<NodeRef>();
    // The card may already be gone, for example through putAwayRewardCard(), hence the test.
    const auto putAway = [lifted] {
        if (*lifted) (*lifted)->destroy();
    };
    relayHolds(
        area, std::move(prefix),
        [lifted, putAway, &layer, place = std::move(place)](Node& icon) {
            // No release is dropped, so no card outlives its finger and a press always shows its own.
            putAway();
            *lifted = layer.addCopy(icon["Detail"], "Detail");
            // `place` answers in the icon's coordinates. They are converted to the canvas because
            // the copy hangs below another parent.
            if (place) {
                (*lifted)->setCanvasPosition(icon.toCanvas()(place(icon)));
            } else {
                placeCard(**lifted, icon);
            }
        },
        putAway);
}

void putAwayRewardCard(Node& layer) {
    // Relies on the name that the press handler gives its copy. Without a card up, nothing
    // happens.
    if (Node* card = layer.find("Detail")) card->destroy();
}

}  // namespace sixfold
