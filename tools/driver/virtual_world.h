#pragma once

#include <list>
#include <vector>

#include "engine/runtime.h"
#include "host/desktop/inbox.h"

namespace vantrel::driver {

/// Stands in for the wall clock, the screen and the hosting page.
class VirtualWorld final : public WallClock, public Display, public Page {
public:
    VirtualWorld(Duration start, Inbox& inbox, std::function<void(bool)> on_full_screen)
        : start_(start), inbox_(inbox), on_full_screen_(std::move(on_full_screen)) {}

    void set_elapsed(Duration elapsed) { elapsed_ = elapsed; }
    Duration since_1970() const override { return start_ + elapsed_; }

    bool full_screen() const override { return full_screen_; }
    void set_full_screen(bool on) override;
    Size screen_size() const override { return Stage::area.size(); }
    void open_address(const std::string& /*url*/) override {}

    void js_call(const std::string& json) override { messages_.push_back(json); }
    /// What the game has sent to the page since the last call.
    std::vector<std::string> take_messages() { return std::exchange(messages_, {}); }

private:
    Duration start_;
    Duration elapsed_{};
    Inbox& inbox_;
    std::function<void(bool)> on_full_screen_;
    bool full_screen_ = false;
    std::vector<std::string> messages_;
};

/// Notes sounds instead of playing them. Each lasts, on the virtual clock, as long as its file.
class SoundRecorder final : public Speaker {
public:
    explicit SoundRecorder(Http& http) : http_(http) {}

    /// Must be called before the first sound. The scheduler must outlive every voice.
    void follow(Scheduler& scheduler) { scheduler_ = &scheduler; }

    std::unique_ptr<Voice> play(const SoundSource& source, bool loop, double volume,
                                std::function<void()> on_end) override;
    void set_master_volume(double /*volume*/) override {}

    /// The names of the sounds that have started since the last call.
    std::vector<std::string> take_started() { return std::exchange(started_, {}); }
    std::vector<std::string> looping() const { return {looping_.begin(), looping_.end()}; }

private:
    class Loop;
    class OneShot;

    Http& http_;
    Scheduler* scheduler_ = nullptr;
    std::vector<std::string> started_;
    std::list<std::string> looping_;
};

}  // namespace vantrel::driver
