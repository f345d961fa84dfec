#pragma once

#include "core/scene/scene_scp.h"
#include "scenes/title/join_panels.h"
#include "scenes/title/login.h"
#include "scenes/title/sign_in_choice.h"
#include "scenes/title/title_backdrop.h"
#include "scenes/title/title_state.h"

namespace sixfold::title {

/// The title scene: it signs the player in, checks the version, logs in or joins, and sends the player on by
/// story progress. Having no title to fall back to, it quits after a network error on its main screen.
class title : public sceneScp {
public:
    explicit title(SceneSetup setup);

    void Quit() { game.device.quit(); }
    /// OK in this state does `action` and leaves the pop-up open.
    void onPop1Staying(int state, Action action);

    TitleBackdrop backdrop{*this};
    SignInChoice signIn{*this};
    Login login{*this};
    JoinPanels join{*this};

private:
    void onCreate() override;
    void networkTimeOut(int nextState) override;
    void clickBtnExit();
    void confirmError();
    void confirmMessage();
};

}  // namespace sixfold::title
