/*
 * Records full-screen requests and sounds in place of a real screen and speaker. A looping voice
 * keeps its name in a shared list for as long as it lives, and a one-shot voice fetches its file
 * merely to learn when to report its end.
 */
#include "driver/virtual_world.h"

#include <filesystem>

#include "host/desktop/mp3_stream.h"

namespace vantrel::driver {

void VirtualWorld::set_full_screen(bool on) {
    // The change waits in the inbox, so full_screen() keeps its old value until delivery. A
    // request for the current state calls nothing back.
    inbox_.post([this, on] {
        if (std::exchange(full_screen_, on) != on) on_full_screen_(on);
    });
}

class SoundRecorder::Loop final : public Voice {
public:
    Loop(std::list<std::string>& looping, const std::string& name)
        : looping_(looping), place_(looping.insert(looping.end(), name)) {}
    ~Loop() override { looping_.erase(place_); }

    void set_volume(double /*volume*/) override {}

private:
    std::list<std::string>& looping_;
    // List iterators stay valid when other entries go, so loops may end in any order.
    std::list<std::string>::iterator place_;
};

class SoundRecorder::OneShot final : public Voice {
public:
    OneShot(Scheduler& scheduler, Http& http, const std::string& address, const Action& on_end) : scope_(scheduler) {
        // With no one waiting for the end, the length is not needed and no request is sent.
        if (!on_end) return;
        auto on_loaded = scope_.callback<HttpResult>([this, on_end](HttpResult file) {
            scope_.delay(Mp3Stream(std::make_shared<const std::string>(std::move(file.body))).length(), on_end);
        });
        http.send({.url = address}, std::move(on_loaded), {});
    }

    void set_volume(double /*volume*/) override {}

private:
    Scope scope_;
};

std::unique_ptr<Voice> SoundRecorder::play(const SoundSource& source, bool loop, double /*volume*/,
                                           std::function<void()> on_end) {
    // "sounds/click.mp3?v=2" is noted as "click"; the request still uses the full location.
    const std::filesystem::path file = source.location.substr(0, source.location.find('?'));
    const std::string& name = started_.emplace_back(file.stem());
    if (loop) return std::make_unique<Loop>(looping_, name);
    return std::make_unique<OneShot>(*scheduler_, http_, source.location, on_end);
}

}  // namespace vantrel::driver
