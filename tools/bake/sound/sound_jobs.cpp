#include "bake/sound/sound_jobs.h"

#include <algorithm>
#include <memory>

#include "bake/sound/mixer.h"
#include "bake/sound/mp3.h"

namespace vantrel::bake {
namespace sound {
namespace {

/// Sounds that are mastered alike, and so come out equally loud.
struct Family {
    std::string_view name;
    std::size_t channel_count;
    /// RMS below full scale: of a whole loop, or of the loudest moment of anything else.
    double loudness_db;
    double room_seconds, wet;
    float mp3_quality;
};

constexpr Family families[] = {
    {"music", 2, -23, 2.2, 0.45, 5},
    {"ambience", 2, -35, 1.0, 0.4, 7},
    {"effect", 1, -20, 0.9, 0.22, 5},
    {"touch", 1, -28, 0.25, 0.12, 5},
};

const Family& family_of(const Definition& sound) {
    const auto* family = std::ranges::find(families, sound.head.verb, &Family::name);
    if (family == std::end(families)) sound.head.fail("there is no kind of definition '" + sound.head.verb + "'");
    return *family;
}

/// Takes out offset and rumble, which nobody hears but which use up headroom.
void remove_rumble(Samples& samples) {
    constexpr double rumble_hertz = 35;
    Filter filter(rumble_hertz);
    for (float& sample : samples) sample = static_cast<float>(filter(sample).high);
}

/// Lays whatever rings on past a loop's end over its start.
void wrap_round(Samples& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

/// Ends the sound, with a fade, where it has all but died away.
void trim_tail(Channels& channels) {
    constexpr double faint_db = -46;
    const double faint = peak(channels.front()) * gain_of(faint_db);
    std::size_t length = channels.front().size();
    while (length > 0 && std::abs(channels.front()[length - 1]) < faint) --length;
    for (Samples& channel : channels) {
        channel.resize(length);
        fade_out(channel, length / 5);
    }
}

/// Brings the sound to a loudness, or as near to it as its peaks allow.
void set_loudness(const Line& head, Channels& channels, double decibels, double window_seconds) {
    constexpr double ceiling_db = -3;
    double level = 0, highest = 0;
    for (const Samples& channel : channels) {
        level += loudness(channel, window_seconds) / static_cast<double>(channels.size());
        highest = std::fmax(highest, peak(channel));
    }
    if (!(level > 1e-6)) head.fail("the sound is silent");
    for (Samples& channel : channels) {
        amplify(channel, std::min(gain_of(decibels) / level, gain_of(ceiling_db) / highest));
    }
}

std::string bake_sound(const Script& script, Orchestra& orchestra, const Definition& sound) {
    constexpr double moment_seconds = 0.2;
    const Family& family = family_of(sound);
    sound.head.allow_only("loop step voice room wet trim");
    Mixer mixer(script, orchestra, sound, family.channel_count);
    const auto loop_seconds = mixer.loop_seconds();
    Channels channels = std::move(mixer).mix();

    Dice dice(sound.name());
    const Settings settings(sound.head, dice);
    reverberate(channels, settings.positive("room", family.room_seconds), settings.number("wet", family.wet));
    for (Samples& channel : channels) {
        remove_rumble(channel);
        if (loop_seconds) wrap_round(channel, loop_length(*loop_seconds));
    }
    if (!loop_seconds) trim_tail(channels);
    set_loudness(sound.head, channels, family.loudness_db + settings.number("trim", 0),
                 loop_seconds.value_or(moment_seconds));
    return encode_mp3(std::move(channels), family.mp3_quality, loop_seconds.has_value());
}

}  // namespace
}  // namespace sound

std::vector<Job> sound_jobs(const Sources& sources) {
    const auto script = std::make_shared<const sound::Script>(sources.content / "sound");
    const auto orchestra = std::make_shared<sound::Orchestra>(sources.sound_font);
    std::vector<Job> jobs;
    for (const auto& [name, definition] : script->definitions()) {
        if (definition.is_recipe() || definition.is_phrase()) continue;
        jobs.push_back({.name = "sound/" + name,
                        .inputs = sources.sound_font.filename().string() + '\n' + script->full_text(definition),
                        .bake = [script, orchestra, &source = definition] {
                            return Files{{"embedded_content/audio/" + source.name() + ".mp3",
                                          sound::bake_sound(*script, *orchestra, source)}};
                        }});
    }
    return jobs;
}

}  // namespace vantrel::bake
