#pragma once

#include <optional>
#include <string>

namespace sixfold::talk {

/// One line of a scenario. In the scenario pack its fields stand in this order with "#" between them.
struct StoryLine {
    enum class Kind {
        Plain,
        Question,
        OpeningChoice,
        OpeningText,
        FadeInOut,
        FadeOut,
        FadeIn,
        Name,
        Unknown
    };

    /// Values of `next1` and `next2` that are not line ids.
    static constexpr int kEnd = -999, kFollowing = -1;
    /// The value of `character` and `name` that hides them.
    static constexpr const char* kNone = "-1";

    /// Nothing when fields are lacking or a number does not parse.
    static std::optional<StoryLine> parse(const std::string& text);
    static int firstOf(int scenario);

    Kind kind() const;
    bool atNight() const { return code >= 100; }
    bool isFade() const {
        return kind() == Kind::FadeInOut || kind() == Kind::FadeOut || kind() == Kind::FadeIn;
    }
    bool isChoice() const { return kind() == Kind::Question || kind() == Kind::OpeningChoice; }
    /// Such a fade comes up over the talk panel, which the others hide.
    bool keepsTalk() const { return code % 100 == 4; }
    std::string fadePicture() const { return code % 100 > 10 ? "100" : "0"; }

    int code = 0;
    std::string background, character, side, name, text;
    int next1 = kEnd, next2 = kEnd;
    std::string choice1, choice2;
};

}  // namespace sixfold::talk
