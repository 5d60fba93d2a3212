/*
 * Decodes playing sounds and adds them up into the sample blocks that the sound device asks for.
 * `play` builds a track and finds its bytes in the bundle, among earlier downloads or over HTTP,
 * and the voice it returns keeps the track in the mixer's list. `mix` walks that list on the sound
 * thread, so one mutex guards the list, the volumes and the streams. A finished track reports back
 * through the inbox.
 */
#include "host/desktop/mixer.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr std::size_t longest_sound_bytes = std::size_t{16} << 20;

float as_gain(double volume) {
    return static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

/// Leaves all but the loudest samples alone, and bends those towards full scale instead of cutting them off.
float limited(float sample) {
    // A sample of 1.2 is 0.3 over the knee, and 0.9 + 0.1 * tanh(3) gives about 0.9995; one of 0.5
    // comes back unchanged.
    constexpr float knee = 0.9F;
    const float excess = std::abs(sample) - knee;
    return excess <= 0 ? sample : std::copysign(knee + (1 - knee) * std::tanh(excess / (1 - knee)), sample);
}

}  // namespace

class Mixer::MixerVoice final : public Voice {
public:
    MixerVoice(Mixer& mixer, std::shared_ptr<Track> track) : mixer_(mixer), track_(std::move(track)) {
        const std::lock_guard lock(mixer_.mutex_);
        mixer_.tracks_.push_back(track_);
    }

    // After this the sound thread can no longer reach the track. Once nothing else holds it, the
    // weak pointers in `fetch` and `mix` expire, and a pending `on_end` is dropped.
    ~MixerVoice() override {
        const std::lock_guard lock(mixer_.mutex_);
        mixer_.tracks_.remove(track_);
    }

    void set_volume(double volume) override {
        const std::lock_guard lock(mixer_.mutex_);
        track_->volume = as_gain(volume);
    }

private:
    Mixer& mixer_;
    std::shared_ptr<Track> track_;
};

std::unique_ptr<Voice> Mixer::play(const SoundSource& source, bool loop, double volume, std::function<void()> on_end) {
    const auto track = std::make_shared<Track>();
    track->loop = loop;
    track->volume = as_gain(volume);
    track->on_end = std::move(on_end);
    if (source.embedded) {
        start(*track, std::make_shared<const std::string>(bundle_.read(source.location).value_or("")));
    } else if (const auto known = fetched_.find(source.location); known != fetched_.end()) {
        start(*track, known->second);
    } else {
        fetch(source.location, track);
    }
    return std::make_unique<MixerVoice>(*this, track);
}

void Mixer::fetch(const std::string& address, const std::shared_ptr<Track>& track) {
    // The voice may be gone before its bytes arrive, so the track is held weakly; the bytes are
    // still kept for the next `play`. A failed download is not kept, but its track is started with
    // whatever body came, since a track without a stream would never end.
    auto on_done = [this, address, weak = std::weak_ptr(track)](HttpResult result) {
        const auto bytes = std::make_shared<const std::string>(std::move(result.body));
        if (result.ok) fetched_[address] = bytes;
        if (const auto waiting = weak.lock()) start(*waiting, bytes);
    };
    http_.send({.url = address, .max_bytes = longest_sound_bytes}, std::move(on_done), {});
}

void Mixer::start(Track& track, SoundBytes bytes) {
    const std::lock_guard lock(mutex_);
    track.stream.emplace(std::move(bytes));
}

void Mixer::set_master_volume(double volume) {
    const std::lock_guard lock(mutex_);
    master_volume_ = as_gain(volume);
}

void Mixer::mix(std::span<float> samples) {
    std::ranges::fill(samples, 0.0F);
    const std::lock_guard lock(mutex_);
    for (const auto& track : tracks_) {
        if (!track->stream || add_track(*track, samples)) continue;
        track->stream.reset();
        // Called right here, an `on_end` that destroys its voice would lock the mutex a second
        // time. The stream is already reset, so later blocks skip this track and its end is posted
        // once.
        inbox_.post([weak = std::weak_ptr(track)] {
            if (const auto ended = weak.lock(); ended && ended->on_end) ended->on_end();
        });
    }
    std::ranges::transform(samples, samples.begin(), limited);
}

bool Mixer::add_track(Track& track, std::span<float> samples) {
    const float target = track.volume * master_volume_;
    // The first block has no earlier gain and starts at its target.
    const float from = std::exchange(track.gain, target).value_or(target);
    // Nobody can tell where an unheard loop is, so it costs nothing.
    if (track.loop && from == 0 && target == 0) return true;

    block_.resize(samples.size());
    std::size_t filled = track.stream->read(block_);
    while (track.loop && filled < block_.size()) {
        track.stream->rewind();
        const std::size_t more = track.stream->read(std::span(block_).subspan(filled));
        // An empty sound would otherwise be rewound forever.
        if (more == 0) break;
        filled += more;
    }
    // From 0 to 1 over four samples the gains are 0, 0.25, 0.5 and 0.75, and the next block
    // carries on at 1.
    const float slope = (target - from) / static_cast<float>(samples.size());
    for (std::size_t i = 0; i < filled; ++i) samples[i] += block_[i] * (from + slope * static_cast<float>(i));
    return filled == samples.size();
}

}  // namespace vantrel
