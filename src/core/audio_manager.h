#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "utils/component.h"

namespace vantrel {

using AudioLibrary = std::map<std::string, SoundSource>;

/// Why the whole game is silent: each reason holds its silence until that same reason ends it.
enum class Silence : unsigned char {
    /// The application has lost the focus.
    focus = 1,
    /// The hosting page has muted the game.
    page = 2,
};

/// Plays every effect and every piece of music, at the player's two volumes.
class AudioManager final : public Component {
public:
    explicit AudioManager(GameData& shared) : Component(shared) {}

    /// A name that the library lacks is opened by address.
    void append_library(const AudioLibrary& sounds);
    void sound_event(const SoundCommand& command);

    /// Silences everything for a reason, and ends that reason's silence; the sounds keep running meanwhile, and
    /// sound comes back once no reason is left.
    void no_sound(Silence reason) { set_silence(reason, true); }
    void on_sound(Silence reason) { set_silence(reason, false); }
    void pause_music() { set_music_volume(0); }
    void resume_music() { set_music_volume(volume_of(AudioKind::music)); }

private:
    struct Playing {
        int sound_id = 0;
        std::string sound_type;
        AudioKind audio_kind = AudioKind::sound;
        bool loop = false;
        std::shared_ptr<Voice> voice;
    };

    double volume_of(AudioKind kind) const;
    void play(const SoundCommand& command);
    void stop(const SoundCommand& command);
    void mute(AudioKind kind);
    void set_music_volume(double volume);
    void fade_out(const Playing& sound, Duration time);
    void set_silence(Silence reason, bool on);

    AudioLibrary library_;
    std::list<Playing> playing_;
    int last_sound_id_ = 0;
    /// The reasons that hold the silence, as a set of their bits.
    unsigned silences_ = 0;
};

}  // namespace vantrel
