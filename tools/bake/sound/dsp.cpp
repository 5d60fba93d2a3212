/*
 * Measures and shapes sample buffers. The reverberation sums the channels into one signal, blurs
 * it through a chain of short delays, feeds it to a network of eight longer ones and scales the
 * result by energy. The loudness meter puts two filters ahead of a sliding window.
 */
#include "bake/sound/dsp.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <numeric>

namespace vantrel::bake::sound {
namespace {

/// Hands back what it was given a fixed number of samples ago.
class Delay {
public:
    explicit Delay(std::size_t length) : line_(length) {}
    // Reads the slot that the next push overwrites, so it has to be read before pushing. The
    // length must be at least 1.
    float oldest() const { return line_[position_]; }
    void push(float sample) {
        line_[position_] = sample;
        if (++position_ == line_.size()) position_ = 0;
    }

private:
    Samples line_;
    std::size_t position_ = 0;
};

/// Smears each click into a burst, so that the echoes of a room aren't heard one by one.
void diffuse(Samples& samples, std::size_t length) {
    constexpr float feedback = 0.65F;
    Delay delay(length);
    for (float& sample : samples) {
        // An all-pass: a lone 1 comes out as -0.65 at once, 0.5775 after one length and 0.375
        // after two, yet no frequency gains or loses strength overall.
        const float stored = sample + feedback * delay.oldest();
        sample = delay.oldest() - feedback * stored;
        delay.push(stored);
    }
}

/// The left and right echoes of a network of delays, each of which feeds all the others.
Channels echoes(const Samples& input, double seconds) {
    constexpr std::array<std::size_t, 8> lengths{1123, 1381, 1693, 1949, 2311, 2647, 3067, 3491};
    constexpr float brightness = 0.6F;
    std::vector<Delay> delays(lengths.begin(), lengths.end());
    std::array<float, lengths.size()> losses{}, taps{};
    std::ranges::transform(lengths, losses.begin(), [&](auto length) {
        // Each pass loses its share of 60 dB. For 2 seconds, the delay of 1123 samples loses 60 *
        // 1123 / 44100 / 2 = 0.76 dB.
        return static_cast<float>(gain_of(-60.0 * static_cast<double>(length) / sample_rate / seconds));
    });
    Channels output(2, Samples(input.size()));
    for (std::size_t i = 0; i < input.size(); ++i) {
        float shared = 0;
        for (std::size_t n = 0; n < taps.size(); ++n) {
            taps[n] += brightness * (delays[n].oldest() * losses[n] - taps[n]);
            shared += taps[n] * 2 / taps.size();
            output[n % 2][i] += n % 4 < 2 ? taps[n] : -taps[n];
        }
        // Taking a quarter of the taps' sum from each shuffled tap preserves their total energy,
        // so only the losses and the low-pass above make the room die away. The sum must be
        // complete first, hence the second loop.
        for (std::size_t n = 0; n < taps.size(); ++n) delays[n].push(input[i] + taps[(n + 3) % taps.size()] - shared);
    }
    return output;
}

double energy(const Samples& samples) {
    // The tiny start lets reverberate divide by the energy of silence.
    return std::inner_product(samples.begin(), samples.end(), samples.begin(), 1e-20);
}

}  // namespace

Dice::Dice(std::string_view name) {
    std::seed_seq seed(name.begin(), name.end());
    engine_.seed(seed);
}

void Filter::tune(double hertz, double q) {
    // The clamp stops short of half the sample rate, where the tangent runs to infinity. The
    // filter's state is kept, so it can be retuned in mid-sound.
    slope_ = std::tan(std::numbers::pi * std::clamp(hertz / sample_rate, 1e-4, 0.45));
    damping_ = 1 / q;
    scale_ = 1 / (1 + slope_ * (slope_ + damping_));
}

float peak(std::span<const float> samples) {
    float highest = 0;
    for (const float sample : samples) highest = std::max(highest, std::abs(sample));
    return highest;
}

double loudness(const Samples& samples, double seconds) {
    constexpr double bass_hertz = 90, treble_hertz = 1500, treble_boost = 0.6;
    Filter bass_cut(bass_hertz, 0.5), shelf(treble_hertz, 0.5);
    std::vector<double> window(samples_in(seconds));
    double sum = 0, loudest = 0;
    std::size_t position = 0;
    for (const float sample : samples) {
        const auto [low, middle, high] = shelf(bass_cut(sample).high);
        // The three outputs add up to the input, so these weights leave the bass alone and raise
        // the treble smoothly to 1.6 times.
        const double heard = low + middle * (1 + treble_boost / 2) + high * (1 + treble_boost);
        sum += heard * heard - window[position];
        // The window starts as zeros, so a short sound is still averaged over the full length: a
        // steady 1 that fills a tenth of it reads sqrt(0.1) = 0.32.
        window[position] = heard * heard;
        if (++position == window.size()) position = 0;
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / static_cast<double>(window.size()));
}

void amplify(Samples& samples, double gain) {
    for (float& sample : samples) sample *= static_cast<float>(gain);
}

void fade_out(Samples& samples, std::size_t length) {
    // Counts back from the end, so the last sample becomes 0. The length must not exceed the
    // sound's.
    for (std::size_t i = 0; i < length; ++i) samples.rbegin()[i] *= static_cast<float>(i) / static_cast<float>(length);
}

void reverberate(Channels& channels, double seconds, double wet) {
    constexpr float denormal_guard = 1e-15F;
    // The faint constant keeps the dying feedback loops above the slow denormal numbers.
    Samples send(channels.front().size() + samples_in(seconds), denormal_guard);
    for (Samples& channel : channels) {
        channel.resize(send.size());
        std::ranges::transform(send, channel, send.begin(), std::plus{});
    }
    for (const std::size_t length : {149, 211, 379, 557}) diffuse(send, length);
    const Channels room = echoes(send, seconds);
    for (std::size_t side = 0; side < channels.size(); ++side) {
        const auto gain = static_cast<float>(wet * std::sqrt(energy(channels[side]) / energy(room[side])));
        for (std::size_t i = 0; i < send.size(); ++i) channels[side][i] += gain * room[side][i];
    }
}

}  // namespace vantrel::bake::sound
