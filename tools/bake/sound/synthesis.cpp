#include "bake/sound/synthesis.h"

#include <algorithm>
#include <numbers>
#include <utility>

namespace vantrel::bake::sound {
namespace {

constexpr double full_turn = 2 * std::numbers::pi;
constexpr double highest_hertz = 16000;
/// How far above a band its hiss is cut off.
constexpr double softening_ratio = 2.5;
/// Slow changes (pitch, filter tuning) are worked out once in this many samples.
constexpr std::size_t control_samples = 16;

double share(std::size_t part, std::size_t whole) {
    return static_cast<double>(part) / static_cast<double>(whole);
}

/// The value at `progress` (0 to 1) of a line through evenly spaced points.
double along(const std::vector<double>& points, double progress) {
    const double position = progress * static_cast<double>(points.size() - 1);
    const auto index = static_cast<std::size_t>(position);
    return std::lerp(points[index], points[std::min(index + 1, points.size() - 1)], position - std::floor(position));
}

/// The layer's frequency for each control block: its `hz` curve with its vibrato.
std::vector<double> frequencies(const Settings& settings, double pitch, std::size_t length) {
    const auto curve = settings.positive_list("hz");
    const auto vibrato = settings.list("vibrato");
    std::vector<double> hertz;
    for (std::size_t i = 0; i < length; i += control_samples) {
        const double semitones =
            vibrato.empty() ? 0 : vibrato.back() * std::sin(full_turn * vibrato.front() * share(i, sample_rate));
        hertz.push_back(pitch * along(curve, share(i, length)) * std::exp2(semitones / 12));
    }
    return hertz;
}

/// Sine partials, each weaker and shorter than the one before: bells, glass, wood, whistles.
void add_tone(Samples& samples, const Settings& settings, const std::vector<double>& hertz) {
    constexpr double extra_decay_per_partial = -10;
    auto partials = settings.list("partials");
    partials.insert(partials.begin(), 1);
    const double tilt = settings.number("tilt", -6);
    for (std::size_t n = 0; n < partials.size(); ++n) {
        const double decay = gain_of(extra_decay_per_partial * share(n, samples.size()));
        double level = gain_of(tilt * static_cast<double>(n)), phase = 0;
        for (std::size_t i = 0; i < samples.size(); ++i, level *= decay) {
            const double frequency = hertz[i / control_samples] * partials[n];
            phase += frequency / sample_rate;
            phase -= std::floor(phase);
            if (frequency < highest_hertz) samples[i] += static_cast<float>(level * std::sin(full_turn * phase));
        }
    }
}

/// A train of pulses through resonances: voices and animals, or creaks and engines when the pulses are slow.
void add_buzz(Samples& samples, const Settings& settings, const std::vector<double>& hertz, double pitch, Dice& dice) {
    const double q = settings.positive("q", 6), rough = settings.number("rough", 0.02);
    std::vector<Filter> formants;
    const auto centres = settings.positive_list("formants");
    for (const double centre : centres) formants.emplace_back(centre * pitch, q);
    Filter softener(std::ranges::max(centres) * pitch * softening_ratio / 2);
    double phase = 1, haste = 1, carried = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double advance = haste * hertz[i / control_samples] / sample_rate;
        double pulse = std::exchange(carried, 0);
        if ((phase += advance) >= 1) {
            // A pulse falls between two samples; sharing it out keeps high voices from sounding gritty.
            phase -= std::floor(phase);
            const double early = std::min(phase / advance, 1.0);
            pulse += early;
            carried = 1 - early;
            haste = 1 + dice.between(-rough, rough);
        }
        pulse = softener(pulse).low;
        for (Filter& formant : formants) samples[i] += static_cast<float>(formant(pulse).band);
    }
}

/// A band of noise: wind, water and steam, or fire and gravel when it comes in separate `grains` a second.
void add_noise(Samples& samples, const Settings& settings, const std::vector<double>& hertz, Dice& dice) {
    constexpr double grain_decay = 0.985;
    const double q = settings.positive("q", 0.8), grain_chance = settings.number("grains", 0) / sample_rate;
    Filter band(hertz.front()), softener(hertz.front());
    double level = 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i % control_samples == 0) {
            band.tune(hertz[i / control_samples], q);
            softener.tune(hertz[i / control_samples] * softening_ratio, 0.6);
        }
        if (grain_chance > 0) {
            level = dice.between(0, 1) < grain_chance ? std::pow(dice.between(0.3, 1), 3) : level * grain_decay + 1e-9;
        }
        samples[i] = static_cast<float>(softener(band(level * dice.between(-1, 1)).band).low);
    }
}

/// Lets the level wander at random, `flutter=rate,depth`.
void flutter(Samples& samples, const Settings& settings, Dice& dice) {
    const auto flutter = settings.list("flutter");
    if (flutter.empty()) return;
    std::vector<double> levels(2 + samples_in(flutter.front() * share(samples.size(), sample_rate)) / sample_rate);
    std::ranges::generate(levels, [&] { return 1 - dice.between(0, flutter.back()); });
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= static_cast<float>(along(levels, share(i, samples.size())));
    }
}

/// Follows `env`, or dies away like something struck. Either way both edges are soft.
void shape(Samples& samples, const Settings& settings) {
    constexpr double struck_decay = -45, release_seconds = 0.004;
    const auto envelope = settings.list("env");
    const double attack_seconds = settings.positive("attack", 0.0015);
    const double decay = gain_of(struck_decay * share(1, samples.size()));
    double struck = 1;
    for (std::size_t i = 0; i < samples.size(); ++i, struck *= decay) {
        const double edge = std::min({1.0, share(i, sample_rate) / attack_seconds,
                                      share(samples.size() - 1 - i, sample_rate) / release_seconds});
        const double level = envelope.empty() ? struck : std::pow(along(envelope, share(i, samples.size())), 2);
        samples[i] *= static_cast<float>(edge * level);
    }
}

/// Fades both ends so that their power adds up to one where they overlap.
void cross_fade(Samples& samples, std::size_t overlap) {
    for (std::size_t i = 0; i < overlap; ++i) {
        const auto gain = static_cast<float>(std::sin(full_turn / 4 * share(i, overlap)));
        samples[i] *= gain;
        samples.rbegin()[i] *= gain;
    }
}

}  // namespace

std::optional<std::string> synthesis_keys(const std::string& verb) {
    const std::string common = "hz len env attack vibrato flutter ";
    if (verb == "tone") return common + "partials tilt";
    if (verb == "buzz") return common + "formants q rough";
    if (verb == "noise") return common + "q grains";
    return std::nullopt;
}

Samples synthesise(const Line& line, double pitch, std::optional<double> loop_seconds, Dice& dice) {
    constexpr double overlap_share = 0.05;
    const Settings settings(line, dice);
    const bool is_bed = loop_seconds && line.verb == "noise" && !line.has("len");
    const std::size_t overlap = is_bed ? samples_in(*loop_seconds * overlap_share) : 0;
    Samples samples(1 + overlap + samples_in(is_bed ? *loop_seconds : settings.positive("len")));
    const auto hertz = frequencies(settings, pitch, samples.size());
    if (line.verb == "tone") add_tone(samples, settings, hertz);
    if (line.verb == "buzz") add_buzz(samples, settings, hertz, pitch, dice);
    if (line.verb == "noise") add_noise(samples, settings, hertz, dice);
    flutter(samples, settings, dice);
    if (is_bed) {
        cross_fade(samples, overlap);
    } else {
        shape(samples, settings);
    }
    return samples;
}

}  // namespace vantrel::bake::sound
