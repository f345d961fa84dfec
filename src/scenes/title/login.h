#pragma once

#include "core/reply.h"

namespace sixfold::title {

class title;

/// Asks the server whether this build may play, logs in, and sends the player on by story progress.
class Login {
public:
    explicit Login(title& scene);

    void netGameCheck();
    void netStart();
    void startGame();
    /// An echo for trying a server by hand; no button sends it.
    void netStartTest();

private:
    void requestGameCheck(const Reply& reply);
    void requestStart(const Reply& reply);
    /// Keeps the base data as it was when the refusal's tables cannot be read.
    void refusedStart(const Reply& reply, int code);
    void signedIn(const Reply& reply);
    void netChangeVersion();
    void requestChangeVersion(const Reply& reply);
    static void requestTest(const Reply& reply);

    void clickBtnStart();
    void showChecking(double time);
    void showBlack(int reason, double time);
    void openMarket();

    title& scene_;
};

}  // namespace sixfold::title
