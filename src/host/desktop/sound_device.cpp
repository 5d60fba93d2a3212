#include "host/desktop/sound_device.h"

#include <alsa/asoundlib.h>

#include <iostream>

namespace vantrel {
namespace {

/// ALSA would print a line for each step of each device that it tried in vain, where one line of the game's own does.
void ignore_sound_library_error(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                                const char* /*format*/, ...) {}

SDL_AudioDeviceID without_sound() {
    std::cerr << "vantrel: no sound device: playing without sound\n";
    return 0;
}

}  // namespace

SoundDevice::~SoundDevice() {
    if (device_.value_or(0) != 0) SDL_CloseAudioDevice(*device_);
}

std::unique_ptr<Voice> SoundDevice::play(const SoundSource& source, bool loop, double volume,
                                         std::function<void()> on_end) {
    if (!device_) device_ = open();
    return *device_ == 0 ? nullptr : mixer_.play(source, loop, volume, std::move(on_end));
}

SDL_AudioDeviceID SoundDevice::open() {
    constexpr Uint16 frames_per_block = 1024;
    snd_lib_error_set_handler(ignore_sound_library_error);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return without_sound();
    const SDL_AudioSpec format{
        .freq = Mp3Stream::sample_rate,
        .format = AUDIO_F32SYS,
        .channels = Mp3Stream::channels,
        .samples = frames_per_block,
        .callback =
            [](void* mixer, Uint8* block, int bytes) {
                static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(block), bytes / sizeof(float)});
            },
        .userdata = &mixer_,
    };
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (device == 0) {
        // Or SDL would go on looking for devices for ever, which costs more than the idle game.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return without_sound();
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

}  // namespace vantrel
