/*
 * Provides the clip lookup that sound outputs share, and an output that plays nothing. A silent
 * source still passes its clips to findClip(), so missing() fills up without a sound device too.
 */
#include "engine/audio/audio.h"

#include "engine/resource_path.h"

namespace sixfold {
namespace {

class SilentSource final : public AudioSource {
public:
    explicit SilentSource(Audio& audio) : audio_(audio) {}

    void play(const std::string& clip, bool) override { audio_.findClip(clip); }
    void stop() override {}
    void setVolume(float) override {}

private:
    Audio& audio_;
};

class SilentAudio final : public Audio {
public:
    using Audio::Audio;

    std::unique_ptr<AudioSource> makeSource(Kind) override { return std::make_unique<SilentSource>(*this); }
};

}  // namespace

// Gives an empty optional for a clip without an .ogg file; the set holds each such name once.
std::optional<std::filesystem::path> Audio::findClip(const std::string& clip) {
    auto file = resourceFile(assetRoot_, clip, ".ogg");
    if (!file) missing_.insert(clip);
    return file;
}

std::unique_ptr<Audio> makeSilentAudio(const std::filesystem::path& assetRoot) {
    return std::make_unique<SilentAudio>(assetRoot);
}

}  // namespace sixfold
