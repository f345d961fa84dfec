/*
 * Checks that lookups of pictures and sounds by name stay inside their root and that failures come
 * back as ordinary results. Both tests write real files to a temporary folder.
 */
#include "engine/resource_path.h"

#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "tests/support/temp_folder.h"

namespace sixfold {
namespace {

TEST(ResourcePath, NothingOutsideTheRootIsFound) {
    const TempFolder folder;
    const auto root = folder.path() / "root";
    const auto inside = folder.write("root/a/b.png", "");
    folder.write("root/a\\b.png", "");
    folder.write("secret.png", "");

    EXPECT_EQ(resourceFile(root, "a/b", ".png"), inside);
    // The secret and the backslash file do exist, so they must be refused, not just missed. The
    // explicit length 8 keeps the zero byte, at which a C string would end and name the existing
    // a/b.png.
    for (const std::string& path : {std::string("a/c"), std::string("../secret"), std::string("a\\b"),
                                    (folder.path() / "secret").string(), std::string("a/b.png\0", 8)}) {
        EXPECT_EQ(resourceFile(root, path, ".png"), std::nullopt) << path;
    }
}

TEST(Audio, MissingAndBrokenClipsAndAMissingDeviceAreNoErrors) {
    const TempFolder assets;
    assets.write("broken.ogg", "not a sound");
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        const auto audio = makeMixerAudio(assets.path());
        for (const auto kind : {Audio::Kind::Music, Audio::Kind::Effect}) {
            const auto source = audio->makeSource(kind);
            source->play("broken", true);
            source->play("absent", false);
        }
        // The broken clip exists and is not listed; the absent one, asked for by two sources, is
        // listed once.
        EXPECT_THAT(audio->missing(), testing::ElementsAre("absent")) << driver;
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace sixfold
