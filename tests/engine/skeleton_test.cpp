/*
 * Loads small skeletons from XML and checks the quads they pose and the animation they are in as
 * time advances. The tests set or queue animations, move time on with update(), and read the
 * outcome through posed() or slid(). Time is passed in by hand, so the results do not depend on
 * the clock.
 */
#include "engine/skeleton/skeleton.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace sixfold {
namespace {

constexpr const char* kFigure = R"(
    <bone name="body" y="10"/>
    <bone name="arm" parent="body" x="5"/>
    <part bone="arm" box="0 0 4 2" region="10 20 40 20"/>
    <animation name="slide" length="1">
      <key bone="body" time="0" x="0"/> <key bone="body" time="1" x="100" ease="linear"/>
    </animation>
    <animation name="turn" length="1"> <key bone="body" time="0" angle="90" scale-x="2" alpha="0.5"/> </animation>
    <animation name="vanish" length="1"> <key bone="body" time="0" alpha="0"/> </animation>)";

std::shared_ptr<const SkeletonData> load(std::string_view content) {
    // The process id keeps test processes that run side by side from sharing a file. The stream is
    // a temporary, closed at the end of its statement, so the loader reads complete contents.
    const auto file =
        std::filesystem::temp_directory_path() / ("skeleton" + std::to_string(getpid()) + ".xml");
    std::ofstream(file) << R"(<skeleton picture="atlas" width="100" height="80">)" << content
                        << "</skeleton>";
    auto data = loadSkeleton(file);
    std::filesystem::remove(file);
    return data;
}

std::vector<SkeletonQuad> posed(const Skeleton& skeleton) {
    std::vector<SkeletonQuad> quads;
    skeleton.pose(quads);
    return quads;
}

float slid(const Skeleton& skeleton) {
    // The arm sits 5 to the right of the body, so taking 5 off the corner leaves the body's own x,
    // as long as the body is neither turned nor scaled.
    return posed(skeleton).at(0).corners[0].x - 5;
}

TEST(Skeleton, PartsInheritTheTurnScaleAndAlphaOfParentBones) {
    Skeleton skeleton(load(kFigure));
    skeleton.setAnimation("turn", true);
    const SkeletonQuad quad = posed(skeleton).at(0);
    // The arm's offset of 5 doubles to 10 and turns upwards, from the body's y of 10 to 20. The
    // box is 4 by 2: its length becomes 8 upwards, its height 2 to the left. Corner 0 is its top
    // left, corner 2 its bottom right.
    EXPECT_NEAR(quad.corners[0].x, -2, 1e-4);
    EXPECT_NEAR(quad.corners[0].y, 20, 1e-4);
    EXPECT_NEAR(quad.corners[2].x, 0, 1e-4);
    EXPECT_NEAR(quad.corners[2].y, 28, 1e-4);
    EXPECT_EQ(quad.uvMin, glm::vec2(0.1F, 0.25F));
    EXPECT_EQ(quad.uvMax, glm::vec2(0.5F, 0.5F));
    EXPECT_EQ(quad.alpha, 0.5F);

    skeleton.setAnimation("vanish", false);
    EXPECT_TRUE(posed(skeleton).empty());
}

TEST(Skeleton, LoopsWrapWhileOthersHoldTheirLastPoseAndFadeFromIt) {
    Skeleton skeleton(load(kFigure));
    skeleton.setAnimation("slide", true);
    // Looping, 2.25 wraps to 0.25 and x is 25; without a loop it stops at 100.
    skeleton.update(2.25F);
    EXPECT_FLOAT_EQ(slid(skeleton), 25);

    skeleton.setAnimation("slide", false);
    skeleton.update(2.25F);
    EXPECT_FLOAT_EQ(slid(skeleton), 100);

    skeleton.setAnimation("slide", false);
    skeleton.update(0.05F);
    // After 0.05 the fade is half done: the held 100 and the new 5 count equally, 52.5.
    EXPECT_NEAR(slid(skeleton), (100 + 5) / 2.0, 1e-3);
}

TEST(Skeleton, QueuePlaysInTurnUntilAnAnimationIsSet) {
    Skeleton skeleton(load(kFigure));
    skeleton.addAnimation("turn", true, 0);
    skeleton.update(1.5F);
    // Queued at 1.5 in a loop of length 1, slide starts when the running round ends at 2, so at
    // 2.25 it stands at 25. Vanish follows 3 after slide's start, at 5. The unknown name leaves
    // the queue alone, whereas setting a known one later drops the queued turn.
    skeleton.addAnimation("slide", false, 0);
    skeleton.addAnimation("vanish", false, 3);
    skeleton.addAnimation("turn", false, 0);
    skeleton.setAnimation("unknown", false);
    skeleton.update(0.25F);
    EXPECT_EQ(skeleton.animationName(), "turn");
    skeleton.update(0.5F);
    EXPECT_FLOAT_EQ(slid(skeleton), 25);
    skeleton.update(2.5F);
    EXPECT_EQ(skeleton.animationName(), "slide");
    skeleton.update(0.5F);
    EXPECT_EQ(skeleton.animationName(), "vanish");

    skeleton.setAnimation("slide", false);
    skeleton.update(10);
    EXPECT_EQ(skeleton.animationName(), "slide");
}

TEST(Skeleton, MissingAndMalformedFilesLoadAsNull) {
    EXPECT_EQ(loadSkeleton("no/such/file.xml"), nullptr);
    std::string tooManyBones;
    for (int bone = 0; bone < 100; ++bone) {
        tooManyBones += "<bone/>";
    }
    for (const char* content :
         {"<bone", R"(<bone name="a" parent="a"/>)", R"(<animation name="still"/>)",
          R"(<bone name="a"/><part bone="a" box="1 2" region="0 0 1 1"/>)", tooManyBones.c_str()}) {
        EXPECT_EQ(load(content), nullptr) << content;
    }
}

}  // namespace
}  // namespace sixfold
