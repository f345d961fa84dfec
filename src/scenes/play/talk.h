#pragma once

#include "core/scene/scene_scp.h"
#include "scenes/play/story_stage.h"

namespace sixfold::talk {

enum SCENE_STATE { MAIN, CHOOSE, NAME, SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG };

/// The story scene. It plays the scenario that the stores name, line by line, takes the player's name on the
/// way, stores the progress on the server and moves on. In review mode it replays the whole campaign's story
/// and sends nothing.
class talk : public sceneScp {
public:
    explicit talk(SceneSetup setup);

private:
    void onCreate() override { startScenarioNumber(stores.bReview ? kFirstReviewed : stores.scenario); }
    void onFrame() override;

    void startScenarioNumber(int scenario);
    void showTalk();
    void advance(int next);
    void endTalk();

    void clickBtnNext();
    void clickBtnQ1() { advance(nowTalk_.next1); }
    void clickBtnQ2() { advance(nowTalk_.next2); }
    void clickBtnSkip();
    void clickTimedPanel();

    void netTalk(int sCnt, Action onStored);
    void requestTalk();

    void showNamePanel();
    bool takeName();
    void clickBtnNameCheck();
    void clickBtnNameConfirm();
    void netNameCheck();
    void requestNameCheck(const Reply& reply);
    void netName();
    void requestName(const Reply& reply);

    static constexpr int kFirstReviewed = 4, kLastReviewed = 99;

    StoryStage stage_{*this};
    StoryLine nowTalk_;
    /// The scenario that plays, and the text id of its line.
    int nowCount_ = 0;
    int nowNum_ = 0;
    std::string myName_;
};

}  // namespace sixfold::talk
