/*
 * Turns one scripted sound into channels of samples by walking its definition line by line. A line
 * is repeated, placed, and then played as notes, synthesised or followed into a recipe, which
 * starts the same walk again from the line's placement. Rendered layers end in lay_down, which
 * adds them to the shared channels. Scattering draws from the mixer's one dice, so the order of
 * lines and repeats affects the result.
 */
#include "bake/sound/mixer.h"

#include <algorithm>
#include <numbers>

#include "bake/sound/synthesis.h"

namespace vantrel::bake::sound {
namespace {

// The space at the end separates these from the keys that a layer appends.
constexpr auto placement_keys = "at db pan shift step voice times every rise fade scatter ";

}  // namespace

Mixer::Mixer(const Script& script, Orchestra& orchestra, const Definition& sound, std::size_t channel_count)
    : script_(script), orchestra_(orchestra), sound_(sound), dice_(sound.name()), channels_(channel_count) {
    if (sound.head.has("loop")) loop_seconds_ = Settings(sound.head, dice_).positive("loop");
}

Channels Mixer::mix() && {
    add_body(sound_, place(sound_.head, {}));
    // The channels are moved out, so a mixer can mix only once.
    return std::move(channels_);
}

void Mixer::add_body(const Definition& definition, const Placement& placement) {
    for (const Line& line : definition.body) add_repeats(line, placement);
}

void Mixer::add_repeats(const Line& line, const Placement& outer) {
    const Settings settings(line, dice_);
    const bool scattered = line.has("scatter");
    if (scattered && !loop_seconds_) line.fail("only a loop can scatter");
    const int count = static_cast<int>(settings.positive(scattered ? "scatter" : "times", 1));
    double delay = 0;
    for (int n = 0; n < count; ++n) {
        // One in each equal slice of the loop: irregular, yet never bunched up.
        if (scattered) delay = (n + dice_.between(0, 1)) * *loop_seconds_ / count;
        // With 3 repeats, db -6, fade -3 and every 0.5, the copies come 0, 0.5 and 1 seconds later
        // at -6, -9 and -12 dB. Scattered copies get a fresh delay each turn, so `every` doesn't
        // affect them.
        Placement placement = place(line, outer);
        placement.at += delay;
        placement.db += n * settings.number("fade", 0);
        placement.shift += n * settings.number("rise", 0);
        add_layer(line, placement);
        delay += settings.number("every", 0);
    }
}

void Mixer::add_layer(const Line& line, const Placement& placement) {
    if (line.verb == "notes") {
        line.allow_only(placement_keys + std::string("figure ring"));
        lay_down(play_notes(line, placement), placement);
    } else if (!line.words.empty()) {
        line.fail("'" + line.words.front() + "' is not a setting");
    } else if (const auto keys = synthesis_keys(line.verb)) {
        line.allow_only(placement_keys + *keys);
        // A shift of 12 doubles this factor; 7 gives 1.498.
        lay_down(synthesise(line, std::exp2(placement.shift / 12), loop_seconds_, dice_), placement);
    } else if (const Definition* recipe = script_.find(line.verb); recipe && recipe->is_recipe()) {
        line.allow_only(placement_keys);
        add_body(*recipe, placement);
    } else {
        line.fail("there is no recipe '" + line.verb + "'");
    }
}

// Offsets add to those handed down, while step and voice replace them. Within a recipe placed at 2
// with shift 12, a line with at 0.5 and shift -5 lands at 2.5 with shift 7.
Mixer::Placement Mixer::place(const Line& line, Placement placement) {
    const Settings settings(line, dice_);
    placement.at += settings.number("at", 0);
    placement.db += settings.number("db", 0);
    placement.pan += settings.number("pan", 0);
    placement.shift += settings.number("shift", 0);
    placement.step = settings.positive("step", placement.step);
    if (line.has("voice")) {
        placement.voice = line.settings.at("voice");
        if (!find_instrument(placement.voice)) line.fail("there is no voice '" + placement.voice + "'");
    }
    return placement;
}

Samples Mixer::play_notes(const Line& line, const Placement& placement) {
    const auto program = find_instrument(placement.voice);
    if (!program) line.fail("the notes have no voice");
    // Notes have whole keys, so a fractional shift is rounded here, halves away from zero.
    // Synthesis uses it unrounded.
    const Part part = perform(line, script_, placement.step, static_cast<int>(std::lround(placement.shift)), dice_);
    if (part.has_bars && loop_seconds_ && samples_in(part.seconds) != samples_in(*loop_seconds_)) {
        line.fail("the part lasts " + std::to_string(part.seconds) + " seconds, which is not the loop's length");
    }
    Samples played = orchestra_.play(*program, part.notes);
    if (peak(played) == 0) line.fail("the notes lie outside the voice's range");
    return played;
}

void Mixer::lay_down(const Samples& layer, const Placement& placement) {
    // A click has next to no RMS, so it is measured by its peak instead.
    constexpr double window_seconds = 0.1, crest = 5;
    // A lone sample of 1 has an unweighted RMS of 0.015 over 4410 samples, but counts as 0.2 here.
    // The floor keeps silence from dividing by zero.
    const double level = std::max({loudness(layer, window_seconds), peak(layer) / crest, 1e-9});
    // Equal-power panning: the centre gives each side 0.707, and -1 gives the left everything.
    const double angle = (std::clamp(placement.pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    const std::size_t start = samples_in(placement.at);
    for (std::size_t side = 0; side < channels_.size(); ++side) {
        const double spread = channels_.size() == 1 ? 1 : side == 0 ? std::cos(angle) : std::sin(angle);
        const auto gain = static_cast<float>(gain_of(placement.db) * spread / level);
        Samples& channel = channels_[side];
        // Both channels see the same start and layer length, so they stay equally long. The
        // maximum keeps a short layer from cutting off an earlier one.
        channel.resize(std::max(channel.size(), start + layer.size()));
        for (std::size_t i = 0; i < layer.size(); ++i) channel[start + i] += gain * layer[i];
    }
}

}  // namespace vantrel::bake::sound
