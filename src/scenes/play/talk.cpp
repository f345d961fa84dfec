/*
 * Plays a scenario as a chain of text ids: showTalk loads and draws a line, and buttons, the back
 * key or the stage's clock lead to advance, which picks the next id. When the chain ends, endTalk
 * stores the progress and requestTalk chooses between another scenario, the tutorial battle and
 * the next scene. In review mode endTalk goes straight to the following scenario without a
 * request.
 */
#include "scenes/play/talk.h"

#include <limits>

#include "core/scene/widgets.h"

namespace sixfold::talk {
namespace {

using Kind = StoryLine::Kind;

// Story progress
constexpr int kPrologue = 0, kBeforeTutorial = 1, kTutorialBattle = 2, kAfterTutorial = 3;
// Leaving this line records that the tutorial battle is behind the player.
constexpr int kTutorialOverLine = 10003000;
constexpr int kSecondOpeningTuneLine = 10000013, kFirstOpeningTuneLine = 10000032;
constexpr int kReviewNameText = 10999;

}  // namespace

talk::talk(SceneSetup setup)
    : sceneScp(std::move(setup),
               {ENUM_SCENE::TALK, "Talk", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG}) {
    bind("clickBtnNext", [this] { clickBtnNext(); });
    bind("clickBtnQ1", [this] { clickBtnQ1(); });
    bind("clickBtnQ2", [this] { clickBtnQ2(); });
    bind("clickBtnSkip", [this] { clickBtnSkip(); });
    bind("clickTimedPanel", [this] { clickTimedPanel(); });
    bind("clickBtnNameCheck", [this] { clickBtnNameCheck(); });
    bind("clickBtnNameConfirm", [this] { clickBtnNameConfirm(); });
    // The back key never leaves the story: it acts as Next, as the first answer, or as the name's
    // confirm button.
    onBackKey(MAIN, [this] { clickBtnNext(); });
    onBackKey(CHOOSE, [this] { clickBtnQ1(); });
    onBackKey(NAME, [this] { clickBtnNameConfirm(); });
    root()["panelReview"].show(stores.bReview);
}

void talk::onFrame() {
    if (stage_.update(deltaTime())) clickBtnNext();
}

void talk::startScenarioNumber(int scenario) {
    nowCount_ = scenario;
    nowNum_ = StoryLine::firstOf(scenario);
    // Set before showTalk, which passes the name on to be drawn into the first line.
    myName_ = stores.bReview ? texts.getText(kReviewNameText) : stores.gName;
    game.music.playBgm(scenario == kPrologue ? BGM_LIST::OPENING1 : BGM_LIST::TALK1NORMAL);
    showTalk();
}

void talk::showTalk() {
    // An id without text and a line that doesn't parse both end the scenario.
    const auto line = texts.has(nowNum_) ? StoryLine::parse(texts.getText(nowNum_)) : std::nullopt;
    if (!line) {
        // The empty line has kEnd as next1. If the server then refuses the progress, another Next
        // comes back to endTalk instead of following the old line.
        nowTalk_ = {};
        return endTalk();
    }
    nowTalk_ = *line;
    stage_.show(*line, myName_);

    const Kind kind = line->kind();
    // An unknown line keeps the former state and skip button, just as the stage keeps its panels.
    if (kind != Kind::Unknown) {
        setState(line->isChoice() ? CHOOSE : kind == Kind::Name ? NAME : MAIN);
        const bool maySkip = !stores.bReview && !stores.gName.empty();
        root()["btnSkip"].show(maySkip && (kind == Kind::Plain || kind == Kind::OpeningText));
    }
    if (kind == Kind::Name) showNamePanel();
    if (nowNum_ == kFirstOpeningTuneLine) game.music.playBgm(BGM_LIST::OPENING1);
    if (nowNum_ == kSecondOpeningTuneLine) game.music.playBgm(BGM_LIST::OPENING2);
}

void talk::advance(int next) {
    if (next == StoryLine::kEnd) return endTalk();
    // kFollowing moves to the next id; any other value is itself the id to jump to.
    nowNum_ = next == StoryLine::kFollowing ? nowNum_ + 1 : next;
    showTalk();
}

void talk::clickBtnNext() {
    const int next = nowTalk_.next1;
    const bool leavesTutorialLine = stores.scenario == kAfterTutorial && nowNum_ == kTutorialOverLine;
    if (stores.bReview || !leavesTutorialLine || next != StoryLine::kFollowing) return advance(next);
    // The story goes on only once the progress is stored. After a refusal the line stays up, and
    // Next sends the request again.
    netTalk(kAfterTutorial, [this, next] { advance(next); });
}

void talk::clickBtnSkip() {
    // A player without a name can't skip, since that could pass over the line that asks for one.
    if (!stores.gName.empty()) endTalk();
}

void talk::clickTimedPanel() {
    // Its time is up and it still shows only when the server refused the progress.
    if (nowState == MAIN && !stage_.timerRuns()) clickBtnNext();
}

void talk::endTalk() {
    if (!stores.bReview) {
        // Counts from the scenario that played, not from stores.scenario, so a repeat after a
        // refusal sends the same number again. The min keeps the largest int from overflowing.
        return netTalk(std::min(nowCount_, std::numeric_limits<int>::max() - 1) + 1,
                       [this] { requestTalk(); });
    }
    stage_.stopTimer();
    // Scenarios without lines end at once and call back into here, so in review such calls nest.
    // This bound ends the chain after scenario 99.
    if (nowCount_ >= kLastReviewed) return sceneMove("000_logo");
    startScenarioNumber(nowCount_ + 1);
}

void talk::netTalk(int sCnt, Action onStored) {
    stage_.stopTimer();
    // Set before the reply arrives, because requestTalk decides by it once the server has agreed.
    stores.scenario = sCnt;
    request("0200_talk.php", accountForm().add("sCount", sCnt), MAIN,
            [this, onStored = std::move(onStored)](const Reply& reply) {
                if (!refused(reply)) onStored();
            });
}

// Scenario 0 leads to 1, which plays at once. After 1 comes 2, the tutorial battle; 3 plays as
// well, and 4 goes on to stores.nextScene.
void talk::requestTalk() {
    if (stores.scenario == kBeforeTutorial || stores.scenario == kAfterTutorial) {
        return startScenarioNumber(stores.scenario);
    }
    if (stores.scenario != kTutorialBattle) return sceneMove(stores.nextScene);
    stores.bTest = false;
    stores.bTutorial = true;
    sceneMove("030_battle");
}

void talk::showNamePanel() {
    setInputText(root()["panelName/Body/InputName"], stores.gName);
}

// Shared by both name buttons. The name goes into the stores straight away, since both requests
// read it there; an empty one stops before any request.
bool talk::takeName() {
    playClick();
    const std::string& name = root()["panelName/Body/InputName"].text();
    if (name.empty()) {
        showPopUpMsg(ENUM_POPUP1::NICKERROR1);
        return false;
    }
    stores.gName = name;
    return true;
}

void talk::clickBtnNameCheck() {
    if (takeName()) netNameCheck();
}

void talk::clickBtnNameConfirm() {
    if (takeName()) netName();
}

void talk::netNameCheck() {
    request("0000_input_check.php", Form().add("str", stores.gName).add("type", 1), NAME,
            [this](const Reply& reply) { requestNameCheck(reply); });
}

void talk::requestNameCheck(const Reply& reply) {
    // The reply's code doubles as the id of the message to show, and 0 stands for WRONGINPUT.
    showPopUpMsg(reply.code() == 0 ? ENUM_POPUP1::WRONGINPUT : reply.code());
}

void talk::netName() {
    request("0210_talk_name.php", accountForm().add("name", stores.gName), NAME,
            [this](const Reply& reply) { requestName(reply); });
}

void talk::requestName(const Reply& reply) {
    if (refused(reply)) return;
    // Updated only once the server accepts the name, and before moving on, so that the next line
    // already uses it.
    myName_ = stores.gName;
    clickBtnNext();
}

}  // namespace sixfold::talk
