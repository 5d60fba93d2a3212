#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string_view>
#include <vector>

namespace vantrel::bake::sound {

inline constexpr int sample_rate = 44100;

using Samples = std::vector<float>;
/// One or two channels of equal length.
using Channels = std::vector<Samples>;

inline std::size_t samples_in(double seconds) {
    return static_cast<std::size_t>(std::llround(std::fmax(seconds, 0) * sample_rate));
}

inline double gain_of(double decibels) {
    return std::pow(10, decibels / 20);
}

/// Random numbers that depend on nothing but a name, so that every bake of a sound is the same.
class Dice {
public:
    explicit Dice(std::string_view name);
    double between(double low, double high) { return low + (high - low) * static_cast<double>(engine_()) / 0x1p32; }

private:
    std::mt19937 engine_;
};

/// A two-pole state-variable filter, which stays stable while it is retuned.
class Filter {
public:
    struct Output {
        double low, band, high;
    };

    explicit Filter(double hertz, double q = 0.707) { tune(hertz, q); }
    void tune(double hertz, double q);

    Output operator()(double input) {
        const double high = (input - (damping_ + slope_) * band_state_ - low_state_) * scale_;
        const double band = slope_ * high + band_state_;
        const double low = slope_ * band + low_state_;
        // The tiny offset keeps a dying ring out of the slow denormal numbers.
        band_state_ = band + slope_ * high + 1e-20;
        low_state_ = low + slope_ * band;
        return {low, band * damping_, high};
    }

private:
    double slope_ = 0, damping_ = 0, scale_ = 0, band_state_ = 0, low_state_ = 0;
};

float peak(std::span<const float> samples);

/// The RMS of the loudest stretch of that length, weighted as the ear hears: less bass, more treble.
double loudness(const Samples& samples, double seconds);

void amplify(Samples& samples, double gain);
void fade_out(Samples& samples, std::size_t length);

/// Adds a reverberation that dies away in `seconds`, `wet` times as strong as the sound. The channels grow by its tail.
void reverberate(Channels& channels, double seconds, double wet);

}  // namespace vantrel::bake::sound
