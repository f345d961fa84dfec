#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace sixfold {

/// A voice that plays one clip at a time and falls silent when destroyed. It must not outlive its Audio.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    /// Starts the clip at a resource path from its beginning. A clip that does not exist plays nothing.
    virtual void play(const std::string& clip, bool loop) = 0;
    virtual void stop() = 0;
    /// From 0 to 1; applies at once.
    virtual void setVolume(float volume) = 0;
};

/// The sound output. It makes sources, and remembers which clips they asked for in vain.
class Audio {
public:
    /// Music is streamed, and only one music source sounds at a time. Effects are kept in memory.
    enum class Kind { Music, Effect };

    explicit Audio(std::filesystem::path assetRoot) : assetRoot_(std::move(assetRoot)) {}
    virtual ~Audio() = default;

    virtual std::unique_ptr<AudioSource> makeSource(Kind kind) = 0;

    std::optional<std::filesystem::path> findClip(const std::string& clip);
    const std::set<std::string>& missing() const { return missing_; }

private:
    std::filesystem::path assetRoot_;
    std::set<std::string> missing_;
};

/// Plays nothing, but still looks for its clips.
std::unique_ptr<Audio> makeSilentAudio(const std::filesystem::path& assetRoot);

/// Plays through SDL_mixer; on a machine without a sound device this is the silent form.
std::unique_ptr<Audio> makeMixerAudio(const std::filesystem::path& assetRoot);

}  // namespace sixfold
