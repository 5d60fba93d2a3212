#pragma once

#include <list>
#include <map>
#include <mutex>

#include "engine/host.h"
#include "host/desktop/inbox.h"
#include "host/desktop/mp3_stream.h"

namespace vantrel {

/// Any number of voices, each decoded as it plays, so that no sound is ever held unpacked and none is decoded on
/// the frame thread. `mix` belongs to the sound device's thread, and all else to the frame thread.
class Mixer final : public Speaker {
public:
    Mixer(Bundle& bundle, Http& http, Inbox& inbox) : bundle_(bundle), http_(http), inbox_(inbox) {}

    std::unique_ptr<Voice> play(const SoundSource& source, bool loop, double volume,
                                std::function<void()> on_end) override;
    void set_master_volume(double volume) override;

    /// Writes the next samples, in the format of `Mp3Stream`.
    void mix(std::span<float> samples);

private:
    class MixerVoice;

    struct Track {
        bool loop = false;
        float volume = 0;
        Action on_end;
        /// Empty until the sound has been loaded, and again once it is over.
        std::optional<Mp3Stream> stream;
        /// The loudness at the end of the last block, from which the next one glides.
        std::optional<float> gain;
    };

    void fetch(const std::string& address, const std::shared_ptr<Track>& track);
    void start(Track& track, SoundBytes bytes);
    /// False when the track is over.
    bool add_track(Track& track, std::span<float> samples);

    Bundle& bundle_;
    Http& http_;
    Inbox& inbox_;
    std::map<std::string, SoundBytes> fetched_;
    std::mutex mutex_;
    std::list<std::shared_ptr<Track>> tracks_;
    float master_volume_ = 1;
    std::vector<float> block_;
};

}  // namespace vantrel
