/*
 * Turns sound commands into voices of the host's speaker and keeps those that are playing in a
 * list. Commands of a type, a kind or for everything work by walking that list, and a voice that
 * ends by itself removes its own entry through its number. Fading voices leave the list at once
 * and live on in timers.
 */
#include "core/audio_manager.h"

namespace vantrel {

void AudioManager::append_library(const AudioLibrary& sounds) {
    for (const auto& [name, source] : sounds) library_[name] = source;
}

double AudioManager::volume_of(AudioKind kind) const {
    return std::clamp(kind == AudioKind::music ? user_data().music : user_data().sound, 0, 1);
}

void AudioManager::sound_event(const SoundCommand& command) {
    if (command.play) play(command);
    if (command.stop) stop(command);
    if (command.stop_all) {
        playing_.clear();
        // The sounds that are fading out belong to their timers.
        scope.clear();
    }
    if (command.mute) mute(command.audio_kind);
    if (command.pause_music) pause_music();
    if (command.resume_music) resume_music();
}

void AudioManager::play(const SoundCommand& command) {
    const auto known = library_.find(command.sound_name);
    const SoundSource source =
        known != library_.end() ? known->second : SoundSource{game_data.urls.audio + command.sound_name + ".mp3"};
    const int id = ++last_sound_id_;
    // The voice is this service's own, and gives no notice once it is destroyed.
    const auto on_end = [this, id] { playing_.remove_if([id](const Playing& sound) { return sound.sound_id == id; }); };
    if (auto voice = runtime().host.speaker.play(source, command.loop, volume_of(command.audio_kind), on_end)) {
        // A null voice leaves no entry, so the functions that walk the list can use the voice
        // without a check.
        playing_.push_back({id, command.sound_type, command.audio_kind, command.loop, std::move(voice)});
    }
}

void AudioManager::stop(const SoundCommand& command) {
    playing_.remove_if([&](const Playing& sound) {
        if (sound.sound_type != command.sound_type) return false;
        if (command.timeout > 0ms) fade_out(sound, command.timeout);
        return true;
    });
}

void AudioManager::fade_out(const Playing& sound, Duration time) {
    constexpr int steps = 20;
    for (int step = 1; step <= steps; ++step) {
        // At volume 0.8 and a time of 1000 ms, the first step sets 0.76 after 50 ms and the
        // twentieth sets 0 after 1000 ms.
        const double volume = volume_of(sound.audio_kind) * (steps - step) / steps;
        scope.delay(time / steps * step, [voice = sound.voice, volume] { voice->set_volume(volume); });
    }
}

void AudioManager::mute(AudioKind kind) {
    const double volume = volume_of(kind);
    // One-shot sounds end at volume 0, while loops run on silently so that a later call can bring
    // them back.
    playing_.remove_if([&](const Playing& sound) { return sound.audio_kind == kind && !sound.loop && volume == 0; });
    for (const Playing& sound : playing_) {
        if (sound.audio_kind == kind && sound.loop) sound.voice->set_volume(volume);
    }
}

void AudioManager::set_silence(Silence reason, bool on) {
    const auto bit = static_cast<unsigned>(reason);
    // With both reasons held the set is 3; ending the focus reason leaves 2, so the game stays
    // silent.
    silences_ = on ? silences_ | bit : silences_ & ~bit;
    runtime().host.speaker.set_master_volume(silences_ == 0 ? 1 : 0);
}

void AudioManager::set_music_volume(double volume) {
    for (const Playing& sound : playing_) {
        if (sound.audio_kind == AudioKind::music) sound.voice->set_volume(volume);
    }
}

}  // namespace vantrel
