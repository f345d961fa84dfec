/*
 * Fetches and shows the chances of one summon card. netSummonList sends the request, and
 * requestSummonList opens the pop-up only when the reply is not a refusal, then fills the title
 * and the rows. Closing it returns the scene to MAIN.
 */
#include "scenes/summon/drop_rates.h"

namespace sixfold::summon {
namespace {

constexpr int kColumns = 3;
// The server counts in millionths: a rate of 25000 is shown as 25000 / 10000 = 2.5 percent.
constexpr float kMillionthsPerPercent = 10000;

const Fields<sListStr> kRateFields{{"name", &sListStr::name}, {"per", &sListStr::per, kWholeNumber}};

}  // namespace

DropRates::DropRates(sceneScp& scene)
    : scene_(scene),
      popList_(scene["popList"]),
      list_(popList_["View"], scene.prototype("ListItem"), kColumns) {
    scene.bind("clickBtnListBack", [this] { clickBtnListBack(); });
    scene.onBackKey(POP_LIST, [this] { clickBtnListBack(); });
}

void DropRates::netSummonList(const summonStr& card) {
    // The handler keeps just the text id of the name, by value, because the card may have been
    // replaced by the time the reply comes.
    scene_.request("0730_summon_list.php", scene_.accountForm().add("sIdx", card.idx), MAIN,
                   [this, name = card.name](const Reply& reply) { requestSummonList(reply, name); });
}

void DropRates::requestSummonList(const Reply& reply, int cardName) {
    if (scene_.refused(reply)) return;
    const std::vector<sListStr> slData = reply["summon"].list(kRateFields);
    scene_.setState(POP_LIST);
    showSummonList(slData, cardName);
}

void DropRates::showSummonList(const std::vector<sListStr>& slData, int cardName) {
    popList_.show()["TextTop"].setText(
        scene_.texts.format(ENUM_UI::SUMMONPER1, scene_.texts.getText(cardName)));
    showSummonListItem(slData);
}

void DropRates::showSummonListItem(const std::vector<sListStr>& slData) {
    // The callback borrows slData, which lives only until requestSummonList returns, so it must
    // not be kept for later.
    list_.rebuild(slData.size(), [&](Node& cell, std::size_t i) {
        cell.setName(formatText("List_{0}", i));
        cell["Name"].setTextId(slData[i].name);
        cell["Per"].setText(scene_.texts.format(ENUM_UI::PER, slData[i].per / kMillionthsPerPercent));
    });
    // The same list serves every card and would otherwise open where the last one was left.
    list_.scroll().scrollToStart();
}

void DropRates::clickBtnListBack() {
    scene_.playClick();
    popList_.hide();
    scene_.setState(MAIN);
}

}  // namespace sixfold::summon
