#pragma once

#include <SDL.h>

#include "host/desktop/mixer.h"

namespace vantrel {

/// The mixer on the system's sound device, which is opened for the first sound. Without one, nothing plays.
class SoundDevice final : public Speaker {
public:
    SoundDevice(Bundle& bundle, Http& http, Inbox& inbox) : mixer_(bundle, http, inbox) {}
    ~SoundDevice() override;

    std::unique_ptr<Voice> play(const SoundSource& source, bool loop, double volume,
                                std::function<void()> on_end) override;
    void set_master_volume(double volume) override { mixer_.set_master_volume(volume); }

private:
    /// 0 when there is none.
    SDL_AudioDeviceID open();

    Mixer mixer_;
    std::optional<SDL_AudioDeviceID> device_;
};

}  // namespace vantrel
