/*
 * Renders notes to mono samples with FluidSynth, one call at a time under a mutex. Each call plays
 * on a fresh synth, while a long-lived one keeps the instruments loaded between calls. Notes
 * become a time-ordered list of presses and releases, and the sound is rendered up to each event
 * before that event is sent.
 */
#include "bake/sound/orchestra.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <map>

#include "bake/job.h"

namespace vantrel::bake::sound {

// Programs count from 0, where the General MIDI list counts from 1 and has the cello as 43. An
// unknown name gives an empty result, which the caller must check.
std::optional<int> find_instrument(const std::string& name) {
    static const std::map<std::string, int> programs{
        {"piano", 0},    {"celesta", 8},   {"glockenspiel", 9}, {"music_box", 10}, {"vibraphone", 11},
        {"marimba", 12}, {"dulcimer", 15}, {"accordion", 21},   {"harmonica", 22}, {"guitar", 24},
        {"bass", 32},    {"cello", 42},    {"pizzicato", 45},   {"harp", 46},      {"strings", 48},
        {"horn", 60},    {"oboe", 68},     {"clarinet", 71},    {"flute", 73},     {"pan_flute", 75},
        {"sitar", 104},  {"banjo", 105},   {"koto", 107},       {"kalimba", 108},  {"steel_drum", 114},
    };
    const auto found = programs.find(name);
    return found == programs.end() ? std::nullopt : std::optional(found->second);
}

/// One FluidSynth with the font opened, its own effects off.
class Orchestra::Synth {
public:
    explicit Synth(const std::filesystem::path& sound_font) {
        fluid_settings_setnum(settings_.get(), "synth.sample-rate", sample_rate);
        // Has to be set before the font is loaded: samples are then read when a preset is selected
        // or pinned, not all at once.
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
        for (const char* feature : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"}) {
            fluid_settings_setint(settings_.get(), feature, 0);
        }
        synth_.reset(new_fluid_synth(settings_.get()));
        font_id_ = fluid_synth_sfload(synth_.get(), sound_font.c_str(), 0);
        if (font_id_ == FLUID_FAILED) throw ContentError(sound_font.string() + ": cannot load the sound font");
    }

    void hold(int program) { fluid_synth_pin_preset(synth_.get(), font_id_, 0, program); }
    void select(int program) { fluid_synth_program_select(synth_.get(), 0, font_id_, 0, program); }
    /// A velocity of 0 lets the key go.
    void press(int key, int velocity) { fluid_synth_noteon(synth_.get(), 0, key, velocity); }

    void render_until(Samples& samples, std::size_t length) {
        constexpr int block_samples = 64;
        std::array<float, block_samples> left{}, right{};
        // Whole blocks overshoot: asking for 100 samples gives 128, so an event can come up to 63
        // samples, or 1.4 ms, late.
        while (samples.size() < length) {
            fluid_synth_write_float(synth_.get(), block_samples, left.data(), 0, 1, right.data(), 0, 1);
            std::ranges::transform(left, right, std::back_inserter(samples), std::plus{});
        }
    }

private:
    // Declared before the synth and so destroyed after it, since a synth needs its settings for as
    // long as it lives.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings_{new_fluid_settings(),
                                                                             delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth_{nullptr, delete_fluid_synth};
    int font_id_;
};

Samples Orchestra::play(int program, const std::vector<Note>& notes) {
    constexpr double release_seconds = 1.6, fade_seconds = 1.2;
    struct Press {
        int key, velocity;
    };
    std::multimap<double, Press> presses;
    for (const Note& note : notes) {
        // Equal times keep the order of insertion. When a key is struck again just as it ends, the
        // release goes first if the ending note stands earlier in the list, and the new note isn't
        // cut off.
        presses.emplace(note.start, Press{note.key, note.velocity});
        presses.emplace(note.end, Press{note.key, 0});
    }

    const std::scoped_lock lock(mutex_);
    // If the font fails to load, the constructor throws, keeper_ stays empty and the next call
    // tries again.
    if (!keeper_) keeper_ = std::make_shared<Synth>(sound_font_);
    keeper_->hold(program);
    // A used synth keeps traces of what it played, which would make a sound depend on the order of the jobs.
    Synth synth(sound_font_);
    synth.select(program);
    Samples samples;
    for (const auto& [seconds, press] : presses) {
        synth.render_until(samples, samples_in(seconds));
        synth.press(press.key, press.velocity);
    }
    // This tail is longer than the fade, so the fade fits even when there are no notes, and about
    // 0.4 seconds of release pass before it sets in.
    synth.render_until(samples, samples.size() + samples_in(release_seconds));
    fade_out(samples, samples_in(fade_seconds));
    return samples;
}

}  // namespace vantrel::bake::sound
