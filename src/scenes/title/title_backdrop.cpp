/*
 * Alternates pauses and talks with one timer that runs down each frame. When it runs out,
 * updateBack starts a talk or moves to the next row; setTalk shows that row or, past the last one,
 * hands over to endTalk, which sets the next pause. The talk and row counters are never reset
 * between talks, so each talk plays once, in order.
 */
#include "scenes/title/title_backdrop.h"

#include "core/scene/widgets.h"

namespace sixfold::title {
namespace {

constexpr int talkMaxCount = 8;
constexpr float rowDelay = 4;
// By talk number, which starts at 1.
constexpr std::array talkMaxRow{0, 3, 3, 4, 3, 4, 5, 5, 4};
// Indexed by the number of talks begun: 20 seconds before the first talk, 10 after it.
constexpr std::array<float, 9> nextTalkDelay{20, 10, 9, 8, 7, 6, 5, 5, 5};
// The speaker of each row, counted across all talks.
constexpr std::array talkPeople{1, 2, 3, 2, 1, 3, 1, 3, 1, 2, 1, 2, 3, 3, 1, 3,
                                2, 2, 1, 3, 1, 2, 3, 1, 3, 2, 1, 1, 2, 3, 1};

}  // namespace

TitleBackdrop::TitleBackdrop(sceneScp& scene)
    : scene_(scene),
      panelBack_(scene["panelBack"]),
      panelNotice_(scene["panelNotice"]),
      talkTimer_(nextTalkDelay[0]) {
    scene.bind("clickBtnNotice", [this] { clickBtnNotice(); });
}

void TitleBackdrop::updateBack() {
    if (talkCount_ == talkMaxCount && !nowTalking_) return;
    talkTimer_ -= scene_.deltaTime();
    if (talkTimer_ > 0) return;
    if (!nowTalking_) return startTalk();
    ++nowTalkRow_;
    // The step past the last row counts too: talk 1 shows rows 0 to 2, the step to 3 ends it, and
    // talk 2 begins at speaker entry 3.
    ++talkTotalRow_;
    setTalk();
}

void TitleBackdrop::startTalk() {
    nowTalking_ = true;
    nowTalkRow_ = 0;
    ++talkCount_;
    panelBack_["ImgText"].hide();
    panelNotice_.hide();
    setTalk();
}

void TitleBackdrop::setTalk() {
    for (const char* bubble : {"Talk1", "Talk2", "Talk3"}) panelBack_[bubble].hide();
    if (nowTalkRow_ >= talkMaxRow.at(talkCount_)) return endTalk();
    talkTimer_ = rowDelay;
    Node& bubble = panelBack_[numbered("Talk", talkPeople.at(talkTotalRow_))].show();
    // Each talk has ten text ids: talk 2, row 1 is 90 + 20 + 1 = 111.
    bubble["Text"].setTextId(90 + 10 * talkCount_ + nowTalkRow_);
}

void TitleBackdrop::endTalk() {
    nowTalking_ = false;
    talkTimer_ = nextTalkDelay.at(talkCount_);
    if (talkCount_ == talkMaxCount) {
        panelBack_["Cha1"].show();
        for (const char* companion : {"Cha2", "Cha3", "Cha4"}) panelBack_[companion].hide();
    }
    panelBack_["ImgText"].show();
    panelNotice_.show(bShowNotice_);
}

void TitleBackdrop::showNotice(const std::string& message) {
    // A notice that a talk has hidden still counts as open.
    if (std::exchange(bShowNotice_, true)) return;
    panelNotice_.show()["nText"].setText(withLineBreaks(message));
}

void TitleBackdrop::clickBtnNotice() {
    scene_.playClick();
    panelNotice_.hide();
    bShowNotice_ = false;
}

}  // namespace sixfold::title
