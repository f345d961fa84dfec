/*
 * Checks how layout text becomes a tree of placed nodes, and what is built on that tree: labels,
 * pictures, ray casts and routines. Most tests open a layout, look nodes up by path and compare
 * computed values. A bad layout or a bad path is expected to throw an exception that tells where
 * the fault lies.
 */
#include <gmock/gmock.h>

#include "engine/space/space.h"
#include "engine/text/label.h"
#include "tests/engine/tree_fixture.h"

namespace sixfold {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using LayoutTest = TreeTest;

TEST_F(LayoutTest, AnchorsFollowTheCanvasAsItGrows) {
    Node& root = open(R"(<node name="Bar" anchor="top fill-x" size="0,100" margin="10,0,30,0">
                           <node name="Corner" anchor="bottom right" at="-5,5" size="50,20"/></node>)");
    // The canvas is 1920 by 1080 here, so Bar ends at 960 - 30 = 930 and its bottom is at 540 -
    // 100 = 440; Corner's inset of 5 gives 925 and 445. The 4:3 screen below keeps the width and
    // raises the top edge to 720.
    EXPECT_EQ(root["Bar/Corner"].canvasRect(), (Rect{{875, 445}, {925, 465}}));

    engine->screen.pixels = {960, 720};
    engine->runFrame(0);
    EXPECT_EQ(root["Bar"].canvasRect(), (Rect{{-950, 620}, {930, 720}}));
    // On a stretched axis too, setSize() takes the final size, not an addition to the stretch.
    EXPECT_EQ(root["Bar"].setSize({300, 40}).size(), Vec2(300, 40));
}

TEST_F(LayoutTest, WidgetsTakeArgumentsAndChanges) {
    Node& root = open(R"(<button name="A" caption="7" look="red"><with name="Text" font-size="50"/></button>
                         <back-button name="B"/>)");
    root.translate();
    EXPECT_EQ(root["A/Text"].text(), "text 7");
    EXPECT_EQ(root["A/Text"].label().style.size, 50);
    EXPECT_EQ(root["A"].look.picture->path, "02_image/050_ui/button_red");
    EXPECT_EQ(root["B/Text"].text(), "text 90183");
}

TEST_F(LayoutTest, FaultsNameTheirPlace) {
    // Pairs of a layout and a piece of the message it must cause. The last one shows that a
    // handler name is checked even inside templates.
    const std::pair<std::string, std::string> cases[]{
        {"<node", "test.xml"},
        {"<nonsense/>", "test.xml: unknown element <nonsense>"},
        {R"(<node name="A" sise="3"/>)", "unknown attribute \"sise\""},
        {R"(<node name="A"><node name="B" at="1,2,3"/></node>)", "\"A/B\", at"},
        {R"(<node name="A"/><node name="A"/>)", "a second node \"A\""},
        {R"(<include file="absent"/>)", "absent.xml"},
        {R"(<templates><button name="A" on-click="nobody"/></templates>)", "unknown handler \"nobody\""}};
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { open(fault.first); }, ThrowsMessage<std::exception>(HasSubstr(fault.second)));
    }
    Node& root = open(R"(<node name="A"/>)");
    EXPECT_THAT([&] { root["A"]["B/C"]; }, ThrowsMessage<std::exception>(HasSubstr("\"B/C\" under \"A\"")));
}

TEST_F(LayoutTest, PicturesOutsideTheAssetsAreNotFound) {
    Node& image = open(R"(<image name="A" src="050_ui/star"/>)")["A"];
    EXPECT_EQ(image.imageSize(), Vec2(64));
    // The path would lead back to the same picture, but a path with ".." in it is refused and
    // counted as missing.
    EXPECT_EQ(image.setImage("02_image/../02_image/050_ui/star").imageSize(), Vec2(0));
    EXPECT_EQ(engine->resources.missing().size(), 1U);
}

TEST_F(LayoutTest, LabelsWrapAtWordsThenShrinkThenOverflow) {
    Node& node = open(R"(<label name="A" font-size="40" align="top left"/>)")["A"];
    const auto set = [&](const char* text, Vec2 box) {
        return node.setText(text).label().layout(engine->fonts, box);
    };

    const TextLayout wrapped = set("여섯 개의 깃발", {200, 200});
    EXPECT_EQ(wrapped.size, 40);
    // Spaces count as glyphs, so glyph 6 is 깃, the first of the second line, 52 below the first.
    EXPECT_EQ(wrapped.glyphs[6].pen, wrapped.glyphs[0].pen - Vec2(0, 52));

    const TextLayout shrunk = set("여섯 개의 깃발", {200, 50});
    EXPECT_LT(shrunk.size, 40);
    EXPECT_FALSE(shrunk.overflows);
    EXPECT_TRUE(set("여섯 개의 깃발", {60, 50}).overflows);

    const TextLayout rich = set("a<color=#ff0000>b</color><color=x>\xFF", {900, 50});
    // The malformed colour tag stays as text: a, b, the nine characters of the tag and one
    // replacement for the invalid byte make 12.
    ASSERT_EQ(rich.glyphs.size(), 12U);
    EXPECT_EQ(rich.glyphs[1].color, (Color{255, 0, 0}));
    EXPECT_FALSE(rich.glyphs[2].color);
    EXPECT_EQ(rich.glyphs.back().code, U'\uFFFD');
}

TEST_F(LayoutTest, ARayThroughANodesPlaceHitsTheNearestLiveCollider) {
    Node& view = open(R"(<node name="View" anchor="fill" eye="0,60,-40" pitch="55">
        <node name="Stage" scale3="0.1" position="5,0,0">
          <node name="Ground" collider="2000,1,2000"/>
          <node name="Box" position="200,0,100" euler="0,30,0" collider="50"/></node></node>)")["View"];
    // The stage's scale and offset put the box at (25, 0, 10) in the world, about 82 from the eye,
    // so a reach of 500 finds it and one of 20 does not. With the box hidden, the same ray goes on
    // to the ground at nearly the same spot.
    const Ray ray = view.camera().rayThrough(canvasPointOf(view["Stage/Box"]).value(), view.size());
    EXPECT_EQ(castRay(view, ray, 500).value().node->name(), "Box");
    EXPECT_FALSE(castRay(view, ray, 20));

    view["Stage/Box"].hide();
    const Vec3 onStage = toWorld(view["Stage"]).inverse(castRay(view, ray, 500).value().point);
    EXPECT_NEAR(onStage.x, 200, 1);
    EXPECT_NEAR(onStage.z, 100, 1);
}

// The routine holds the counter by reference across its waits, so the counter must outlive it.
Routine count(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await Seconds{0.25F};
    ++steps;
    co_await Seconds{10};
    ++steps;
}

TEST_F(LayoutTest, RoutinesRunOnCappedGameTimeAndEndWithTheirScene) {
    open("");
    int steps = 0;
    engine->scene().startRoutine(count(steps));
    EXPECT_EQ(steps, 1);
    // The first frame gets past NextFrame. The other two claim 5 seconds each but together bring
    // less than the 0.25 awaited, because a frame's time is capped; one more at double speed
    // completes the wait.
    for (int frame = 0; frame < 3; ++frame) engine->runFrame(5);
    EXPECT_EQ(steps, 2);
    engine->clock.timeScale = 2;
    engine->runFrame(5);
    EXPECT_EQ(steps, 3);

    engine->loadScene("test");
    for (int frame = 0; frame < 100; ++frame) engine->runFrame(5);
    EXPECT_FALSE(engine->loadProgress());
    EXPECT_EQ(steps, 3);
}

}  // namespace
}  // namespace sixfold
