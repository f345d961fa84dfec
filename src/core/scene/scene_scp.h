#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "core/form.h"
#include "core/game.h"
#include "core/reply.h"
#include "core/text_ids.h"
#include "core/www_helper.h"
#include "engine/scene.h"

namespace sixfold {

class Engine;
struct Clock;

/// What the application hands to a scene's constructor.
struct SceneSetup {
    Game& game;
    Engine& engine;
    Layout layout;
};

/// What sets one scene's scaffold apart: its number, its name in the log and the values that its
/// `SCENE_STATE` gives to the shared states.
struct SceneTable {
    int number;
    const char* logName;
    int sceneLoading, netLoading, popUpError, popUpMsg;
};

/// A scene that can leave for another behind a progress panel. The first scene and the retry scene need no
/// more.
class LeavingScene : public Scene {
public:
    explicit LeavingScene(SceneSetup setup);

    Clock& clock() const;
    /// Game seconds since the last frame.
    float deltaTime() const;
    void setTimeScale(float scale) const;
    /// True while the scene waits for something that ends by itself, such as a request.
    virtual bool busy() const { return false; }

    Game& game;
    Engine& engine;

    int nowState = 0;
    int beforeState = 0;
    void setState(int state) { beforeState = std::exchange(nowState, state); }

protected:
    /// Shows `panel` and keeps the load's progress in its "Text".
    Routine sceneLoader(std::string scene, Node& panel);
};

/// The scaffold of a scene controller: the state pair, one request at a time behind a waiting panel, the two
/// pop-ups, the scene change and the tables that say, by state, what a frame, the back key and the pop-up
/// buttons do. A controller's panels fill in the rows of their own states. Its layout includes
/// "common/scaffold".
class sceneScp : public LeavingScene {
public:
    using Action = std::function<void()>;
    using Reader = std::function<void(const Reply&)>;

    /// Runs InitScene.
    sceneScp(SceneSetup setup, const SceneTable& table);

    // Tables by state

    /// Several may run in one state, in the order given.
    void onStateFrame(int state, Action work);
    /// POPUP_ERROR and POPUP_MSG press OK unless told otherwise; other states do nothing.
    void onBackKey(int state, Action action);
    /// Runs, after the click and with the pop-up hidden, in place of the return to `beforeState`.
    void onPop1(int state, Action action);
    void onPop2Yes(int state, Action action);
    void onPop2No(int state, Action action);
    /// Asked before the back key's table; true when it has taken the key.
    void interceptBackKey(std::function<bool()> taker) { backKeyTaker_ = std::move(taker); }

    // Requests

    /// "lType", "pId", "id" and "pass".
    Form accountForm() const;
    /// Waits in NETLOADING, then enters `nextState` and hands the reply to `read`. A transport error, or a
    /// reply that `read` finds unreadable, ends in `showError`: so read all of a reply before storing any of
    /// it. Ignored while another request is out or the scene is being left.
    void request(std::string_view endpoint, const Form& form, int nextState, Reader read);
    /// The same, going on in the present state.
    void request(std::string_view endpoint, const Form& form, Reader read);
    bool requestIsOut() const { return nowState == table_.netLoading; }
    bool busy() const override { return requestIsOut(); }

    /// True, with the reply's message in POPUP_MSG, when its code is none of `successes`.
    bool refused(const Reply& reply, std::initializer_list<int> successes = {0});
    /// The same with POPUP_ERROR, for a scene's opening request.
    bool refusedToOpen(const Reply& reply, std::initializer_list<int> successes = {0});

    // Pop-ups

    /// The body is the text with the player's name filled in. They change no state.
    void showPopUp1(int header, int textCode);
    void showPopUp2(int header, int textCode);
    /// With a body that the caller has put together.
    void showPopUp1(int header, std::string body);
    void showPopUp2(int header, std::string body);
    /// Enter POPUP_MSG or POPUP_ERROR and show a notice.
    void showPopUpMsg(int textCode);
    void showError(int textCode);

    virtual void clickPop1();
    virtual void clickPop2Yes();
    virtual void clickPop2No();

    // Leaving

    /// Ignored once the scene is being left.
    void sceneMove(const std::string& scene);
    /// Returns to the lobby; bound as "clickBtnBack".
    virtual void clickBtnBack();

    /// The sound of a button.
    void playClick() const;
    /// Puts the player's background on "panelBack".
    void loadImg() const;

    Stores& stores;
    const Texts& texts;

    Node& panelNetLoading;
    Node& panelSceneLoading;
    Node& panelPop1;
    Node& panelPop2;

protected:
    /// Every frame, between the back key and the work of the state.
    virtual void onFrame() {}
    /// When the application returns to the foreground, in any state.
    virtual void onResume() {}
    /// The body of a pop-up for a text id.
    virtual std::string popUpBody(int textCode) const;
    /// Abandons the request that has been out too long; it would have led to `nextState`.
    virtual void networkTimeOut(int nextState);

private:
    void runFrame() final;
    void pressBackKey();
    void startNetLoading();
    void endNetLoading(int state);
    void receive(const HttpResult& result, const Reader& read);
    void watchRequest();
    void closePopUp(Node& panel, const std::map<int, Action>& actions);

    SceneTable table_;
    WWWHelper www_;
    int stateAfterReply_ = 0;
    std::multimap<int, Action> stateWork_;
    std::map<int, Action> backKeyMap_, pop1_, pop2Yes_, pop2No_;
    std::function<bool()> backKeyTaker_;
};

}  // namespace sixfold
