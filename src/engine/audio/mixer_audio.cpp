/*
 * Plays music and effects through SDL_mixer, or falls back to the silent output when the device
 * does not open. MixerAudio owns the device, the loaded effects and the list of free channels. An
 * effect source borrows one channel for its whole life and shares the loaded effects, while a
 * music source loads and owns its own file.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/audio.h"

namespace sixfold {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;

// Clamps first, then scales to the mixer's range of 0 to 128, so 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

// SDL_mixer counts the repeats after the first playing: 0 plays once and -1 loops without end.
int repeats(bool loop) {
    return loop ? -1 : 0;
}

/// The opened sound device, with the effects loaded so far and the channels that sources hold.
class MixerAudio final : public Audio {
public:
    using Audio::Audio;

    ~MixerAudio() override {
        // The chunks must be freed while the mixer is still open, so this cannot be left to the
        // member's own destructor.
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<AudioSource> makeSource(Kind kind) override;

    Mix_Chunk* chunk(const std::string& clip) {
        // A clip that is missing or fails to load stays in the map as null, so later calls do not
        // try the disk again.
        auto [entry, isNew] = chunks_.try_emplace(clip, nullptr, Mix_FreeChunk);
        if (isNew) {
            if (const auto file = findClip(clip)) entry->second.reset(Mix_LoadWAV(file->c_str()));
        }
        return entry->second.get();
    }

    int takeChannel() {
        // An argument of -1 only asks for the number of channels. With 8 of them this allocates 9
        // and takes the new one, index 8.
        if (freeChannels_.empty()) return Mix_AllocateChannels(Mix_AllocateChannels(-1) + 1) - 1;
        const int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    void returnChannel(int channel) { freeChannels_.push_back(channel); }

private:
    std::map<std::string, std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>> chunks_;
    std::vector<int> freeChannels_;
};

class MusicSource final : public AudioSource {
public:
    explicit MusicSource(Audio& audio) : audio_(audio) {}

    void play(const std::string& clip, bool loop) override {
        // Frees the earlier music first, so a clip that cannot be found or loaded leaves silence
        // and not the old tune.
        stop();
        if (const auto file = audio_.findClip(clip)) music_.reset(Mix_LoadMUS(file->c_str()));
        if (music_) Mix_PlayMusic(music_.get(), repeats(loop));
    }
    void stop() override { music_.reset(); }  // Freeing the music halts it.
    // The mixer keeps the music volume apart from the loaded file, so it also holds for clips
    // played later.
    void setVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

private:
    Audio& audio_;
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music_{nullptr, Mix_FreeMusic};
};

class EffectSource final : public AudioSource {
public:
    // Holding a channel of its own keeps one source from cutting off the effect of another.
    explicit EffectSource(MixerAudio& audio) : audio_(audio), channel_(audio.takeChannel()) {}
    ~EffectSource() override {
        // Halted before it is handed back, so that the next source to take this channel finds it
        // silent.
        Mix_HaltChannel(channel_);
        audio_.returnChannel(channel_);
    }

    void play(const std::string& clip, bool loop) override {
        stop();
        if (Mix_Chunk* chunk = audio_.chunk(clip)) Mix_PlayChannel(channel_, chunk, repeats(loop));
    }
    void stop() override { Mix_HaltChannel(channel_); }
    void setVolume(float volume) override { Mix_Volume(channel_, mixerVolume(volume)); }

private:
    MixerAudio& audio_;
    int channel_;
};

std::unique_ptr<AudioSource> MixerAudio::makeSource(Kind kind) {
    if (kind == Kind::Music) return std::make_unique<MusicSource>(*this);
    return std::make_unique<EffectSource>(*this);
}

}  // namespace

std::unique_ptr<Audio> makeMixerAudio(const std::filesystem::path& assetRoot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferFrames) == 0) {
            return std::make_unique<MixerAudio>(assetRoot);
        }
        // The audio subsystem did start here, so it is shut down again before the silent output
        // takes over.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    spdlog::debug("Playing without sound: {}", SDL_GetError());
    return makeSilentAudio(assetRoot);
}

}  // namespace sixfold
