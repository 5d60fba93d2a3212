#pragma once

#include "support/services_test.h"
#include "windows/game_windows.h"

namespace vantrel::test {

/// The window host on the stage. It opens what its windows ask for, and notes all that it sends.
class WindowsTest : public ServicesTest {
protected:
    WindowsTest() {
        runtime.stage.root()->add(windows.view());
        const auto note_names = [this](const auto&... types) {
            (windows.on(scope, types, [this, name = types.name] { sent.emplace_back(name); }), ...);
        };
        note_names(WINDOW_CLOSED, SHOW_SCENE, ADS_SHOW, UPDATE_SCORE, UPDATE_RATING, UPDATE_LEVEL_ITEMS, UPDATE_ENERGY,
                   UPDATE_BONUS, BONUS_USE, UNLOCK_LEVEL, REPLAY_LEVEL, UPDATE_ACHIEVEMENT, UPDATE_LANGUAGE, SHOW_HINT);
        windows.on(scope, SOUND_EVENT, [this](const SoundCommand& command) { note_sound(command); });
        windows.on(scope, COINS_COUNT,
                   [this](const CoinsCount& count) { sent.push_back("coins " + std::to_string(count.delta_coins)); });
        windows.on(scope, SHOW_WINDOW, [this](const WindowParams& params) {
            sent.push_back("open " + params.window_id);
            windows.show_window(params);
        });
    }

    void SetUp() override { log_in_locally(); }

    /// Shows the window and waits out its pop-in.
    void open(const WindowParams& params) {
        windows.show_window(params);
        wait(550ms);
    }

    /// What the host has sent since this was last asked.
    Names take_sent() { return std::exchange(sent, {}); }

    GameWindows windows{game_data};
    Names sent;

private:
    void note_sound(const SoundCommand& command) {
        if (command.play && command.sound_name != "button_over") sent.push_back(command.sound_name);
        if (command.stop) sent.push_back("stop " + command.sound_type);
        if (command.mute) sent.emplace_back("mute");
        if (command.pause_music) sent.emplace_back("pause music");
        if (command.resume_music) sent.emplace_back("resume music");
    }
};

}  // namespace vantrel::test
