#pragma once

#include <string>

#include "core/reply.h"
#include "engine/node.h"

namespace sixfold::title {

class title;

/// Gives a sign-in its account: a new one, through the join panel of its login type, or the one already
/// stored on this device, through the linking question.
class JoinPanels {
public:
    explicit JoinPanels(title& scene);

    void showJoin();
    void showLinking(const std::string& uid);

private:
    bool forGameAccount() const;
    Node& body() const;
    void hidePanels();
    void showDone(int state, int message);

    void clickBtnJoin();
    void clickJoinBtnExit();
    void toggleAgreement(std::string_view which);
    void openPage(const std::string& korean, const std::string& english);

    void clickJoinBtnIdCheck();
    void netIdCheck(const std::string& uid);
    void requestIdCheck(const Reply& reply);

    void clickJoinBtnJoin();
    int firstComplaint() const;
    void netJoin(const std::string& password2);
    void requestJoin(const Reply& reply);

    void netLinking();
    void requestLinking(const Reply& reply);
    bool failed(const Reply& reply, int success);

    title& scene_;
    Node& panelJoin_;
    Node& panelJoinGuest_;
};

}  // namespace sixfold::title
