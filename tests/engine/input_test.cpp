/*
 * Feeds pointer, wheel and text events to an engine and checks what reaches the nodes. A test
 * builds a small tree with open(), then posts events with send() or tap(), which also run a frame,
 * so the expectations see the state after that frame. Clicked nodes are read from the fixture's
 * list, in the order their handlers ran.
 */
#include <gmock/gmock.h>

#include "engine/ui/scroll_view.h"
#include "tests/engine/tree_fixture.h"

namespace sixfold {
namespace {

using testing::ElementsAre;
using Kind = InputEvent::Kind;

using InputTest = TreeTest;

TEST_F(InputTest, TheTopmostShownUnclippedButtonTakesTheTap) {
    // Outer spans -300 to 300 and Inner 200 to 400, so 250 lies on both and goes to Inner, while
    // 350 lies on the part of Inner that Outer clips away. The big image comes later but has no
    // handler, so taps pass it.
    Node& root = open(R"(<node name="Outer" size="600" on-click="note" clip="true">
                           <node name="Inner" size="200" at="300,0" on-click="note"/></node>
                         <image size="2000"/><modal name="Cover"/>)");
    tap({0, 0});
    tap({250, 0});
    tap({350, 0});
    root["Cover"].show();
    tap({0, 0});
    EXPECT_THAT(clicks, ElementsAre("Outer", "Inner"));
}

TEST_F(InputTest, AButtonMayDestroyItselfAndAFrameRunsBetweenPressAndRelease) {
    Node& root = open(R"(<node name="A" size="200"/>)");
    const NodeRef ref = root["A"].onClick([&](Node& self) {
        self.destroy();
        clicks.push_back(self.name());
        EXPECT_EQ(root.find("A"), nullptr);
    });
    // Posted without a frame, so press and release are queued together; the release has to wait
    // for the following frame.
    engine->input.post({Kind::Down, engine->screen.pixels / 2.F});
    send(Kind::Up, {0, 0});
    EXPECT_TRUE(ref->touch.pressed);
    engine->runFrame(0);
    EXPECT_THAT(clicks, ElementsAre("A"));
    EXPECT_FALSE(ref);
}

TEST_F(InputTest, AListFollowsTheFingerOnceAndCancelsTheClick) {
    Node& list = open(R"(<list name="L" size="400"><with name="ScrollPanel">
                           <node name="Row" anchor="top" size="300,400" on-click="note"/></with></list>)")
        ["L"];
    list.scroll().setContentLength(1000);
    // A drag of 150 lifts the row's top from 200 to 350. The extra frame must not apply the same
    // move again.
    send(Kind::Down, {0, -150});
    send(Kind::Move, {0, 0});
    engine->runFrame(0.1F);
    send(Kind::Up, {0, 0});
    EXPECT_NEAR(list["ScrollPanel/Row"].canvasRect().max.y, 350, 0.01);
    EXPECT_NEAR(list["Scrollbar/Handle"].position().y, 0.25 * 0.6 * 388, 3);
    EXPECT_TRUE(clicks.empty());

    send({Kind::Wheel, engine->screen.pixels / 2.F, 0, 10});
    EXPECT_EQ(list.scroll().position(), 1);
    EXPECT_FALSE(engine->input.pinch());
    tap({185, -190});
    EXPECT_EQ(list.scroll().position(), 0);
}

TEST_F(InputTest, ASecondFingerPinchesInsteadOfClicking) {
    open(R"(<node name="A" anchor="fill" on-click="note"/>)");
    send(Kind::Down, {0, 0}, 1);
    send(Kind::Down, {30, 0}, 2);
    send(Kind::Move, {60, 0}, 2);
    EXPECT_NEAR(engine->input.pinch().value(), 20, 0.01);
    send(Kind::Up, {60, 0}, 2);
    send(Kind::Up, {0, 0}, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, AFieldComposesEditsMasksAndLimits) {
    Node& root = open(R"(<field name="Name" max-length="4"/><field name="Pass" at="0,200" masked="true"/>)");
    tap({0, 0});
    send({.kind = Kind::Text, .text = "가"});
    send({.kind = Kind::Composing, .text = "난"});
    EXPECT_EQ(root["Name"].text(), "가");
    EXPECT_EQ(root["Name/Text"].text(), "가난");

    send({.kind = Kind::Text, .text = "나다"});
    send({.kind = Kind::Key, .key = EditKey::Left});
    send({.kind = Kind::Key, .key = EditKey::Backspace});
    // Left and Backspace have removed 나, and the line break is dropped, giving 가x다. The tap on the
    // other field then commits the composition, of which only 라 fits the limit of four.
    send({.kind = Kind::Text, .text = "x\n"});
    send({.kind = Kind::Composing, .text = "라마"});
    tap({0, 200});
    EXPECT_EQ(root["Name"].text(), "가x라다");

    send({.kind = Kind::Text, .text = "pw"});
    EXPECT_EQ(root["Pass"].text(), "pw");
    EXPECT_EQ(root["Pass/Text"].text(), "••");
}

}  // namespace
}  // namespace sixfold
