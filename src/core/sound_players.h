#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sixfold {

class Audio;
class AudioSource;
class Settings;

namespace BGM_LIST {
constexpr int TITLE = 0, MAIN = 1, BATTLE_NORMAL = 2, BATTLE_BOSS = 3, BATTLE_NORMAL_INTRO = 4,
              BATTLE_BOSS_INTRO = 5, WIN = 6, LOSE = 7, STORE = 8, BOOK = 9, CHAPTER1 = 10, CHAPTER2 = 11,
              CHAPTER3 = 12, CHAPTER4 = 13, CHAPTER5 = 14, CHAPTER6 = 15, ARENA = 16, OPENING1 = 17,
              OPENING2 = 18, TALK1NORMAL = 19, TALK2CRISIS = 20, TALK3SAD = 21;
}

namespace EFFECT_LIST {
// For the effectPlayer
constexpr int BTN = 0, IN_COMPLETE = 1, LEVEL_UP = 2, PAYING = 3, HERO_APP = 4, HERO_HIT = 5, HERO_SLIDE = 6,
              HERO_TAP = 7, HERO_GET = 8, UNIT_CLICK = 9;
// For the two battle players
constexpr int SWORD = 0, SPEAR = 1, BOW = 2, BALLISTA = 3, CANNON = 4, MAGIC = 5;
}  // namespace EFFECT_LIST

namespace VOLUME {
constexpr int OFF = 0, LOW = 1, MIDDLE = 2, HIGH = 3;
}

/// What the four sound players share: one audio source, a volume level from the settings, and a mailbox for
/// one command. Of the commands posted in a frame only the last is carried out, by the next update(), so a
/// volley of arrows is one sound. A number without a clip replays the current one.
class SoundPlayer {
public:
    virtual ~SoundPlayer();

    void playStart() { post(ORDER::CHANGE_PLAY); }
    void playStop() { post(ORDER::CHANGE_STOP); }
    void update();

    int volume() const { return level_; }
    /// The resource path of the clip chosen last, and its number; empty and -1 before the first.
    const std::string& clip() const { return clip_; }
    int number() const { return number_; }

protected:
    enum class ORDER { WAIT, SET_CLIP, CHANGE_PLAY, CHANGE_STOP, CHANGE_VOLUME };

    SoundPlayer(std::unique_ptr<AudioSource> source, Settings& settings, std::string_view levelKey);

    void post(ORDER order, int argument = -1);
    void postVolume(int level);
    void choose(int number, std::string_view folder, std::string_view clip);
    void start(bool loop);
    void stop();

private:
    virtual void play(int number) = 0;
    virtual void onVolumeChanged() {}

    std::unique_ptr<AudioSource> player_;
    Settings& settings_;
    std::string_view levelKey_;
    int level_;
    ORDER checkOrder_ = ORDER::WAIT;
    int argument_ = -1;
    std::string clip_;
    int number_ = -1;
    bool loop_ = false;
};

/// The music. It plays on across scenes.
class audioPlayer final : public SoundPlayer {
public:
    audioPlayer(Audio& audio, Settings& settings);

    /// Starts a tune of BGM_LIST from its beginning, even if it is playing.
    void playBgm(int number) { post(ORDER::SET_CLIP, number); }
    /// Sets and saves the level. Music that level 0 had stopped starts again.
    void changeBgmVolume(int level) { postVolume(level); }

private:
    void play(int number) override;
    void onVolumeChanged() override { applyLevel(true); }
    void applyLevel(bool loop);

    bool bPlaying_ = false;
};

/// The sounds of the interface. A new one cuts off the last.
class effectPlayer final : public SoundPlayer {
public:
    effectPlayer(Audio& audio, Settings& settings);

    void playEffect(int number) { post(ORDER::SET_CLIP, number); }
    /// Sets and saves the level, and plays a click as a sample.
    void changeEffVolume(int level) { postVolume(level); }

private:
    void play(int number) override;
    void onVolumeChanged() override { play(EFFECT_LIST::BTN); }
};

/// The sounds of attacks. The battle scene owns it and calls its update(). Swords and spears are silent.
class FxPlayerAtk final : public SoundPlayer {
public:
    FxPlayerAtk(Audio& audio, Settings& settings);

    void playEffect(int kind) { post(ORDER::SET_CLIP, kind); }

private:
    void play(int kind) override;
};

/// The sounds of hits. The battle scene owns it and calls its update().
class FxPlayerDef final : public SoundPlayer {
public:
    FxPlayerDef(Audio& audio, Settings& settings);

    void playEffect(int kind) { post(ORDER::SET_CLIP, kind); }

private:
    void play(int kind) override;
};

}  // namespace sixfold
