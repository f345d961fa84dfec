/*
 * Lets the monkey play in a lobby whose every tap lands on one cover, then checks which findings
 * the cover's behaviour leads to. Each test sets the cover's click handler, plays for some game
 * time and filters the findings by kind. The last test leaves the monkey out and compares node
 * counts between rounds of scene changes.
 */
#include "tools/monkey/monkey.h"

#include <gmock/gmock.h>

#include "core/scene/scene_scp.h"
#include "tools/monkey/memory.h"

namespace sixfold::monkey {
namespace {

using testing::HasSubstr;
using Kind = Finding::Kind;

constexpr float kStuckSeconds = 3;

// A monkey in the lobby, under a cover that fills the screen and takes every tap and the back key, so that
// what the cover does with a tap is all that can happen.
struct CoveredLobby {
    Node& coverTheLobby() {
        // The monkey starts first, because the cast below throws unless the lobby is the current
        // scene.
        monkey.start();
        auto& lobby = dynamic_cast<sceneScp&>(session.scene());
        lobby.interceptBackKey([] { return true; });
        Node& node = lobby.root().addChild("Cover");
        // Anchors at 0 and 1 stretch the cover over its whole parent.
        node.placement.anchorMin = Vec2{0};
        node.placement.anchorMax = Vec2{1};
        node.touch.solid = true;
        return node;
    }

    // Until there is a finding of that kind, or for so many seconds.
    void playFor(float seconds, std::optional<Kind> until = std::nullopt) {
        // Time is counted in frames, 30 to the second: 10 seconds end 300 frames from now. The end
        // is checked between the monkey's acts.
        const std::int64_t end = session.engine().clock.frame + static_cast<std::int64_t>(seconds * 30);
        while (session.engine().clock.frame < end && !(until && !found(*until).empty())) monkey.act();
    }

    std::vector<Finding> found(Kind kind) const {
        std::vector<Finding> findings;
        std::ranges::copy_if(monkey.findings(), std::back_inserter(findings),
                             [&](const Finding& finding) { return finding.kind == kind; });
        return findings;
    }

    // The order of these three matters: coverTheLobby() runs as the initializer of `cover` and
    // uses both the session and the monkey, so they must be built before it.
    drive::Session session{Options{.seed = 1}};
    Monkey monkey{session, 7, {.stuckSeconds = kStuckSeconds, .jumpsPerMille = 0}};
    Node& cover = coverTheLobby();
};

TEST(Monkey, FindsAScreenThatNoInputChangesStuckButNotOneThatEveryTapChanges) {
    for (const bool tapsChangeIt : {false, true}) {
        SCOPED_TRACE(tapsChangeIt);
        CoveredLobby test;
        test.cover.setText("a");
        // The cover has a click handler in both cases, so that it is tappable either way and only
        // the change of text differs.
        test.cover.onClick([tapsChangeIt](Node& self) {
            if (tapsChangeIt) self.setText(self.text() == "a" ? "b" : "a");
        });
        // Twelve seconds, four times what the monkey takes for stuck.
        test.playFor(kStuckSeconds * 4);
        const auto stuck = test.found(Kind::Stuck);
        if (tapsChangeIt) {
            // The message is evaluated only if the check fails, so front() is not called on an
            // empty vector.
            EXPECT_TRUE(stuck.empty()) << describe(stuck.front());
        } else {
            ASSERT_FALSE(stuck.empty());
            EXPECT_EQ(stuck.front().scene, "040_main");
            EXPECT_THAT(stuck.front().what, HasSubstr("tappable: Cover"));
            EXPECT_FALSE(stuck.front().lastInputs.empty());
        }
    }
}

TEST(Monkey, TellsWhatATapBrokeOrAskedForInVainAndGoesOnPlaying) {
    const struct {
        std::function<void(Node&)> tapped;
        Kind kind;
        const char* what;
    } cases[]{
        {[](Node&) { throw std::runtime_error("no node \"panelMain/Gone\""); }, Kind::Crash,
         "panelMain/Gone"},
        {[](Node& self) { self.setTextId(98765432); }, Kind::Missing, "text 98765432"},
        {[](Node& self) { self.setImage("02_image/050_ui/none_such"); }, Kind::Missing, "none_such"},
        {[](Node&) { throw UnknownScene("999_nowhere"); }, Kind::Unbuilt, "999_nowhere"},
    };
    for (const auto& [tapped, kind, what] : cases) {
        SCOPED_TRACE(what);
        CoveredLobby test;
        // The handler keeps a reference into `cases`, which outlives the test object of each turn.
        test.cover.onClick([&tap = tapped](Node& self) { tap(self); });
        test.playFor(10, kind);
        const auto findings = test.found(kind);
        ASSERT_EQ(findings.size(), 1U);
        EXPECT_THAT(findings.front().what, HasSubstr(what));
        // An unbuilt scene is a finding but not a fault, so it leaves the count at 0.
        EXPECT_EQ(test.monkey.faults(), kind == Kind::Unbuilt ? 0U : 1U);
        // The lobby is still open, even after a tap that threw.
        EXPECT_EQ(test.session.engine().sceneName(), "040_main");
    }
}

TEST(Monkey, TellsEachGapOnceInTheOrderFound) {
    CoveredLobby test;
    int taps = 0;
    test.cover.onClick([&](Node& self) {
        // The second sorts before the first.
        self.setImage(++taps == 1 ? "02_image/050_ui/zz_none" : "02_image/050_ui/aa_none");
    });
    // No kind is given, so play runs the full ten seconds and does not stop at the first missing
    // picture.
    test.playFor(10, std::nullopt);
    const auto missing = test.found(Kind::Missing);
    // With fewer than two taps the second picture would never be asked for. From the third tap on
    // aa_none is asked for again, and must not add a finding.
    ASSERT_GE(taps, 2);
    ASSERT_EQ(missing.size(), 2U);
    EXPECT_THAT(missing[0].what, HasSubstr("zz_none"));
    EXPECT_THAT(missing[1].what, HasSubstr("aa_none"));
}

TEST(SceneRounds, CountTheNodesOfTheSameScreenAlike) {
    drive::Session session(Options{.seed = 1});
    session.signUp("rounds1");
    const SceneRounds rounds = changeScenes(session, {.changes = 24});
    ASSERT_GE(rounds.afterRound.size() * rounds.scenesPerRound, 24U);
    EXPECT_GT(rounds.afterRound.front().liveNodes, 100);
    // Nodes left behind by the rounds in between would make the last count higher than the first.
    EXPECT_EQ(rounds.afterRound.back().liveNodes, rounds.afterRound.front().liveNodes);
    EXPECT_GT(rounds.afterRound.back().heapBytes, 0);
}

}  // namespace
}  // namespace sixfold::monkey
