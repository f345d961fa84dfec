/*
 * Lays out a calendar of day rewards as a grid of cells, claims the waiting day and shows what it
 * brought. Daily and event boards both become a Board for showAtt, which remembers the board's
 * type; the claim sends that type, and cardPlace needs it to recognise the cells by name. A claim
 * goes from the OK button through netAtt to requestAtt, which patches the player's record and
 * raises the pop-up that confirmReward ends. bEvent_ has to hold from opening to confirmation,
 * because the back key and the last reload depend on it.
 */
#include "scenes/main/attendance_board.h"

#include <algorithm>
#include <iterator>

#include "core/scene/widgets.h"
#include "scenes/main/record_fields.h"

namespace sixfold::main {
namespace {

constexpr int kDailyBoard = 0;
constexpr int kWeek = 7;
// On a board this tall the first week's cards would leave the screen above its cells, so they show below.
constexpr float kTallGrid = 570;
constexpr Vec2 kCardBelow{0, -200};

}  // namespace

AttendanceBoard::AttendanceBoard(Lobby& lobby) : lobby_(lobby), panel_(lobby["panelAtt"]), ui_(panel_["Ui"]) {
    relayRewardCards(ui_, ui_, "Att_", [this](const Node& cell) { return cardPlace(cell); });
    lobby.bind("clickBtnAttOK", [this] { clickBtnAttOK(); });
    lobby.bind("clickBtnAttClose", [this] { clickBtnAttClose(); });
    // On the daily board the back key claims the reward, as that board may not be left otherwise.
    // On an event's board it just closes.
    lobby.onBackKey(SCENE_STATE::ATT, [this] { bEvent_ ? clickBtnAttClose() : clickBtnAttOK(); });
    lobby.onBackKey(SCENE_STATE::ATT_OK, [this] { lobby_.clickPop1(); });
    lobby.onPop1(SCENE_STATE::ATT_OK, [this] { confirmReward(); });
}

void AttendanceBoard::openDaily() {
    bEvent_ = false;
    showAtt({kDailyBoard, ENUM_UI::ATTREWARD, kWeek, true, lobby_.stores.mData.attDay});
}

void AttendanceBoard::openEvent(const eventData& event) {
    bEvent_ = true;
    // showAtt divides by the number of columns, so an event that brings 0 gets 1, and one that
    // brings 9 gets 7.
    showAtt(
        {event.type, event.name, std::clamp(event.columns(), 1, kWeek), event.rewardWaits(), event.today()});
}

void AttendanceBoard::showAtt(const Board& board) {
    nowAttType_ = board.type;
    lobby_.setState(SCENE_STATE::ATT);
    panel_.show();
    ui_["Top/Text"].setTextId(board.title);
    ui_["Button"].show(board.rewardWaits);
    ui_["AlText"].show(!board.rewardWaits);
    ui_["BtnX"].show(!board.rewardWaits || board.type != kDailyBoard);

    std::vector<attData> days;
    std::ranges::copy_if(lobby_.att, std::back_inserter(days),
                         [&](const attData& day) { return day.aType == board.type; });
    // Rounds up, so that a last, partly filled row counts: 10 days in 7 columns give (10 + 6) / 7
    // = 2 rows.
    const int rows = (static_cast<int>(days.size()) + board.columns - 1) / board.columns;
    const Vec2 cellSize = lobby_.prototype("attItem").size();
    const Vec2 grid = cellSize * Vec2(board.columns, rows);
    showAttBase(grid);

    Node& view = clearCells();
    int index = 0;
    for (const attData& day : days) {
        Node& cell = lobby_.spawn("attItem", view, formatText("Att_{0}_{1}", day.aType, day.day));
        // The centre of the cell, measured from the grid's top left corner. In 7 columns and 2
        // rows, index 8 is column 1, row 1, so 1.5 cells right and down; from the grid's centre
        // that is 2 cells left and half a cell down.
        const Vec2 fromCorner = (Vec2(index % board.columns, index / board.columns) + 0.5F) * cellSize;
        cell.setPosition({fromCorner.x - grid.x / 2, grid.y / 2 - fromCorner.y});
        showDay(cell, day, board);
        ++index;
    }
}

void AttendanceBoard::showAttBase(Vec2 grid) {
    const Vec2 corner = grid / 2.0F;
    ui_.setSize(grid + Vec2{50, 240});
    ui_["Top"].setSize({grid.x + 20, ui_["Top"].size().y}).setPosition({0, corner.y + 65});
    ui_["AttView"].setSize(grid);
    ui_["Button"].setPosition({0, -corner.y - 45});
    ui_["AlText"].setPosition({0, -corner.y - 45});
    ui_["BtnX"].setPosition(corner + Vec2{20, 115});
}

void AttendanceBoard::showDay(Node& cell, const attData& day, const Board& board) const {
    // With today at 3 and the reward waiting, days 1 and 2 are marked as past and day 3 as
    // current. Once it is claimed, day 3 counts as past too.
    const bool waiting = day.day == board.today && board.rewardWaits;
    cell["Now"].show(waiting);
    cell["Before"].show(day.day <= board.today && !waiting);
    cell["TextDay"].setText(lobby_.texts.format(ENUM_UI::ATTDAY, day.day));
    showRewardIcon(cell, lobby_.texts, day.reward);
}

Vec2 AttendanceBoard::cardPlace(const Node& cell) const {
    // Reads the day back out of the name that showAtt gave the cell, so the two formats must stay
    // alike. A name that does not fit yields no day, and the card takes its usual place.
    const auto day = numberAfter(formatText("Att_{0}_", nowAttType_), cell.name());
    const bool below = ui_["AttView"].size().y > kTallGrid && day && *day <= kWeek;
    return below ? kCardBelow : restingPlace(cell);
}

Node& AttendanceBoard::clearCells() {
    // The card shows for a held cell, so it goes before the cells are destroyed.
    putAwayRewardCard(ui_);
    return ui_["AttView"].destroyChildren();
}

void AttendanceBoard::clickBtnAttClose() {
    lobby_.playClick();
    clearCells();
    panel_.hide();
    lobby_.setState(SCENE_STATE::MAIN);
}

void AttendanceBoard::clickBtnAttOK() {
    lobby_.playClick();
    clearCells();
    netAtt(nowAttType_);
}

void AttendanceBoard::netAtt(int type) {
    lobby_.request("0401_main_att.php", lobby_.accountForm().add("attType", type), SCENE_STATE::MAIN,
                   [this](const Reply& reply) { requestAtt(reply); });
}

void AttendanceBoard::requestAtt(const Reply& reply) {
    if (lobby_.refused(reply)) {
        bEvent_ = false;
        panel_.hide();
        return;
    }
    const Reply data = reply["data"][0];
    const int day = data["day"].integer();
    const Reward reward = readReward(data, {.gIdx = true});
    lobby_.stores.mData = data.read(purseFields(), lobby_.stores.mData);

    lobby_.showMain();
    panel_.hide();
    // confirmReward is registered under ATT_OK, so this state must be set for the pop-up's button
    // to reach it.
    lobby_.setState(SCENE_STATE::ATT_OK);
    showPopUpAtt(day, reward);
    lobby_.showPopHeroes({&reward, 1});
}

void AttendanceBoard::showPopUpAtt(int day, const Reward& reward) {
    const Texts& texts = lobby_.texts;
    const std::string name = rewardName(texts, reward.gName);
    lobby_.showPopUp1(ENUM_UI::ATTREWARD,
                      formatText("{0} X <color=#ffff00>{1}</color>", name, reward.gAmount));
    lobby_.panelPop1["Header/Text"].setText(texts.format(ENUM_UI::ATTDAY, day) + " " +
                                            texts.getText(ENUM_UI::ATTREWARD));
}

void AttendanceBoard::confirmReward() {
    // The waiting flag of an event sits in mEvent, which requestAtt leaves alone.
    lobby_.setState(lobby_.beforeState);
    // The event's icon must lose its dot.
    if (bEvent_) lobby_.netMain();
}

}  // namespace sixfold::main
