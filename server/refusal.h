#pragma once

namespace sixfold::server {

// Thrown to turn a request down. Whatever the request had changed is dropped, and the client shows the text.
struct Refusal {
    int text;
};

[[noreturn]] inline void refuse(int text) {
    throw Refusal{text};
}

inline void require(bool condition, int text) {
    if (!condition) refuse(text);
}

// Texts that several features refuse with.
inline constexpr int kWrongInput = 91005;
inline constexpr int kWrongPassword = 91042;
inline constexpr int kNotEnoughRunes = 91059;
inline constexpr int kNotEnoughGold = 91060;
inline constexpr int kWrongPayment = 91064;
inline constexpr int kScreenOutOfDate = 91094;
inline constexpr int kNotEnoughItems = 91108;
inline constexpr int kPieceIsWorn = 91140;
inline constexpr int kArmouryFull = 91160;
inline constexpr int kTooMuchToHold = 91161;
inline constexpr int kWaitAfterFailures = 91182;
inline constexpr int kWrongAmount = 91163;

}  // namespace sixfold::server
