#pragma once

#include "core/scene/scene_scp.h"

namespace sixfold::title {

/// The picture behind the title screen, where three companions pass the time with eight short talks, and the
/// server's notice, which makes way for them.
class TitleBackdrop {
public:
    explicit TitleBackdrop(sceneScp& scene);

    void updateBack();

    /// A notice that is still open is left as it is.
    void showNotice(const std::string& message);
    void clickBtnNotice();

private:
    void startTalk();
    void setTalk();
    void endTalk();

    sceneScp& scene_;
    Node& panelBack_;
    Node& panelNotice_;
    bool bShowNotice_ = false;

    bool nowTalking_ = false;
    /// Seconds left of the pause, or of the row that shows.
    float talkTimer_;
    int talkCount_ = 0;
    int nowTalkRow_ = 0;
    int talkTotalRow_ = 0;
};

}  // namespace sixfold::title
