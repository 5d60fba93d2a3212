#pragma once

#include <string>
#include <vector>

#include "windows/game_window.h"

namespace vantrel {

/// Switches sound, music and the full screen on and off.
class OptionsWindow final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    /// `setting` is the volume's key in the player record.
    void wire_volume(const char* setting, int& volume, AudioKind kind);
};

/// Sets the language, among those that the configuration enables.
class SelectLanguage final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;
    void update_language() override;

private:
    void spread_over_column(const std::vector<ClipPtr>& buttons);
    void mark_current();
    void select(const std::string& language);
};

}  // namespace vantrel
