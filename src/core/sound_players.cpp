/*
 * Plays music and sound effects by number, one clip at a time for each player. The public calls
 * only post an order; update() takes it and runs play() or onVolumeChanged() of the concrete
 * player, which choose a clip from the tables below and start or stop the source. The level is
 * read from the settings at construction and saved when a volume order is carried out. Nothing is
 * heard until update() runs.
 */
#include "core/sound_players.h"

#include <utility>

#include "core/numbers.h"
#include "core/settings.h"
#include "engine/audio/audio.h"

namespace sixfold {
namespace {

constexpr std::array kLevelVolumes{0.0F, 0.2F, 0.5F, 0.8F};

// The position is the number in BGM_LIST, so the order of both must agree: STORE is 8 and finds
// "bgm021_store". The empty name at ARENA makes choose() keep the current tune.
constexpr std::array kMusicClips{"bgm010_title",
                                 "bgm020_main",
                                 "bgm040_battleNormal",
                                 "bgm042_battleBoss",
                                 "bgm041_battleNormal_intro",
                                 "bgm043_battleBoss_intro",
                                 "bgm044_battleWin",
                                 "bgm045_battleLose",
                                 "bgm021_store",
                                 "bgm022_book",
                                 "bgm030_chapter01",
                                 "bgm031_chapter02",
                                 "bgm032_chapter03",
                                 "bgm033_chapter04",
                                 "bgm034_chapter05",
                                 "bgm035_chapter06",
                                 /* ARENA */ "",
                                 "bgm050_opening1",
                                 "bgm051_opening2",
                                 "bgm060_talk1",
                                 "bgm061_talk2",
                                 "bgm062_talk3"};
constexpr std::array kInterfaceClips{"eff_btn",      "eff_instant_complete", "eff_level_up",   "eff_paying",
                                     "eff_hero_app", "eff_hero_hit",         "eff_hero_slide", "eff_hero_tap",
                                     "eff_hero_get", "eff_unit_click"};
constexpr std::array kBattleClips{"eff_sword1",    "eff_spear1",  "eff_bow1",
                                  "eff_ballista1", "eff_cannon1", "eff_magic1"};

template <class Clips>
std::string_view clipOf(const Clips& clips, int number) {
    const auto* clip = elementAt(clips, number);
    return clip ? *clip : "";
}

// A level outside 0 to 3 is silent.
float volumeOf(int level) {
    const float* volume = elementAt(kLevelVolumes, level);
    return volume ? *volume : 0;
}

}  // namespace

SoundPlayer::SoundPlayer(std::unique_ptr<AudioSource> source, Settings& settings, std::string_view levelKey)
    : player_(std::move(source)),
      settings_(settings),
      levelKey_(levelKey),
      level_(settings.getInt(levelKey, VOLUME::LOW)) {
    // Stores the default on the first run, so that the key exists from then on.
    if (!settings.hasKey(levelKey)) settings.saveInt(levelKey, level_);
}

// Defined here because destroying the unique_ptr needs the complete AudioSource, which the header
// only declares.
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::update() {
    // Empties the mailbox before acting, so an order runs once and one posted meanwhile waits for
    // the next update().
    switch (std::exchange(checkOrder_, ORDER::WAIT)) {
        case ORDER::WAIT: break;
        case ORDER::SET_CLIP:
            if (argument_ != -1) play(argument_);
            break;
        case ORDER::CHANGE_PLAY: start(loop_); break;
        case ORDER::CHANGE_STOP: stop(); break;
        case ORDER::CHANGE_VOLUME:
            // Music that is already playing is not restarted by onVolumeChanged(), so this call is
            // what changes its loudness.
            player_->setVolume(volumeOf(level_));
            onVolumeChanged();
            settings_.saveInt(levelKey_, level_);
            break;
    }
}

void SoundPlayer::post(ORDER order, int argument) {
    checkOrder_ = order;
    argument_ = argument;
}

// volume() gives the new level at once; the source and the settings follow in update().
void SoundPlayer::postVolume(int level) {
    level_ = level;
    post(ORDER::CHANGE_VOLUME);
}

void SoundPlayer::choose(int number, std::string_view folder, std::string_view clip) {
    // Number and clip stay as they were, and a start() after this replays the earlier clip.
    if (clip.empty()) return;
    number_ = number;
    clip_.assign(folder).append(clip);
}

void SoundPlayer::start(bool loop) {
    // Kept for playStart(), which repeats the clip with the same looping.
    loop_ = loop;
    player_->setVolume(volumeOf(level_));
    if (!clip_.empty()) player_->play(clip_, loop);
}

void SoundPlayer::stop() {
    player_->stop();
}

audioPlayer::audioPlayer(Audio& audio, Settings& settings)
    : SoundPlayer(audio.makeSource(Audio::Kind::Music), settings, myPrefs::uBgm) {}

void audioPlayer::play(int number) {
    // Makes applyLevel() start the tune even when music is already playing.
    bPlaying_ = false;
    choose(number, "audio/music/", clipOf(kMusicClips, number));
    applyLevel(number != BGM_LIST::WIN && number != BGM_LIST::LOSE);
}

// `bPlaying_` tells whether music was started at an audible level. From level 2 to 3 it is true
// and the tune runs on; from 2 to 0 the tune stops, and from 0 to 1 it starts from the beginning.
void audioPlayer::applyLevel(bool loop) {
    const bool audible = volume() != VOLUME::OFF;
    if (!audible) stop();
    if (audible && !bPlaying_) start(loop);
    bPlaying_ = audible;
}

effectPlayer::effectPlayer(Audio& audio, Settings& settings)
    : SoundPlayer(audio.makeSource(Audio::Kind::Effect), settings, myPrefs::uEffect) {}

void effectPlayer::play(int number) {
    choose(number, "audio/ui/", clipOf(kInterfaceClips, number));
    start(false);
}

FxPlayerAtk::FxPlayerAtk(Audio& audio, Settings& settings)
    : SoundPlayer(audio.makeSource(Audio::Kind::Effect), settings, myPrefs::uEffect) {}

void FxPlayerAtk::play(int kind) {
    // Silent kinds also cut off the attack sound still playing, and leave the chosen clip alone.
    if (kind == EFFECT_LIST::SWORD || kind == EFFECT_LIST::SPEAR) return stop();
    choose(kind, "audio/attack/", clipOf(kBattleClips, kind));
    start(false);
}

FxPlayerDef::FxPlayerDef(Audio& audio, Settings& settings)
    : SoundPlayer(audio.makeSource(Audio::Kind::Effect), settings, myPrefs::uEffect) {}

// Shares the clip names of the attacks but takes them from another folder, and plays swords and
// spears too.
void FxPlayerDef::play(int kind) {
    choose(kind, "audio/hit/", clipOf(kBattleClips, kind));
    start(false);
}

}  // namespace sixfold
